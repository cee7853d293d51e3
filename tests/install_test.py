#!/usr/bin/env python3
"""make install into a temporary DESTDIR: the programs, the manual pages and
the guide arrive where a package expects them, nothing lands outside
DESTDIR, and the installed interpreters run.

    install_test.py --source DIR --build DIR
"""
import argparse
import glob
import os
import subprocess
import sys
import tempfile

PREFIX = '/usr'


def main():
    p = argparse.ArgumentParser()
    p.add_argument('--source', required=True)
    p.add_argument('--build', required=True)
    args = p.parse_args()
    failures = []

    def check(ok, what):
        print(('ok   ' if ok else 'FAIL ') + what)
        if not ok:
            failures.append(what)

    with tempfile.TemporaryDirectory(prefix='tarn-install-') as destdir:
        run = subprocess.run(['make', '-s', '-C', args.source, 'install', 'BUILD=' + args.build,
                              'PREFIX=' + PREFIX, 'DESTDIR=' + destdir, 'JOBS=2'],
                             stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        check(run.returncode == 0, 'make install PREFIX=%s DESTDIR=... exits 0' % PREFIX)
        if run.returncode != 0:
            print(run.stdout.decode('utf-8', 'replace'))
        root = destdir + PREFIX
        for name in ('TARN12', 'TARN8', 'CONFIG'):
            path = os.path.join(root, 'bin', name)
            check(os.path.isfile(path) and os.access(path, os.X_OK), 'bin/%s is an executable' % name)
        for name in ('TARN12.1', 'TARN8.1', 'CONFIG.1'):
            check(os.path.isfile(os.path.join(root, 'share/man/man1', name)), 'share/man/man1/' + name)
        guide = sorted(os.path.basename(f) for f in glob.glob(os.path.join(args.source, 'docs', '*.md')))
        installed = sorted(os.listdir(os.path.join(root, 'share/doc/tarn'))) \
            if os.path.isdir(os.path.join(root, 'share/doc/tarn')) else []
        check(guide and installed == guide, 'share/doc/tarn holds the guide (%d files)' % len(guide))
        outside = [f for f in os.listdir(destdir) if f != PREFIX.strip('/')]
        check(not outside, 'nothing beside %s in DESTDIR %s' % (PREFIX, outside))

        # The installed interpreters are configured and run.
        for name, quotient in (('TARN12', b' .666666666667'), ('TARN8', b' .66666667')):
            exe = os.path.join(root, 'bin', name)
            if not os.path.isfile(exe):
                continue
            version = subprocess.run([exe, '--version'], stdout=subprocess.PIPE)
            check(version.returncode == 0 and version.stdout.startswith(name.encode() + b': TARN BASIC'),
                  '%s --version: %r' % (name, version.stdout.strip()))
            with tempfile.TemporaryDirectory() as folder:
                session = subprocess.run([exe], input=b'PRINT 2/3\n', cwd=folder,
                                         stdout=subprocess.PIPE, timeout=30)
            check(session.returncode == 0 and quotient + b'\r\n' in session.stdout,
                  'installed %s is configured and computes 2/3' % name)
        page = os.path.join(root, 'share/man/man1/TARN8.1')
        if os.path.isfile(page):
            with open(page) as f:
                target = f.read().split()[-1]
            check(os.path.isfile(os.path.join(root, 'share/man', target)),
                  'TARN8.1 names an installed page (%s)' % target)
    print('%d failed' % len(failures))
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
