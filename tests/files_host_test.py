#!/usr/bin/env python3
"""Disk tests that need both builds or a signal, which a transcript cannot do.

- Round trips: what TARN12 writes (a data file, a compact and a text
  program) TARN8 reads, and the other way round; both builds write the same
  program files byte for byte, and each writes exactly the data file that
  tests/transcripts/files_interchange.t gives the other to read.
- SIGTERM and SIGHUP while a program is running with a file written but
  not closed: the file holds every item and its end mark.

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

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_transcript  # noqa: E402  (the case format: decode, parse_case)

WRITER = b'''10 FILE #1; "T.DAT"
20 PRINT #1; 2/3, 1E20, -1/7, 123456789.123, "TEXT"
30 CLOSE #1
RUN
SAVE C,C
SAVE T,T
'''

READER = b'''10 FILE #1; "T.DAT"
20 READ #1; A, B, C, D, E$
30 PRINT A; B; C; D; E$
RUN
GET C
RUN
GET T
RUN
'''

RESULTS = []


def check(name, ok, detail=''):
    RESULTS.append(ok)
    print(('ok   ' if ok else 'FAIL ') + name + ('' if ok else '\n     ' + detail))


def configured(exe, config, folder, name):
    path = os.path.join(folder, name)
    shutil.copy(exe, path)
    subprocess.run([config, '--preset', 'dumb', path], check=True, stdout=subprocess.DEVNULL)
    return path


def session(exe, folder, typed):
    p = subprocess.run([exe], input=typed, cwd=folder, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, timeout=60)
    return p.returncode, p.stdout.decode('latin-1')


def fixtures():
    case = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'transcripts',
                        'files_interchange.t')
    _, sections = run_transcript.parse_case(case)
    return {s['args'][0]: run_transcript.decode(s['text'], crlf='raw' not in s['args'])
            for s in sections if s['dir'] == '>>>' and s['kind'] == 'file'}


def round_trips(exes, config):
    written = {}
    expected = fixtures()
    for digits in ('12', '8'):
        folder = tempfile.mkdtemp(prefix='tarn-files-')
        try:
            exe = configured(exes[digits], config, folder, '.tarn')
            status, _ = session(exe, folder, WRITER)
            check('TARN%s writes without error' % digits, status == 0, 'exit status %d' % status)
            written[digits] = {n: open(os.path.join(folder, n), 'rb').read()
                               for n in ('T.DAT', 'C.BAS', 'T.BAS')}
        finally:
            shutil.rmtree(folder, ignore_errors=True)
        # A fixture section ends with the CR LF of its last line.
        data = written[digits]['T.DAT']
        check('TARN%s data file is the fixture W%s.DAT' % (digits, digits),
              data + b'\r\n' == expected['W%s.DAT' % digits], repr(data[:64]))
    for name in ('C.BAS', 'T.BAS'):
        check('%s is the same from both builds' % name,
              written['12'][name] == written['8'][name],
              '%r\n     %r' % (written['12'][name][:48], written['8'][name][:48]))
    for writer, reader in (('12', '8'), ('8', '12')):
        folder = tempfile.mkdtemp(prefix='tarn-files-')
        try:
            for name, data in written[writer].items():
                with open(os.path.join(folder, name), 'wb') as f:
                    f.write(data)
            exe = configured(exes[reader], config, folder, '.tarn')
            status, out = session(exe, folder, READER)
            values = out.count('TEXT')
            check('TARN%s reads the data file of TARN%s' % (reader, writer),
                  status == 0 and values == 1 and ' .666' in out, out[-300:])
            # Both programs write T.DAT again and end; GET, RUN and the
            # data file read back mean each program came through whole.
            runs = out.count('READY')
            check('TARN%s loads and runs both program files of TARN%s' % (reader, writer),
                  status == 0 and runs >= 6 and 'ERROR' not in out, out[-300:])
        finally:
            shutil.rmtree(folder, ignore_errors=True)


def interrupted(exe, config, sig):
    folder = tempfile.mkdtemp(prefix='tarn-files-')
    try:
        tarn = configured(exe, config, folder, '.tarn')
        p = subprocess.Popen([tarn], cwd=folder, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE)
        items = 40  # more than one 128-byte block, and a partial one
        p.stdin.write(b'10 FILE #1; "S.DAT"\n20 FOR I = 1 TO %d\n30 PRINT #1; I\n'
                      b'40 NEXT I\n50 PRINT "WRIT"; "TEN"\n60 GOTO 60\nRUN\n' % items)
        p.stdin.flush()
        out = b''
        deadline = time.time() + 20
        while b'WRITTEN' not in out and b'ERROR' not in out and time.time() < deadline:
            out += os.read(p.stdout.fileno(), 4096)
        p.send_signal(sig)
        p.communicate(timeout=20)
        data = open(os.path.join(folder, 'S.DAT'), 'rb').read()
        want = b''.join(b' %d\r\n' % i for i in range(1, items + 1)) + b'\x1a'
        check('%s: the written file is complete (status %d)' % (signal.Signals(sig).name, p.returncode),
              data.startswith(want) and len(data) % 128 == 0 and p.returncode == 128 + sig,
              repr(data[-40:]) + ' length %d' % len(data))
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--tarn12', required=True)
    ap.add_argument('--tarn8', required=True)
    ap.add_argument('--config', required=True)
    a = ap.parse_args()
    exes = {'12': a.tarn12, '8': a.tarn8}
    round_trips(exes, a.config)
    for sig in (signal.SIGTERM, signal.SIGHUP):
        interrupted(a.tarn12, a.config, sig)
    interrupted(a.tarn8, a.config, signal.SIGTERM)
    failed = RESULTS.count(False)
    print('%d passed, %d failed' % (len(RESULTS) - failed, failed))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
