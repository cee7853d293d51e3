#!/usr/bin/env python3
"""Checks that the user's guide and the manual pages say what the programs do.

    docs_test.py examples --tarn12 EXE --tarn8 EXE --config EXE FILE.md...
        Every example block of the guide is typed into a configured TARN12 or
        TARN8 and must come out exactly as shown.
    docs_test.py messages --config EXE --tarn EXE FILE.md
        The message table of the guide lists exactly the message texts that
        CONFIG writes into an executable with its presets.
    docs_test.py keys --config EXE --tarn EXE EDITOR.md
        The editor chapter lists the editKeys codes of every preset in their
        order.
    docs_test.py options --help-of EXE --page PAGE.1
        Every option EXE --help prints is described in the manual page.

Example blocks are fenced code blocks whose info string is "tarn" (both
builds), "tarn12" or "tarn8" (one build).  A block shows a session as it
appears on a plain terminal after the ready prompt: the lines the user
typed, echoed, and everything the interpreter printed.  What was typed is
found from the output itself: the lines are typed one at a time, and each
run's output must be the start of the block; the next typed line is the
rest of the block's line where that output stops (at the start of a line
after a prompt, or after an INPUT prompt on the same line).  The blocks of
one file run in order in one scratch folder, each by a fresh interpreter, so
a block can GET what an earlier one saved.

    docs_test.py fill --tarn12 EXE --tarn8 EXE --config EXE FILE.md...
        For writing the guide: a block "tarn-in" (or "tarn12-in", "tarn8-in")
        holds only the lines to type; fill runs them and puts the session
        in its place, as one "tarn" block, or a "tarn12" and a "tarn8" block
        when the builds print differently.  Read what it wrote before
        keeping it; "examples" fails while a "-in" block is left.
"""
import argparse
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile

FENCE = re.compile(r'^```(\S*)\s*$')
BUILDS = {'tarn': ('12', '8'), 'tarn12': ('12',), 'tarn8': ('8',)}
DRAFTS = {k + '-in': v for k, v in BUILDS.items()}


def example_blocks(path, drafts=False):
    """(first line number, builds, text) of every example block in a file
    (with drafts: also (first line, builds, text, end line, True) of each
    draft block)."""
    blocks = []
    with open(path, encoding='utf-8') as f:
        lines = f.read().split('\n')
    i = 0
    while i < len(lines):
        m = FENCE.match(lines[i])
        if not m:
            i += 1
            continue
        info, start, body = m.group(1), i + 1, []
        i += 1
        while i < len(lines) and not lines[i].startswith('```'):
            body.append(lines[i])
            i += 1
        i += 1
        if info in BUILDS:
            blocks.append((start, BUILDS[info], '\n'.join(body) + '\n'))
        elif info in DRAFTS:
            if not drafts:
                raise SystemExit('%s:%d: draft block %s not filled in' % (path, start, info))
            blocks.append((start, DRAFTS[info], '\n'.join(body), i, True))
    return blocks


def configured_copy(exe, config, folder, name):
    target = os.path.join(folder, name)
    shutil.copy(exe, target)
    subprocess.run([config, '--preset', 'dumb', target], check=True, stdout=subprocess.DEVNULL)
    return target


def session(exe, scratch, typed):
    """The output after the first ready prompt with LF line ends, and the
    same without the two line ends that the end of the input adds."""
    stdin = ''.join(t + '\n' for t in typed).encode('utf-8')
    env = dict(os.environ)
    env.pop('TARN_PRINTER', None)
    run = subprocess.run([exe], input=stdin, cwd=scratch, env=env,
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
    text = run.stdout.decode('utf-8', errors='replace').replace('\r\n', '\n')
    ready = text.find('READY\n')
    text = text[ready + len('READY\n'):] if ready >= 0 else text
    return text, text[:-2] if text.endswith('\n\n') else text


def check_block(exe, scratch, expected):
    """None when the block comes out as shown, else a readable difference."""
    typed = []
    limit = expected.count('\n') + 1
    # Every attempt starts from the files as they were before the block, so
    # that statements typed again (LPRINT, PRINT # appending) act once.
    before = scratch + '.before'
    shutil.rmtree(before, ignore_errors=True)
    shutil.copytree(scratch, before)
    while True:
        shutil.rmtree(scratch)
        shutil.copytree(before, scratch)
        whole, got = session(exe, scratch, typed)
        # Blank lines at the very end of a block are not shown.
        if expected.rstrip('\n') in (whole.rstrip('\n'), got.rstrip('\n')):
            return None
        if not expected.startswith(got) or len(typed) >= limit:
            diff = difflib.unified_diff(expected.splitlines(), got.splitlines(),
                                        'shown', 'printed', lineterm='')
            return 'typed: %r\n%s' % (typed, '\n'.join(diff))
        typed.append(expected[len(got):].split('\n', 1)[0])


def examples(args):
    failed = passed = 0
    with tempfile.TemporaryDirectory(prefix='tarn-docs-') as top:
        exes = {'12': configured_copy(args.tarn12, args.config, top, 'TARN12'),
                '8': configured_copy(args.tarn8, args.config, top, 'TARN8')}
        for path in args.files:
            for digits in ('12', '8'):
                scratch = os.path.join(top, os.path.basename(path) + '.' + digits)
                os.mkdir(scratch)
                for line, builds, text in example_blocks(path):
                    if digits not in builds:
                        continue
                    problem = check_block(exes[digits], scratch, text)
                    if problem is None:
                        passed += 1
                    else:
                        failed += 1
                        print('%s:%d: TARN%s prints otherwise\n%s\n' % (path, line, digits, problem))
    print('%d passed, %d failed' % (passed, failed))
    return 1 if failed or not passed else 0


def fill(args):
    problems = 0
    with tempfile.TemporaryDirectory(prefix='tarn-docs-') as top:
        exes = {'12': configured_copy(args.tarn12, args.config, top, 'TARN12'),
                '8': configured_copy(args.tarn8, args.config, top, 'TARN8')}
        for path in args.files:
            scratch = {}
            for digits in ('12', '8'):
                scratch[digits] = os.path.join(top, os.path.basename(path) + '.' + digits)
                os.mkdir(scratch[digits])
            with open(path, encoding='utf-8') as f:
                lines = f.read().split('\n')
            replacements = []
            for block in example_blocks(path, drafts=True):
                if len(block) == 3:
                    for digits in block[1]:
                        problem = check_block(exes[digits], scratch[digits], block[2])
                        if problem:
                            problems += 1
                            print('%s:%d: TARN%s prints otherwise\n%s' % (path, block[0], digits, problem))
                    continue
                start, builds, typed, end, _ = block
                typed = typed.split('\n')
                out = {}
                for digits in builds:
                    whole, cut = session(exes[digits], scratch[digits], typed)
                    out[digits] = whole if typed[-1].upper().startswith('BYE') else cut
                if len(builds) == 2 and out['12'] == out['8']:
                    text = ['```tarn'] + out['12'].rstrip('\n').split('\n') + ['```']
                else:
                    text = []
                    for digits in builds:
                        if len(builds) == 2:
                            text += ['', '*TARN%s:*' % digits, ''] if text else ['*TARN%s:*' % digits, '']
                        text += ['```tarn' + digits] + out[digits].rstrip('\n').split('\n') + ['```']
                replacements.append((start - 1, end, text))
            for first, last, text in reversed(replacements):
                lines[first:last] = text
            with open(path, 'w', encoding='utf-8') as f:
                f.write('\n'.join(lines))
            print('%s: %d blocks filled' % (path, len(replacements)))
    return 1 if problems else 0


def messages(args):
    """The guide's table rows "| N | `TEXT` |" against CONFIG --show of a
    copy configured with a preset (which writes the default texts)."""
    with tempfile.TemporaryDirectory(prefix='tarn-docs-') as top:
        copy = configured_copy(args.tarn, args.config, top, 'TARN')
        show = subprocess.run([args.config, '--show', copy], check=True,
                              stdout=subprocess.PIPE).stdout.decode('latin-1')
    carried = {}
    in_messages = False
    for line in show.split('\n'):
        if line.startswith('# messages'):
            in_messages = True
        elif in_messages and re.match(r'^\d+ ', line):
            number, text = line.split(' ', 1)
            carried[int(number)] = text.rstrip()
    listed = {}
    with open(args.files[0], encoding='utf-8') as f:
        for line in f:
            m = re.match(r'^\| (\d+) \| `(.*)` \|', line)
            if m:
                listed[int(m.group(1))] = m.group(2).rstrip()
    problems = []
    for n in sorted(set(carried) | set(listed)):
        if carried.get(n) != listed.get(n):
            problems.append('message %d: carried %r, listed %r' % (n, carried.get(n), listed.get(n)))
    for p in problems:
        print(p)
    print('%d messages carried, %d listed, %d differ' % (len(carried), len(listed), len(problems)))
    return 1 if problems or not carried else 0


KEY_NAMES = {'Enter': 0x0D, 'Tab': 0x09, 'Backspace': 0x08, 'Del': 0x7F}


def keys(args):
    """The sentence "... in this order: Enter, Ctrl-J, ..." of the editor
    chapter against the editKeys field of each preset."""
    with open(args.files[0], encoding='utf-8') as f:
        text = ' '.join(f.read().split())
    m = re.search(r'in this order: ([^.]*)\.', text)
    listed = []
    for name in (m.group(1).split(', ') if m else []):
        if name in KEY_NAMES:
            listed.append(KEY_NAMES[name])
        elif re.match(r'^Ctrl-[A-Z]$', name):
            listed.append(ord(name[-1]) - 0x40)
        else:
            listed.append(None)
    problems = 0
    with tempfile.TemporaryDirectory(prefix='tarn-docs-') as top:
        for preset in ('ansi', 'dumb', 'pc'):
            copy = os.path.join(top, preset)
            shutil.copy(args.tarn, copy)
            subprocess.run([args.config, '--preset', preset, copy], check=True, stdout=subprocess.DEVNULL)
            show = subprocess.run([args.config, '--show', copy], check=True,
                                  stdout=subprocess.PIPE).stdout.decode('latin-1')
            field = re.search(r'^editKeys = ([0-9A-Fa-fx,]+)', show, re.M)
            codes = [int(c, 16) for c in field.group(1).split(',')] if field else []
            ok = bool(codes) and codes == listed
            problems += 0 if ok else 1
            print('%s %s: editKeys %s, the guide lists %s' % ('ok  ' if ok else 'FAIL', preset,
                  ' '.join('%02X' % c for c in codes),
                  ' '.join('??' if c is None else '%02X' % c for c in listed)))
    return 1 if problems else 0


def options(args):
    """Every --option and -x the program's --help names is in the page."""
    shown = subprocess.run([args.help_of, '--help'], stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT).stdout.decode('utf-8')
    named = sorted(set(re.findall(r'(?<![\w-])(--?[A-Za-z0-9][\w-]*)', shown)))
    with open(args.page, encoding='utf-8') as f:
        page = f.read()
    if page.startswith('.so '):  # a second name for another page beside it
        target = os.path.join(os.path.dirname(args.page), os.path.basename(page.split()[1]))
        with open(target, encoding='utf-8') as f:
            page = f.read()
    # In roff a hyphen in an option is written \-.
    page = page.replace('\\-', '-').replace('\\fB', '').replace('\\fR', '').replace('\\fI', '')
    missing = [o for o in named if not re.search(r'(?<![\w-])' + re.escape(o) + r'(?![\w-])', page)]
    for o in missing:
        print('%s --help names %s, which %s does not describe' % (args.help_of, o, args.page))
    print('%d options in --help, %d missing from the page' % (len(named), len(missing)))
    return 1 if missing or not named else 0


def main():
    p = argparse.ArgumentParser()
    p.add_argument('mode', choices=['examples', 'fill', 'messages', 'keys', 'options'])
    p.add_argument('--tarn12')
    p.add_argument('--tarn8')
    p.add_argument('--tarn')
    p.add_argument('--config')
    p.add_argument('--help-of')
    p.add_argument('--page')
    p.add_argument('files', nargs='*')
    args = p.parse_intermixed_args()
    modes = {'examples': examples, 'fill': fill, 'messages': messages, 'keys': keys,
             'options': options}
    return modes[args.mode](args)


if __name__ == '__main__':
    sys.exit(main())
