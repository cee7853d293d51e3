#!/usr/bin/env python3
"""Runs one transcript case against a real TARN executable.

A case file (*.t) holds directives and sections:

    # a comment line (only before the first section)
    @preset dumb              configuration preset given to CONFIG (default dumb;
                              "none" leaves the executable unconfigured)
    @set FIELD=VALUE          extra CONFIG setting (repeatable)
    @option --memory 20000    host options placed before the program name
    @args PROG                arguments after the options
    @only 12                  run the case on one build only
    @banner                   keep the start-up output (normally everything up
                              to and including the first ready prompt is dropped)
    @status 1                 expected exit status (default 0)
    @lf                       a newline in output sections stands for LF alone
                              (the line ends of a batch run on a pipe)
    @copy NAME                copies NAME from the --files folder (files the
                              build makes, such as assembled overlays) into
                              the scratch folder before the run
    >>> input                 what is typed (standard input)
    >>> file NAME             written to NAME in the scratch folder before the run
    <<< output                expected standard output, both builds
    <<< output 12             expected output of TARN12 only (likewise 8)
                              (inside a section for both builds, a line that
                              begins "12|" or "8|" belongs to that build only)
    <<< stderr                expected standard error (a newline is LF)
    <<< file NAME             expected content of a file after the run
    <<< file NAME 8           ... for one build

Section bodies use one text form for bytes: a newline stands for CR LF in
output and files and for LF in the input, unless the section header ends
with "raw" (then a newline is LF); \\xNN is any byte, \\\\ a backslash.  A
section whose header ends with "utf8" holds other characters as UTF-8 (and
shows valid UTF-8 of the actual bytes as the characters); elsewhere a
character U+0080-U+00FF stands for that one byte.  NAME may hold folders.  For
output and files the actual bytes are turned into this form and compared
as text, so the comparison is exact and a difference reads like a session.
A trailing newline of a section body is part of it; the section ends at
the next header line or the end of the case file.
"""
import argparse
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile

HEADER = re.compile(r'^(>>>|<<<) (input|output|stderr|file)(.*)$')


def decode(text, crlf, utf8=False):
    """Text form to bytes."""
    out = bytearray()
    i = 0
    while i < len(text):
        c = text[i]
        if c == '\\' and i + 1 < len(text):
            if text[i + 1] == '\\':
                out.append(0x5C)
                i += 2
                continue
            if text[i + 1] == 'x' and i + 3 < len(text) + 0 and re.match(r'[0-9A-Fa-f]{2}', text[i + 2:i + 4]):
                out.append(int(text[i + 2:i + 4], 16))
                i += 4
                continue
        if c == '\n':
            out += b'\r\n' if crlf else b'\n'
        else:
            out += c.encode('utf-8') if ord(c) < 0x80 or utf8 else bytes([ord(c) & 0xFF])
        i += 1
    return bytes(out)


def utf8_char(data, i):
    """The character of a valid UTF-8 sequence of 2-4 bytes at data[i], and
    its length, or (None, 0)."""
    for n in (2, 3, 4):
        try:
            return data[i:i + n].decode('utf-8'), n
        except UnicodeDecodeError:
            continue
    return None, 0


def encode(data, crlf, utf8=False):
    """Bytes to text form (the inverse of decode)."""
    out = []
    i = 0
    while i < len(data):
        b = data[i]
        if utf8 and b >= 0x80:
            c, n = utf8_char(data, i)
            if c is not None and len(c) == 1:
                out.append(c)
                i += n
                continue
        if crlf and b == 0x0D and i + 1 < len(data) and data[i + 1] == 0x0A:
            out.append('\n')
            i += 2
            continue
        if not crlf and b == 0x0A:
            out.append('\n')
        elif b == 0x5C:
            out.append('\\\\')
        elif b < 0x20 or b >= 0x7F:
            out.append('\\x%02X' % b)
        else:
            out.append(chr(b))
        i += 1
    return ''.join(out)


def parse_case(path):
    directives = []
    sections = []
    current = None
    with open(path, encoding='utf-8') as f:
        lines = f.read().split('\n')
    # A final newline in the file does not start an empty line.
    if lines and lines[-1] == '':
        lines.pop()
        trailing = True
    else:
        trailing = False
    for n, line in enumerate(lines):
        m = HEADER.match(line)
        if m:
            current = {'dir': m.group(1), 'kind': m.group(2), 'args': m.group(3).split(), 'body': []}
            sections.append(current)
        elif current is None:
            if line.startswith('@'):
                directives.append(line[1:].split(None, 1))
            elif line.strip() and not line.startswith('#'):
                sys.exit('%s:%d: text outside a section' % (path, n + 1))
        else:
            current['body'].append(line)
    for s in sections:
        s['text'] = '\n'.join(s['body']) + ('\n' if s['body'] else '')
    if sections and not trailing:
        last = sections[-1]
        last['text'] = last['text'][:-1] if last['text'].endswith('\n') else last['text']
    return directives, sections


def for_build(text, digits):
    """Keeps the lines of `text` that belong to this build: a line beginning
    "12|" or "8|" belongs to that build alone, any other line to both."""
    kept = []
    for line in text.split('\n'):
        m = re.match(r'^(12|8)\|', line)
        if m is None:
            kept.append(line)
        elif m.group(1) == digits:
            kept.append(line[m.end():])
    return '\n'.join(kept)


def strip_banner(text):
    m = re.search(r'READY\n', text)
    return text[m.end():] if m else text


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--tarn', required=True)
    ap.add_argument('--config', required=True)
    ap.add_argument('--digits', required=True)
    ap.add_argument('--files', help='folder of the files @copy names')
    ap.add_argument('--keep', action='store_true', help='keep the scratch folder')
    ap.add_argument('case')
    a = ap.parse_args()

    directives, sections = parse_case(a.case)
    preset, sets, options, args = 'dumb', [], [], []
    keep_banner, status, lf, copies = False, 0, False, []
    for d in directives:
        key, value = d[0], (d[1] if len(d) > 1 else '')
        if key == 'preset':
            preset = value
        elif key == 'set':
            sets.append(value)
        elif key == 'option':
            options += value.split()
        elif key == 'args':
            args += value.split()
        elif key == 'only':
            if value != a.digits:
                print('skipped: case is for TARN%s only' % value)
                return 0
        elif key == 'banner':
            keep_banner = True
        elif key == 'status':
            status = int(value)
        elif key == 'lf':
            lf = True
        elif key == 'copy':
            copies.append(value)
        else:
            sys.exit('unknown directive @' + key)

    scratch = tempfile.mkdtemp(prefix='tarn-case-')
    try:
        exe = os.path.join(scratch, '.tarn')
        shutil.copy(a.tarn, exe)
        if preset != 'none':
            cmd = [a.config, '--preset', preset]
            for s in sets:
                cmd += ['--set', s]
            subprocess.run(cmd + [exe], check=True, stdout=subprocess.DEVNULL)
        for name in copies:
            if not a.files:
                sys.exit('@copy needs --files')
            shutil.copy(os.path.join(a.files, name), os.path.join(scratch, name))
        inputs = [s for s in sections if s['kind'] == 'input']
        typed = decode(inputs[0]['text'], crlf=False, utf8='utf8' in inputs[0]['args']) if inputs else b''
        for s in sections:
            if s['dir'] == '>>>' and s['kind'] == 'file':
                name = s['args'][0]
                path = os.path.join(scratch, name)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, 'wb') as f:
                    f.write(decode(s['text'], crlf='raw' not in s['args'], utf8='utf8' in s['args']))
        env = dict(os.environ)
        env.pop('COMSPEC', None)
        proc = subprocess.run([exe] + options + args, input=typed, cwd=scratch, env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=60)
        failures = []
        for s in sections:
            if s['dir'] != '<<<':
                continue
            utf8 = 'utf8' in s['args']
            build_args = [x for x in s['args'] if x != 'utf8']
            if s['kind'] == 'output':
                if build_args and build_args[0] != a.digits:
                    continue
                actual = encode(proc.stdout, crlf=not lf, utf8=utf8)
                if not keep_banner:
                    actual = strip_banner(actual)
                want, got, what = for_build(s['text'], a.digits), actual, 'standard output'
            elif s['kind'] == 'stderr':
                got = encode(proc.stderr, crlf=False, utf8=utf8)
                want, what = for_build(s['text'], a.digits), 'standard error'
            elif s['kind'] == 'file':
                name = s['args'][0]
                if len(build_args) > 1 and build_args[1] not in (a.digits, 'raw'):
                    continue
                crlf = 'raw' not in s['args']
                path = os.path.join(scratch, name)
                got = encode(open(path, 'rb').read(), crlf, utf8) if os.path.exists(path) else '<missing>'
                want, what = for_build(s['text'], a.digits), 'file ' + name
            else:
                continue
            if want != got:
                diff = difflib.unified_diff(want.splitlines(True), got.splitlines(True),
                                            'expected ' + what, 'actual ' + what)
                failures.append(''.join(diff))
        if proc.returncode != status:
            failures.append('exit status %d, expected %d\nstderr: %s' %
                            (proc.returncode, status, proc.stderr.decode(errors='replace')))
        if failures:
            print('FAIL %s (TARN%s)' % (a.case, a.digits))
            for f in failures:
                print(f)
            if a.keep:
                print('scratch folder kept:', scratch)
            return 1
        print('ok %s (TARN%s)' % (os.path.basename(a.case), a.digits))
        return 0
    finally:
        if not a.keep:
            shutil.rmtree(scratch, ignore_errors=True)


if __name__ == '__main__':
    sys.exit(main())
