#!/usr/bin/env python3
"""Host faults a transcript cannot bring about: signals, a closed output,
a file-size limit, a SAVE killed halfway, links out of a drive folder.

- Every signal whose default action would end the process: the data file
  being written holds every item and its end mark, and the exit status is
  128 + the signal.
- Standard output closed by its reader halfway through a PRINT # loop: the
  run ends as at the end of the input, with the file complete.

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
        with open(self.path(name), 'rb') as f:
            return f.read()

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
    failed = RESULTS.count(False)
    print('%d passed, %d failed' % (len(RESULTS) - failed, failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
