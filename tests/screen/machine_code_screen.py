#!/usr/bin/env python3
"""Machine code on a PC-configured TARN in a pseudo-terminal (tmux, 80 x 25):
a routine's string written into B800h shows at its row and column with the
screen repainted; DOS output of a routine goes through the BIOS teletype to
the cursor; a routine looping at a terminal (no instruction limit there) is
stopped with Ctrl-C, and CONT goes on with it after a POKE.

usage: machine_code_screen.py --tarn PATH --config PATH --files OVERLAYS
Ends with a line "N passed, N failed"; the exit status is 1 on a failure.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from editor_screen import Checks, Tarn  # noqa: E402


def cases(t, checks):
    t.ready()
    t.command('ERASE')
    t.typed('10 LOAD "PCWRITE",P\r20 N=CALL(P)\r30 LOAD "ADDUP",S\r'
            '40 PRINT CALL(S,2,3)\rRUN\r')
    checks.see(t, 'the string written into B800h at row 10, column 5',
               lambda r, c: r[10] == '     HELLO FROM B800')
    checks.see(t, "the routine's DOS output at the cursor, then its result",
               lambda r, c: r[6:9] == ['SUM READY', ' 5', 'READY'])
    t.command('ERASE')
    t.typed('10 LOAD "SPIN",S\r20 X=CALL(S)\r30 PRINT "KEY";X-256\rRUN\r')
    t.wait(lambda r, c: r[4] == 'RUN', 5)
    t.typed('Q')
    # The routine spins after reading Q; Ctrl-C stops it inside the CALL.
    t.keys('C-c')
    checks.see(t, 'Ctrl-C stops the looping routine', lambda r, c: 'STOP IN LINE    20' in r)
    t.command('SEGMENT S')
    t.command('POKE 2,1')
    t.command('CONT')
    checks.see(t, 'CONT goes on with the routine, which returns the key it read',
               lambda r, c: 'KEY 81' in r)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--tarn', required=True)
    parser.add_argument('--config', required=True)
    parser.add_argument('--files', required=True)
    args = parser.parse_args()
    if shutil.which('tmux') is None:
        print('tmux is not installed')
        return 1
    scratch = tempfile.mkdtemp(prefix='tarn-machine-code-')
    shutil.copy(args.tarn, os.path.join(scratch, 'TARNPC'))
    subprocess.run([args.config, '--preset', 'pc', os.path.join(scratch, 'TARNPC')], check=True,
                   capture_output=True)
    for name in ('PCWRITE.EXE', 'ADDUP.EXE', 'SPIN.EXE'):
        shutil.copy(os.path.join(args.files, name), os.path.join(scratch, name))
    checks = Checks()
    t = Tarn(scratch, 'TARNPC', 'machine-code')
    try:
        cases(t, checks)
    finally:
        t.close()
        shutil.rmtree(scratch, ignore_errors=True)
    print('%d passed, %d failed' % (checks.passed, checks.failed))
    return 1 if checks.failed else 0


if __name__ == '__main__':
    sys.exit(main())
