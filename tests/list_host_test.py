#!/usr/bin/env python3
"""--list: saved programs printed as listings outside a session.

Each build saves a program in compact and in text form; each build, as it
was built (never configured), lists all four files: the listing is the one
LIST shows, in UTF-8 with LF line ends on a pipe, whatever the file's name.
A file that is not there, or is no program, is refused with a message.

Prints one line per check and a closing "N passed, N failed" line.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

TYPED = '''10 FOR I=1 TO 2
20 PRINT "café ░";I
30 NEXT I
40 IF I>2 THEN PRINT "DONE"
SAVE P,C
SAVE Q,T
'''.encode('utf-8')

# The lister writes THEN with a blank of its own before the statement.
LISTING = '''   10 FOR I=1 TO 2
   20   PRINT "café ░";I
   30 NEXT I
   40 IF I>2 THEN  PRINT "DONE"
'''.encode('utf-8')

RESULTS = []


def check(name, ok, detail=''):
    RESULTS.append(ok)
    print(('ok   ' if ok else 'FAIL ') + name + ('' if ok else '\n     ' + detail))


def run(cmd, folder, typed=b''):
    p = subprocess.run(cmd, input=typed, cwd=folder, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=60)
    return p.returncode, p.stdout, p.stderr.decode('utf-8', 'replace')


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--tarn12', required=True)
    ap.add_argument('--tarn8', required=True)
    ap.add_argument('--config', required=True)
    a = ap.parse_args()
    exes = {'12': a.tarn12, '8': a.tarn8}
    folder = tempfile.mkdtemp(prefix='tarn-list-')
    try:
        saved = []
        for digits, exe in exes.items():
            writer = os.path.join(folder, 'w' + digits)
            os.mkdir(writer)
            shutil.copy(exe, os.path.join(writer, '.tarn'))
            subprocess.run([a.config, '--preset', 'dumb', os.path.join(writer, '.tarn')],
                           check=True, stdout=subprocess.DEVNULL)
            status, _, err = run([os.path.join(writer, '.tarn')], writer, TYPED)
            check('TARN%s saves' % digits, status == 0, 'status %d %s' % (status, err))
            for name in ('P.BAS', 'Q.BAS'):
                saved.append(('TARN%s %s' % (digits, name), os.path.join(writer, name)))
        # A name that is no DOS name is listed all the same.
        odd = os.path.join(folder, 'old program.bas.orig')
        shutil.copy(saved[0][1], odd)
        saved.append(('a file with a long name', odd))
        for digits, exe in exes.items():
            for what, path in saved:
                status, out, err = run([exe, '--list', path], folder)
                check('TARN%s lists %s' % (digits, what), status == 0 and out == LISTING,
                      'status %d, out %r, err %s' % (status, out, err))
            status, out, _ = run([exe, '--8bit', '--list', saved[1][1]], folder)
            check('TARN%s --8bit lists the bytes' % digits,
                  status == 0 and 'caf\x82 \xb0'.encode('latin-1') in out, repr(out))
            status, out, err = run([exe, '--list', 'NOSUCH.BAS'], folder)
            check('TARN%s refuses a missing file' % digits,
                  status == 2 and out == b'' and 'NOSUCH.BAS' in err, '%d %r %s' % (status, out, err))
            broken = os.path.join(folder, 'broken.bas')
            with open(saved[0][1], 'rb') as f:
                data = f.read()
            with open(broken, 'wb') as f:
                f.write(data[:20])
            status, out, err = run([exe, '--list', broken], folder)
            check('TARN%s refuses a file that is no program' % digits,
                  status == 1 and out == b'' and 'PROGRAM FILE NOT COMPLETE' in err,
                  '%d %r %s' % (status, out, err))
            status, out, err = run([exe, '--list', folder], folder)
            check('TARN%s refuses a folder' % digits,
                  status == 2 and 'not a regular file' in err, '%d %s' % (status, err))
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    failed = RESULTS.count(False)
    print('%d passed, %d failed' % (len(RESULTS) - failed, failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
