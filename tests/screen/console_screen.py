#!/usr/bin/env python3
"""Runs an ANSI-configured TARN in a pseudo-terminal (a tmux session of 80
columns and 25 rows) and checks what the screen shows.

The cases: the banner and the ready prompt; a typed line echoed and run;
backspace erasing on the screen; Ctrl-C arriving as a key (the break at the
command level) rather than as a signal; ERASE and CURSOR placing output by
cursor addressing; Ctrl-C stopping a running program; the terminal's modes
given back after BYE; and SIGTERM during a wait for a line.

usage: console_screen.py --tarn PATH --config PATH
Ends with a line "N passed, N failed"; the exit status is 1 on a failure.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

SESSION = 'tarn-screen-%d' % os.getpid()
SOCKETS = []  # one tmux server per session, so that no server is reused


def tmux(*args, check=True):
    return subprocess.run(['tmux', '-L', SOCKETS[-1]] + list(args), check=check,
                          capture_output=True, text=True)


def start(command):
    SOCKETS.append('%s-%d' % (SESSION, len(SOCKETS)))
    tmux('new-session', '-d', '-s', SESSION, '-x', '80', '-y', '25', 'sh', '-c', command)


def screen():
    """The visible rows, trailing blanks removed."""
    out = tmux('capture-pane', '-p', '-t', SESSION).stdout
    return [row.rstrip() for row in out.split('\n')]


def wait_for(predicate, seconds=5.0):
    deadline = time.time() + seconds
    while time.time() < deadline:
        rows = screen()
        if predicate(rows):
            return rows
        time.sleep(0.05)
    return screen()


def keys(*k):
    tmux('send-keys', '-t', SESSION, *k)


def typed(text):
    tmux('send-keys', '-t', SESSION, '-l', text)


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def expect(self, name, ok, rows):
        if ok:
            self.passed += 1
            print('ok', name)
        else:
            self.failed += 1
            print('FAIL', name)
            print('\n'.join('  |' + r for r in rows))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--tarn', required=True)
    parser.add_argument('--config', required=True)
    args = parser.parse_args()
    if shutil.which('tmux') is None:
        print('tmux is not installed')
        return 1
    scratch = tempfile.mkdtemp(prefix='tarn-screen-')
    exe = os.path.join(scratch, 'TARN')
    shutil.copy(args.tarn, exe)
    subprocess.run([args.config, '--preset', 'ansi', exe], check=True, capture_output=True)
    modes = os.path.join(scratch, 'modes.txt')
    # The shell records the terminal's modes after TARN has left.
    command = "cd %s && ./TARN; stty -a > %s; sleep 30" % (scratch, modes)
    checks = Checks()
    try:
        start(command)
        rows = wait_for(lambda r: any(row.startswith('READY') for row in r))
        checks.expect('banner and ready prompt',
                      any(row.startswith('TARN BASIC 3.8  (22Jun87)') for row in rows) and
                      any('Digit precision version' in row for row in rows), rows)

        typed('PRINT 1+1')
        keys('Enter')
        rows = wait_for(lambda r: ' 2' in r)
        checks.expect('typed line echoed and run', 'PRINT 1+1' in rows and ' 2' in rows, rows)

        typed('PRINT 4X')
        keys('BSpace')
        typed('+3')
        keys('Enter')
        rows = wait_for(lambda r: ' 7' in r)
        checks.expect('backspace erases on the screen', 'PRINT 4+3' in rows and ' 7' in rows, rows)

        typed('PRINT 5')
        keys('C-c')
        rows = wait_for(lambda r: 'PRINT 5\\' in r)
        checks.expect('Ctrl-C is a key: the break at the command level', 'PRINT 5\\' in rows, rows)

        for line in ('10 ERASE', '20 CURSOR 5,10', '30 PRINT "Z";', '40 CURSOR 12,1', 'RUN'):
            typed(line)
            keys('Enter')
        rows = wait_for(lambda r: len(r) > 4 and r[4] == ' ' * 9 + 'Z')
        checks.expect('ERASE clears, CURSOR places by cursor addressing',
                      rows[4] == ' ' * 9 + 'Z' and not any('TARN BASIC' in r for r in rows) and
                      not any('PRINT 1+1' in r for r in rows), rows)

        # A Ctrl-C typed while a program runs (its statements decoded, the
        # host polled only every few statements) stops it, and the program
        # had run.  The program above must have ended first: at a terminal a
        # key typed while a program runs is taken by the run loop's poll.
        wait_for(lambda r: any(row.startswith('READY') for row in r[5:]))
        for line in ('NEW', '10 K = K + 1 : GOTO 10', 'RUN'):
            typed(line)
            keys('Enter')
        time.sleep(0.3)
        keys('C-c')
        # Within moments: the poll comes every few microseconds.
        rows = wait_for(lambda r: 'STOP IN LINE    10' in r, seconds=2.0)
        stopped = 'STOP IN LINE    10' in rows
        typed('PRINT K > 1000')
        keys('Enter')
        rows = wait_for(lambda r: 'PRINT K > 1000' in r and
                        any(row.strip() for row in r[r.index('PRINT K > 1000') + 1:]))
        after = rows[rows.index('PRINT K > 1000') + 1:] if 'PRINT K > 1000' in rows else []
        checks.expect('Ctrl-C stops a running program',
                      stopped and after[:1] == [' 1'], rows)

        typed('BYE')
        keys('Enter')
        deadline = time.time() + 5
        while time.time() < deadline and not os.path.exists(modes):
            time.sleep(0.05)
        time.sleep(0.2)
        text = open(modes).read() if os.path.exists(modes) else ''
        flags = text.split()
        checks.expect('terminal modes given back after BYE',
                      all(f in flags for f in ('icanon', 'echo', 'isig', 'ixon', 'opost')),
                      [text.strip()])
        tmux('kill-server', check=False)

        # SIGTERM while TARN waits for a line: it leaves in order, with the
        # status of that signal, and the terminal gets its modes back.
        pidfile = os.path.join(scratch, 'pid')
        status = os.path.join(scratch, 'status')
        modes = os.path.join(scratch, 'modes2.txt')
        command = ("cd %s && ./TARN < /dev/tty & echo $! > %s; wait $!; echo $? > %s; stty -a > %s;"
                   " sleep 30" % (scratch, pidfile, status, modes))
        start(command)
        rows = wait_for(lambda r: any(row.startswith('READY') for row in r))
        typed('PRINT')
        time.sleep(0.2)
        os.kill(int(open(pidfile).read()), 15)
        deadline = time.time() + 5
        while time.time() < deadline and not os.path.exists(modes):
            time.sleep(0.05)
        time.sleep(0.2)
        text = open(modes).read() if os.path.exists(modes) else ''
        code = open(status).read().strip() if os.path.exists(status) else ''
        checks.expect('SIGTERM leaves with status 143 and the modes given back',
                      code == '143' and all(f in text.split() for f in ('icanon', 'echo')),
                      ['status ' + code, text.strip()])
    finally:
        for socket in SOCKETS:
            subprocess.run(['tmux', '-L', socket, 'kill-server'], capture_output=True)
        shutil.rmtree(scratch, ignore_errors=True)
    print('%d passed, %d failed' % (checks.passed, checks.failed))
    return 1 if checks.failed else 0


if __name__ == '__main__':
    sys.exit(main())
