#!/usr/bin/env python3
"""SIGTERM and SIGHUP while a CALL runs a routine that never returns (no
instruction limit): the process ends with 128 + the signal and the file
the program was writing holds every item and its end mark.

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

PROGRAM = b'''10 FILE #1; "S.DAT"
20 FOR I = 1 TO 40
30 PRINT #1; I
40 NEXT I
50 SEGMENT 12288
60 POKE 0, 235
70 POKE 1, 254
80 PRINT "CALL"; "ING"
90 X = CALL(12288)
RUN
'''


def interrupted(exe, config, sig):
    folder = tempfile.mkdtemp(prefix='tarn-call-')
    try:
        tarn = os.path.join(folder, '.tarn')
        shutil.copy(exe, tarn)
        subprocess.run([config, '--preset', 'dumb', tarn], check=True, stdout=subprocess.DEVNULL)
        p = subprocess.Popen([tarn, '--call-limit', '0'], cwd=folder, stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        p.stdin.write(PROGRAM)
        p.stdin.flush()
        out = b''
        deadline = time.time() + 20
        while b'CALLING' not in out and b'ERROR' not in out and time.time() < deadline:
            out += os.read(p.stdout.fileno(), 4096)
        time.sleep(0.3)  # well inside the routine's loop
        running = p.poll() is None
        p.send_signal(sig)
        p.communicate(timeout=20)
        data = open(os.path.join(folder, 'S.DAT'), 'rb').read()
        want = b''.join(b' %d\r\n' % i for i in range(1, 41)) + b'\x1a'
        ok = (running and data.startswith(want) and len(data) % 128 == 0 and
              p.returncode == 128 + sig)
        print(('ok   ' if ok else 'FAIL ') + '%s inside CALL: status %d, the file complete' %
              (signal.Signals(sig).name, p.returncode))
        if not ok:
            print('     running %s, %r, length %d' % (running, data[-40:], len(data)))
        return ok
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--tarn', required=True)
    ap.add_argument('--config', required=True)
    a = ap.parse_args()
    results = [interrupted(a.tarn, a.config, sig) for sig in (signal.SIGTERM, signal.SIGHUP)]
    failed = results.count(False)
    print('%d passed, %d failed' % (len(results) - failed, failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
