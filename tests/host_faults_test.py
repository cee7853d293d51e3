#!/usr/bin/env python3
"""Host faults a transcript cannot bring about: signals, a closed output,
a file-size limit, a SAVE killed halfway, links out of a drive folder.

- Every signal whose default action would end the process: the data file
  being written holds every item and its end mark, and the exit status is
  128 + the signal.
- Standard output closed by its reader halfway through a PRINT # loop: the
  run ends as at the end of the input, with the file complete.
- Symbolic links in a drive folder that lead out of it (or nowhere) are
  files that are not there: nothing outside is read, created, replaced or
  deleted; a link to a file inside the folder still reads.
- A file or a folder without write permission is read only, for the
  superuser too: SAVE over it and KILL or PURGE of it fail with DOS code 5,
  PRINT # to it fails at the statement (error 98).
- A file-size limit: the write fails as a full disk (DOS code 1), the old
  file stays and no temporary file is left.
- SHELL: Ctrl-C at the terminal while the child runs ends the child only;
  a SIGINT with the keys on a pipe ends the interpreter in order once the
  child is done.
- A printer file that cannot be opened says so on standard error.
- Temporary files that a killed SAVE left behind are removed by the next
  SAVE in that folder; those of live processes stay.

Prints one line per check and a closing "N passed, N failed" line.
"""
import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

RESULTS = []


def check(name, ok, detail=''):
    RESULTS.append(ok)
    print(('ok   ' if ok else 'FAIL ') + name + ('' if ok else '\n     ' + detail))


class Scratch:
    """A scratch folder holding a configured copy of the executable."""

    def __init__(self, exe, config):
        self.folder = tempfile.mkdtemp(prefix='tarn-faults-')
        self.exe = os.path.join(self.folder, '.tarn')
        shutil.copy(exe, self.exe)
        subprocess.run([config, '--preset', 'dumb', self.exe], check=True,
                       stdout=subprocess.DEVNULL)

    def path(self, name):
        return os.path.join(self.folder, name)

    def read(self, name):
        return content(self.path(name)) or b''

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        shutil.rmtree(self.folder, ignore_errors=True)


def read_until(p, marker, seconds=20):
    out = b''
    deadline = time.time() + seconds
    while marker not in out and b'ERROR' not in out and time.time() < deadline:
        chunk = os.read(p.stdout.fileno(), 4096)
        if not chunk:
            break
        out += chunk
    return out


def items(first, last):
    return b''.join(b' %d\r\n' % i for i in range(first, last + 1))


def signal_name(sig):
    try:
        return signal.Signals(sig).name
    except ValueError:
        return 'SIGRTMIN+%d' % (sig - signal.SIGRTMIN)


def ending_signal(exe, config, sig):
    with Scratch(exe, config) as s:
        p = subprocess.Popen([s.exe], cwd=s.folder, stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        count = 40  # more than one 128-byte block, and a partial one
        p.stdin.write(b'10 FILE #1; "S.DAT"\n20 FOR I = 1 TO %d\n30 PRINT #1; I\n'
                      b'40 NEXT I\n50 PRINT "WRIT"; "TEN"\n60 GOTO 60\nRUN\n' % count)
        p.stdin.flush()
        read_until(p, b'WRITTEN')
        p.send_signal(sig)
        p.communicate(timeout=20)
        data = s.read('S.DAT')
        check('%s: the written file is complete (status %d)' % (signal_name(sig), p.returncode),
              data.startswith(items(1, count) + b'\x1a') and len(data) % 128 == 0
              and p.returncode == 128 + sig,
              repr(data[-40:]) + ' length %d' % len(data))


def closed_output(exe, config):
    with Scratch(exe, config) as s:
        p = subprocess.Popen([s.exe], cwd=s.folder, stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        p.stdin.write(b'10 FILE #1; "P.DAT"\n20 FOR I = 1 TO 1000000\n30 PRINT #1; I\n'
                      b'40 PRINT I\n50 NEXT I\nRUN\n')
        p.stdin.flush()
        read_until(p, b' 5000\r\n')
        p.stdout.close()  # as "| head" does once it has its lines
        try:
            p.wait(timeout=20)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
        data = s.read('P.DAT')
        end = data.find(b'\x1a')
        written = data[:end].count(b'\r\n')
        check('closed output: the run ends as at the end of the input (status %d)'
              % p.returncode, p.returncode == 0, 'status %d' % p.returncode)
        check('closed output: the file holds %d items and its end mark' % written,
              written >= 5000 and data[:end] == items(1, written) and len(data) % 128 == 0,
              repr(data[-60:]) + ' length %d' % len(data))


def session(s, typed, args=(), preexec=None):
    p = subprocess.run([s.exe] + list(args), input=typed, cwd=s.folder, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=60, preexec_fn=preexec)
    return p.returncode, p.stdout.decode('latin-1')


def content(path):
    try:
        with open(path, 'rb') as f:
            return f.read()
    except OSError:
        return None


def leftovers(folder):
    return sorted(n for n in os.listdir(folder) if n.startswith('.tarn-') and n.endswith('.tmp'))


def links_out(exe, config):
    with Scratch(exe, config) as s:
        outside = tempfile.mkdtemp(prefix='tarn-outside-')
        try:
            with open(os.path.join(outside, 'secret'), 'wb') as f:
                f.write(b'SECRET\r\n\x1a')
            os.symlink(os.path.join(outside, 'new'), s.path('NEW.DAT'))      # dangles
            os.symlink(os.path.join(outside, 'secret'), s.path('OUT.DAT'))   # leads out
            os.symlink(os.path.join(outside, 'secret'), s.path('OUT.BAS'))
            with open(s.path('real.dat'), 'wb') as f:
                f.write(b'INSIDE\r\n\x1a')
            os.symlink('real.dat', s.path('IN.DAT'))                         # stays inside
            _, out = session(s, b'10 FILE #1; "NEW.DAT"\n20 PRINT #1; "X"\n30 CLOSE #1\nRUN\nN\n'
                                b'10 FILE #1; "OUT.DAT", 1\n20 READ #1; A$\n30 PRINT A$\nRUN\nN\n'
                                b'10 FILE #1; "IN.DAT"\nRUN\n'
                                b'10 PURGE "OUT.DAT"\nRUN\nKILL OUT.DAT\nKILL OUT.BAS\n'
                                b'10 PRINT "REPLACED"\nSAVE OUT\nGET OUT\nCAT\n')
            check('a dangling link out: FILE cannot create, nothing is made outside',
                  not os.path.exists(os.path.join(outside, 'new'))
                  and "CAN'T CREATE FILE ERROR IN LINE" in out, out[-600:])
            check('a link out: the file is not there for reading',
                  "CAN'T READ FILE ERROR IN LINE" in out and 'SECRET' not in out, out[-600:])
            check('a link out: KILL, PURGE and SAVE leave the file outside as it was',
                  content(os.path.join(outside, 'secret')) == b'SECRET\r\n\x1a'
                  and os.path.islink(s.path('OUT.DAT')) and os.path.islink(s.path('OUT.BAS')),
                  out[-600:])
            check('a link out: CAT does not list it, a link inside is listed',
                  'OUT     .' not in out and 'NEW     .' not in out and 'IN      .DAT' in out,
                  out[-600:])
            _, out = session(s, b'10 FILE #1; "IN.DAT"\n20 READ #1; A$\n30 PRINT A$\nRUN\n')
            check('a link inside the folder reads its file', 'INSIDE' in out, out[-300:])
        finally:
            shutil.rmtree(outside, ignore_errors=True)


def read_only(exe, config):
    with Scratch(exe, config) as s:
        old = b'10 PRINT "OLD"\r\n\x1a' + b'\x1a' * 110
        for name in ('RO.BAS', 'RO.DAT'):
            with open(s.path(name), 'wb') as f:
                f.write(old)
            os.chmod(s.path(name), 0o444)
        status, out = session(s, b'10 PRINT "NEW"\nSAVE RO\nKILL RO.BAS\n'
                                 b'10 PURGE "RO.DAT"\nRUN\nN\n'
                                 b'10 FILE #1; "RO.DAT", 3, S\n20 PRINT S\n30 PRINT #1; "X"\n'
                                 b'40 PRINT "GONE ON"\nRUN\nN\n')
        check('read-only file: SAVE, KILL and PURGE fail with DOS code 5',
              out.count('DOS ERROR NO. 5') == 3, out[-800:])
        check('read-only file: SAVE, KILL and PURGE leave it as it was',
              content(s.path('RO.BAS')) == old and os.path.exists(s.path('RO.DAT'))
              and leftovers(s.folder) == [], out[-400:])
        check('read-only file: FILE makes the channel read only, PRINT # fails at once',
              ' 1\r\nCHANNEL IS READ ONLY ERROR IN LINE    30' in out and '\nGONE ON\r' not in out
              and content(s.path('RO.DAT')) == old, out[-400:])

        sub = s.path('locked')
        os.mkdir(sub)
        with open(os.path.join(sub, 'F.BAS'), 'wb') as f:
            f.write(old)
        os.chmod(sub, 0o555)
        try:
            _, out = session(s, b'10 PRINT "NEW"\nSAVE D:X\nKILL D:F.BAS\n'
                                b'10 PURGE "D:F.BAS"\nRUN\nN\n', args=['--mount', 'D:' + sub])
            check('read-only folder: SAVE, KILL and PURGE fail with DOS code 5, the file stays',
                  out.count('DOS ERROR NO. 5') == 3 and sorted(os.listdir(sub)) == ['F.BAS'],
                  out[-600:])
        finally:
            os.chmod(sub, 0o755)


def size_limit(exe, config):
    import resource

    def limit():
        resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))

    with Scratch(exe, config) as s:
        old = b'10 PRINT "OLD"\r\n\x1a' + b'\x1a' * 110
        with open(s.path('BIG.BAS'), 'wb') as f:
            f.write(old)
        program = b''.join(b'%d PRINT "%s"\n' % (10 * i, b'X' * 60) for i in range(1, 101))
        status, out = session(s, program + b'SAVE BIG,T\n'
                              b'10 FILE #1; "D.DAT"\n20 FOR I = 1 TO 2000\n30 PRINT #1; I\n'
                              b'40 NEXT I\nRUN\nN\n', preexec=limit)
        check('file-size limit: SAVE and PRINT # fail as a full disk (DOS code 1), status %d'
              % status, 'SAVE BIG,T\r\nDOS ERROR NO. 1 ' in out and 'RUN\r\nDOS ERROR NO. 1 ' in out
              and status == 1, out[-600:])
        check('file-size limit: the old file stays, no temporary file is left',
              content(s.path('BIG.BAS')) == old and leftovers(s.folder) == [],
              repr(leftovers(s.folder)))


def killed_save_leftovers(exe, config):
    with Scratch(exe, config) as s:
        gone = subprocess.Popen(['true'])
        gone.wait()
        dead = '.tarn-%d-1.tmp' % gone.pid
        live = '.tarn-%d-7.tmp' % os.getpid()
        for name in (dead, live, '.tarn-x-1.tmp'):
            with open(s.path(name), 'wb') as f:
                f.write(b'half')
        _, out = session(s, b'10 PRINT 1\nSAVE P\n')
        check('a killed SAVE\'s leftover goes at the next SAVE; a live process\'s stays',
              leftovers(s.folder) == sorted([live, '.tarn-x-1.tmp'])
              and os.path.exists(s.path('P.BAS')), repr(leftovers(s.folder)))


def printer_refused(exe, config):
    with Scratch(exe, config) as s:
        target = os.path.join(s.folder, 'no-such-folder', 'P.TXT')
        p = subprocess.run([s.exe, '--printer', target], input=b'LPRINT 1\nLPRINT 2\nPRINT 3\n',
                           cwd=s.folder, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                           timeout=60)
        err = p.stderr.decode('latin-1')
        check('a printer file that cannot be opened is reported once',
              err.count(target) == 1 and 'cannot be opened' in err and p.returncode == 0
              and b' 3\r\n' in p.stdout, err)


def printer_command_signals(exe, config):
    # The interpreter ignores SIGPIPE and SIGXFSZ for its own writes; the
    # printer command must start with the usual actions, or a pipeline in it
    # whose reader stops early complains instead of ending quietly.
    with Scratch(exe, config) as s:
        out = os.path.join(s.folder, 'P.TXT')
        command = 'grep -E "^Sig(Ign|Blk)" /proc/self/status > %s; cat > /dev/null' % out
        p = subprocess.run([s.exe, '--printer-command', command], input=b'LPRINT 1\nBYE\n',
                           cwd=s.folder, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                           timeout=60)
        status = dict(line.split(':\t') for line in s.read('P.TXT').decode().splitlines())
        ignored = int(status.get('SigIgn', 'ffffffffffffffff'), 16)
        blocked = int(status.get('SigBlk', 'ffffffffffffffff'), 16)
        bit = lambda sig: 1 << (sig - 1)
        check('the printer command starts with SIGPIPE and SIGXFSZ at their usual actions',
              p.returncode == 0 and ignored & (bit(signal.SIGPIPE) | bit(signal.SIGXFSZ)) == 0
              and blocked == 0, 'SigIgn %x SigBlk %x rc %d %s' % (ignored, blocked, p.returncode,
                                                                  p.stderr.decode('latin-1')))


def shell_interrupted_on_pipe(exe, config):
    with Scratch(exe, config) as s:
        status, out = session(s, b'10 FILE #1; "S.DAT"\n20 PRINT #1; 1\n'
                                 b'30 SHELL "kill -INT $PPID"\n40 PRINT "AFT"; "ER"\n50 GOTO 50\n'
                                 b'RUN\n')
        check('SHELL on a pipe: a SIGINT ends the interpreter in order (status %d)' % status,
              status == 130 and 'AFTER' not in out and s.read('S.DAT').startswith(b' 1\r\n\x1a'),
              out[-300:])


def shell_interrupted_at_terminal(exe, config):
    import fcntl
    import pty
    import termios
    with Scratch(exe, config) as s:
        master, slave = pty.openpty()

        def controlling():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        p = subprocess.Popen([s.exe], cwd=s.folder, stdin=slave, stdout=slave, stderr=slave,
                             preexec_fn=controlling)
        os.close(slave)
        out = b''

        def read_for(seconds, marker=None):
            nonlocal out
            deadline = time.time() + seconds
            while time.time() < deadline and (marker is None or marker not in out):
                import select
                if select.select([master], [], [], 0.05)[0]:
                    try:
                        out += os.read(master, 4096)
                    except OSError:
                        return

        read_for(10, b'READY')
        os.write(master, b'10 SHELL "echo CHILD; sleep 20"\r20 PRINT "AFT"; "ER"\rRUN\r')
        read_for(10, b'CHILD')
        time.sleep(0.3)
        os.write(master, b'\x03')
        read_for(10, b'AFTER')
        os.write(master, b'BYE\r')
        try:
            p.wait(timeout=10)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()
        read_for(0.2)
        os.close(master)
        text = out.decode('latin-1')
        check('SHELL at a terminal: Ctrl-C ends the child only (status %d)' % p.returncode,
              p.returncode == 0 and 'AFTER' in text, text[-300:])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--tarn12', required=True)
    ap.add_argument('--tarn8', required=True)
    ap.add_argument('--config', required=True)
    a = ap.parse_args()
    for sig in (signal.SIGINT, signal.SIGQUIT, signal.SIGALRM, signal.SIGUSR1, signal.SIGUSR2,
                signal.SIGXCPU, signal.SIGVTALRM, signal.SIGPROF, signal.SIGRTMIN + 3):
        ending_signal(a.tarn12, a.config, sig)
    ending_signal(a.tarn8, a.config, signal.SIGINT)
    closed_output(a.tarn12, a.config)
    links_out(a.tarn12, a.config)
    read_only(a.tarn12, a.config)
    size_limit(a.tarn12, a.config)
    size_limit(a.tarn8, a.config)
    killed_save_leftovers(a.tarn12, a.config)
    printer_refused(a.tarn12, a.config)
    printer_command_signals(a.tarn12, a.config)
    shell_interrupted_on_pipe(a.tarn12, a.config)
    shell_interrupted_at_terminal(a.tarn12, a.config)
    failed = RESULTS.count(False)
    print('%d passed, %d failed' % (len(RESULTS) - failed, failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
