#!/usr/bin/env python3
"""`make clean` removes the build trees and leaves run/, where the programs
saved under `make run` live, as it was.  Runs the real Makefile on a copy.
"""
import os
import shutil
import subprocess
import sys
import tempfile


def main():
    source = sys.argv[1]
    folder = tempfile.mkdtemp(prefix='tarn-clean-')
    try:
        shutil.copy(os.path.join(source, 'Makefile'), folder)
        for tree in ('build', 'build-sanitize', 'run'):
            os.mkdir(os.path.join(folder, tree))
            with open(os.path.join(folder, tree, 'PROG.BAS'), 'w') as f:
                f.write('10 PRINT 1\r\n')
        subprocess.run(['make', '-s', 'clean'], cwd=folder, check=True)
        kept = sorted(os.listdir(folder))
        ok = kept == ['Makefile', 'run'] and os.listdir(os.path.join(folder, 'run')) == ['PROG.BAS']
        print(('ok   ' if ok else 'FAIL ') + 'make clean keeps run/ and removes the build trees: ' +
              ' '.join(kept))
        return 0 if ok else 1
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())
