#!/usr/bin/env python3
"""TARN at a terminal of today, in tmux: the terminal's own keys, the
command history, the user's screen given back, and windows of any size.
An ANSI-configured (type "@") and a PC-configured (type "C") copy are run.

The keys, sent as tmux sends them (the xterm function keys, the VT220
Home/End/Insert/Delete/PgUp/PgDn) and as raw bytes for the other forms
(ESC O arrows, ESC [ H / ESC O H / ESC [ F, the Linux console's F1): in the
editor on both presets, Backspace closing the gap, a lone Esc that eats no
key, keys the ANSI configuration cannot hold dropped whole; at the ready
prompt and in INPUT, no part of a sequence typed into the line.

The history at the ready prompt on both presets: Up and Down, editing with
Left, Right, Home, End, Delete and Backspace, a line wrapped over two rows
and one that ends on the last column, the line run exactly as shown;
--no-history.

The user's screen (what the shell printed before TARN started) given back
exactly, with normal attributes, after the PC screen and after the editor:
at BYE, at the end of the input, on SIGTERM, SIGHUP and SIGUSR1.  A window
of 60 x 20: the PC screen clipped to its top left part with one notice on
standard error, the editor following the window, both drawn again when the
window is resized.

usage: terminal_screen.py --tarn PATH --config PATH
Ends with a line "N passed, N failed"; the exit status is 1 on a failure.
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
from editor_screen import Checks, Tarn, row_of, NUMBERED, SESSION  # noqa: E402

ESC = 0x1B
USER_SCREEN = ['USER SCREEN ONE', 'USER SCREEN TWO']
# The shell shows two lines, runs TARN, and tells how it ended.
SHELL = "printf 'USER SCREEN ONE\\nUSER SCREEN TWO\\n'; ./%s; echo \"EXIT $?\""
# The same with TARN as a job whose number is kept, for the signals.
SIGNAL_SHELL = ("printf 'USER SCREEN ONE\\nUSER SCREEN TWO\\n'; { ./%s < /dev/tty & echo $! > pid;"
                " wait $!; echo \"EXIT $?\"; stty -a > modes; }")


def at(row, column):
    return lambda r, c: c == (row, column)


def seq(*parts):
    """Bytes of a sequence: ints as they are, strings by their characters."""
    out = []
    for p in parts:
        out.extend([p] if isinstance(p, int) else [ord(ch) for ch in p])
    return out


def ready_rows(t):
    return t.ready()[0]


def user_screen_back(rows, status):
    """Exactly the user's lines, the status line, and nothing else."""
    return rows[:3] == USER_SCREEN + ['EXIT %d' % status] and not any(rows[3:])


def plain_attributes(t):
    """No colour or reverse video left on the screen."""
    out = t.tmux('capture-pane', '-p', '-e', '-t', SESSION).stdout
    return '\x1b[' not in out.replace('\x1b[0m', '').replace('\x1b[39m', '').replace('\x1b[49m', '')


# ---- the editor's keys ----------------------------------------------------

def editor_keys_ansi(t, checks):
    t.ready()
    t.load(NUMBERED)
    t.edit(row_of(10))
    t.hex(ESC, ord('['), ord('B'))
    t.hex(ESC, ord('O'), ord('B'))
    checks.see(t, 'ansi: Down as ESC [ B and as ESC O B', at(2, 0))
    t.hex(ESC, ord('O'), ord('C'))
    t.keys('Right', 'Right')
    checks.see(t, 'ansi: Right as ESC O C and ESC [ C', at(2, 3))
    t.hex(ESC, ord('O'), ord('D'))
    t.hex(ESC, ord('O'), ord('A'))
    checks.see(t, 'ansi: Left and Up as ESC O D and ESC O A', at(1, 2))
    for name, keys in (('ESC [ 1 ~ (tmux)', ['Home']), ('ESC [ H', seq(ESC, '[H')),
                       ('ESC O H', seq(ESC, 'OH'))):
        t.keys('Down', 'Right')
        t.wait(lambda r, c: c != (0, 0))
        if keys == ['Home']:
            t.keys('Home')
        else:
            t.hex(*keys)
        checks.see(t, 'ansi: Home as %s goes home' % name, at(0, 0))
    before = t.screen()
    t.keys('Right', 'End')
    t.hex(*seq(ESC, '[F'))
    t.hex(*seq(ESC, 'OF'))
    t.keys('Right')
    checks.see(t, 'ansi: End, which the configuration cannot hold, is dropped whole',
               lambda r, c: r == before and c == (0, 2))
    t.keys('PageUp')
    checks.see(t, 'ansi: PgUp pages forward',
               lambda r, c: r[0] == row_of(140) and r[24] == row_of(380) and c == (0, 2))
    t.keys('PageDown')
    checks.see(t, 'ansi: PgDn pages back', lambda r, c: r[0] == row_of(10) and c == (0, 2))
    t.keys('Right', 'Insert')
    t.typed('REM ')
    checks.see(t, 'ansi: Insert switches insert mode on',
               lambda r, c: r[0] == '10 REM PRINT "LINE 10"' and c == (0, 7))
    t.keys('Delete', 'Delete')
    checks.see(t, 'ansi: Delete deletes under the cursor',
               lambda r, c: r[0] == '10 REM INT "LINE 10"' and c == (0, 7))
    t.keys('BSpace', 'BSpace')
    checks.see(t, 'ansi: Backspace closes the gap',
               lambda r, c: r[0] == '10 REINT "LINE 10"' and c == (0, 5))
    t.keys('Escape')
    time.sleep(0.2)
    t.typed('X')
    checks.see(t, 'ansi: a lone Esc does nothing and eats no key',
               lambda r, c: r[0] == '10 REXINT "LINE 10"' and c == (0, 6))
    t.keys('F9')
    checks.see(t, 'ansi: F9 (ESC [ 20 ~) goes nine tenths of the way',
               lambda r, c: r[0] in [row_of(n) for n in range(340, 390, 10)] and c == (0, 0))
    t.keys('F1')
    checks.see(t, 'ansi: F1 (ESC O P) goes to the first line',
               lambda r, c: r[0].startswith('10 REXINT') and c == (0, 0))
    t.keys('C-k')
    t.ready()

    # The strings of the function keys, each typed over the row from column 3.
    t.load(['10 REM'])
    t.edit('10 REM')
    strings = (('F2', 'FREE ('), ('F3', 'SET LL = '), ('F4', 'FILL '), ('F5', 'SHELL'),
               ('F8', 'INFO ('), ('F10', 'LOG10 ('))
    for key, text in strings:
        t.keys('C-q', 'Right', 'Right', 'Right')
        t.wait(at(0, 3))
        t.keys(key)
        checks.see(t, 'ansi: %s types %r' % (key, text),
                   lambda r, c, text=text: r[0][3:3 + len(text)].rstrip() == text.rstrip() and
                   c == (0, 3 + len(text)))
    t.keys('C-q', 'Right', 'Right', 'Right')
    t.wait(at(0, 3))
    before = t.screen()
    t.keys('F6', 'F7', 'F11', 'BTab', 'Right')
    checks.see(t, 'ansi: F6 and F7, which the configuration cannot hold, and keys without a '
               'binding are dropped whole', lambda r, c: r == before and c == (0, 4))
    t.keys('C-k')
    t.ready()


def editor_keys_pc(t, checks):
    t.ready()
    t.load(NUMBERED)
    t.edit(row_of(10))
    t.hex(*seq(ESC, 'OB'))
    t.hex(*seq(ESC, 'OB'))
    t.hex(*seq(ESC, 'OC'))
    checks.see(t, 'pc: Down and Right as ESC O B and ESC O C', at(2, 1))
    t.hex(*seq(ESC, 'OA'))
    t.hex(*seq(ESC, 'OD'))
    checks.see(t, 'pc: Up and Left as ESC O A and ESC O D', at(1, 0))
    for name, keys in (('ESC [ H', seq(ESC, '[H')), ('ESC O H', seq(ESC, 'OH')),
                       ('ESC [ 7 ~', seq(ESC, '[7~'))):
        t.keys('Down', 'Right')
        t.wait(lambda r, c: c != (0, 0))
        t.hex(*keys)
        checks.see(t, 'pc: Home as %s goes home' % name, at(0, 0))
    for name, keys in (('ESC [ F', seq(ESC, '[F')), ('ESC [ 4 ~', seq(ESC, '[4~'))):
        t.keys('Right', 'Right')
        t.wait(lambda r, c: c != (0, 0))
        t.hex(*keys)
        checks.see(t, 'pc: End as %s goes to the start of the row' % name, at(0, 0))
    t.hex(*seq(ESC, '[[I'))
    t.hex(*seq(ESC, '[[A'))
    checks.see(t, "pc: the Linux console's F1 (ESC [ [ A) goes to the first line",
               lambda r, c: r[0] == row_of(10) and c == (0, 0))
    t.keys('Right', 'Right', 'Right', 'Right', 'BSpace')
    checks.see(t, 'pc: Backspace closes the gap',
               lambda r, c: r[0] == '10 RINT "LINE 10"' and c == (0, 3))
    t.keys('Escape')
    t.ready()
    t.load(['10 REM'])
    t.edit('10 REM')
    strings = (('F2', 'FREE ('), ('F3', 'SET LL = '), ('F4', 'FILL '), ('F5', 'SHELL'),
               ('F6', 'PEEK ('), ('F7', 'SET CU = '), ('F8', 'INFO ('), ('F10', 'LOG10 ('))
    for key, text in strings:
        t.keys('Home', 'Right', 'Right', 'Right')
        t.wait(at(0, 3))
        t.keys(key)
        checks.see(t, 'pc: %s types %r' % (key, text),
                   lambda r, c, text=text: r[0][3:3 + len(text)].rstrip() == text.rstrip() and
                   c == (0, 3 + len(text)))
    t.keys('Escape')
    t.ready()


# ---- the ready prompt and INPUT -------------------------------------------

def follows(rows, lines):
    """Whether `lines` stand one under the other on the screen."""
    return any(rows[i:i + len(lines)] == lines for i in range(len(rows)))


def history_cases(t, checks, preset):
    t.ready()
    t.command('SCR')
    t.mark()
    # A key typed while a statement runs is taken by its keyboard poll, so
    # each line waits for the one before to have run.
    t.command('PRINT 1')
    t.wait(lambda r, c: ' 1' in r and c[1] == 0)
    time.sleep(0.3)
    t.command('PRINT 22')
    t.wait(lambda r, c: ' 22' in r and c[1] == 0)
    time.sleep(0.3)
    t.keys('Up')
    checks.see(t, '%s: Up recalls the last line, the cursor after it' % preset,
               lambda r, c: r[c[0]] == 'PRINT 22' and c[1] == 8)
    t.keys('Up')
    checks.see(t, '%s: Up again the line before' % preset,
               lambda r, c: r[c[0]] == 'PRINT 1' and c[1] == 7)
    t.keys('Down')
    checks.see(t, '%s: Down the later one' % preset,
               lambda r, c: r[c[0]] == 'PRINT 22' and c[1] == 8)
    t.keys('Left', 'Left')
    t.typed('3')
    t.keys('Home', 'Delete', 'Delete', 'Delete', 'Delete', 'Delete')
    t.typed('PRINT 1+')
    t.keys('End', 'BSpace')
    t.typed('0')
    checks.see(t, '%s: Left, Home, Delete, End and Backspace edit inside the line' % preset,
               lambda r, c: r[c[0]] == 'PRINT 1+ 320' and c[1] == 12)
    t.keys('Left', 'Left', 'Enter')
    checks.see(t, '%s: the line run is the line shown' % preset,
               lambda r, c: follows(r, ['PRINT 1+ 320', ' 321']))
    t.keys('Down', 'Down', 'Up')
    checks.see(t, '%s: Down past the newest is the empty line; the run line was kept' % preset,
               lambda r, c: r[c[0]] == 'PRINT 1+ 320' and c[1] == 12)
    t.keys('C-x')
    t.typed('PRINT "' + 'W' * 70 + '";"X"')
    t.keys('Home', *['Right'] * 6)
    t.keys('Delete')
    cut = 'PRINT ' + 'W' * 70 + '";"X"'
    checks.see(t, '%s: a line over two rows edited at its start' % preset,
               lambda r, c: r[c[0]] == cut[:80] and r[c[0] + 1] == cut[80:] and c[1] == 6)
    t.keys('End')
    checks.see(t, '%s: End on the second row' % preset,
               lambda r, c: r[c[0] - 1] == cut[:80] and r[c[0]] == cut[80:] and c[1] == 1)
    t.keys('Home', *['Right'] * 6)
    t.typed('"')
    cut = 'PRINT "' + 'W' * 70 + '";"X"'
    t.keys('Enter')
    checks.see(t, '%s: the wrapped line edited and run' % preset,
               lambda r, c: follows(r, [cut[:80], 'X"', 'W' * 70 + 'X']))
    exact = 'REM' + 'Z' * 77
    t.typed(exact)
    t.keys('Left', 'End')
    t.typed('Q')
    checks.see(t, '%s: a line ending on the last column, typed on after it' % preset,
               lambda r, c: r[c[0] - 1] == exact and r[c[0]] == 'Q' and c[1] == 1)
    t.keys('C-x')
    t.typed('PRINT "A')
    t.keys('C-g')
    t.typed('B"')
    checks.see(t, '%s: a control key after text enters as backslash and letter' % preset,
               lambda r, c: r[c[0]] == 'PRINT "A\\GB"')
    t.keys('Enter')
    t.mark()


def sequence_cases(t, checks, preset):
    """Sequences at the ready prompt without history, and in INPUT."""
    t.ready()
    t.typed('PRINT 7')
    t.keys('Left', 'Up', 'Home', 'F1')
    t.hex(*seq(ESC, '[1;2A'))
    t.keys('Enter')
    if preset == 'ansi':
        checks.see(t, 'ansi: keys sent as sequences put nothing into the line',
                   lambda r, c: follows(r, ['PRINT 7', ' 7']) and 'SYNTAX ERROR' not in r)
    else:
        checks.see(t, 'pc: keys sent as sequences are PC extended keys, their scan codes in the '
                   'line as line input takes them; a sequence naming no key gives nothing',
                   lambda r, c: follows(r, ['PRINT 7KHG;', ' 7', 'SYNTAX ERROR']))
    t.load(['10 INPUT A$', '20 PRINT LEN(A$);A$'])
    t.command('RUN')
    t.wait(lambda r, c: r[c[0]].endswith('?'))
    t.typed('AB')
    t.keys('Left')
    t.typed('C')
    t.keys('Enter')
    expect = ' 3ABC' if preset == 'ansi' else ' 4ABKC'
    checks.see(t, '%s: an arrow in INPUT gives %s' %
               (preset, 'nothing' if preset == 'ansi' else 'its scan-code letter'),
               lambda r, c: expect in r)


# ---- the user's screen given back -----------------------------------------

def leave_cases(scratch, exe, preset, editor, checks):
    """Every way out of the PC screen, or of the editor, gives the user's
    screen back: on the PC the shell's lines alone, since everything TARN
    showed was on its own screen; for the editor the lines up to the EDIT
    that was typed."""
    def start(name, shell=SHELL):
        t = Tarn(scratch, exe, '%s-%s' % (preset, name), shell)
        rows, cur = t.ready()
        before = rows[:cur[0]]
        if editor:
            t.command('EDIT')
            t.wait(lambda r, c: r[0] == '10 REM' and c == (0, 0))
        return t, before

    def shows(before, *lines):
        """The screen as the rows before TARN's screen and `lines` after
        them leave it, scrolled as the terminal scrolls."""
        rows = (before + list(lines) + [''])[-25:]  # and the cursor's row below them
        return lambda r, c: r == rows + [''] * (25 - len(rows))

    where = 'the editor' if editor else 'the PC screen'
    t, before = start('bye')
    if editor:
        t.keys('C-k')
        checks.see(t, "%s: leaving %s gives the user's screen back, READY below EDIT" %
                   (preset, where), shows(before, 'EDIT', 'READY'))
        t.command('BYE')
        checks.see(t, '%s: BYE after the editor' % preset,
                   shows(before, 'EDIT', 'READY', 'BYE', '', 'EXIT 0'))
    else:
        t.command('BYE')
        checks.see(t, "%s: BYE from %s: the user's screen exactly" % (preset, where),
                   lambda r, c: user_screen_back(r, 0))
    checks.expect('%s: and its attributes normal' % preset, plain_attributes(t), t.screen())
    t.close()

    # The end of the input while TARN draws on its screen.
    keys = 'EDIT\\r' if editor else 'PRINT 1\\r'
    shell = ("printf 'USER SCREEN ONE\\nUSER SCREEN TWO\\n';"
             " { printf '%s'; sleep 1; } | ./%%s; echo \"EXIT $?\"" % keys)
    t = Tarn(scratch, exe, '%s-end' % preset, shell)
    if editor:
        checks.see(t, "%s: the end of the input in %s: the user's screen, the status under EDIT" %
                   (preset, where),
                   lambda r, c: any(r[i:i + 2] == ['EDIT', 'EXIT 0'] for i in range(24)) and
                   '10 REM' not in r, seconds=8)
    else:
        checks.see(t, "%s: the end of the input in %s: the user's screen exactly" % (preset, where),
                   lambda r, c: user_screen_back(r, 0), seconds=8)
    t.close()

    modes_file = os.path.join(scratch, 'modes')
    for sig, status in ((signal.SIGTERM, 143), (signal.SIGHUP, 129), (signal.SIGUSR1, 138)):
        t, before = start(sig.name, SIGNAL_SHELL)
        os.kill(int(open(os.path.join(scratch, 'pid')).read()), sig)
        if editor:
            expected = shows(before, 'EDIT', 'EXIT %d' % status)
        else:
            expected = lambda r, c, status=status: user_screen_back(r, status)
        checks.see(t, "%s: %s in %s: the user's screen exactly" % (preset, sig.name, where),
                   expected)
        deadline = time.time() + 5
        while time.time() < deadline and not (os.path.exists(modes_file) and
                                              os.path.getsize(modes_file)):
            time.sleep(0.02)
        modes = open(modes_file).read().split() if os.path.exists(modes_file) else []
        checks.expect('%s: %s: the terminal modes given back' % (preset, sig.name),
                      all(f in modes for f in ('icanon', 'echo', 'isig')), [' '.join(modes)])
        if os.path.exists(modes_file):
            os.remove(modes_file)
        t.close()


# ---- windows of other sizes -----------------------------------------------

def window_cases(scratch, checks):
    shell = "./%s 2> notice; echo \"EXIT $?\""
    t = Tarn(scratch, 'TARNPC', 'small-pc', shell, columns=60, rows=20)
    t.ready()
    t.command('ERASE')
    t.wait(lambda r, c: c == (0, 0))
    line = 'PRINT "' + '0123456789' * 7 + '"'
    t.command(line)
    checks.see(t, 'pc at 60 x 20: the top left part of the screen, cut at the edge',
               lambda r, c: r[1:3] == [line[:60], ('0123456789' * 7)[:60]] and
               all(len(row) <= 60 for row in r))
    notice = open(os.path.join(scratch, 'notice')).read()
    checks.expect('pc at 60 x 20: one notice on standard error',
                  notice == 'TARN%s: the window (60 x 20) is smaller than the PC screen '
                  '(80 x 25): only its top left part is shown\n' % DIGITS[0], [notice])
    t.tmux('resize-window', '-t', SESSION, '-x', '80', '-y', '25')
    t.rows = 25
    checks.see(t, 'pc resized to 80 x 25: the whole screen drawn again',
               lambda r, c: r[1:3] == [line, '0123456789' * 7] and not any(r[3:]))
    t.command('BYE')
    t.wait(lambda r, c: any('EXIT' in row for row in r))
    notice = open(os.path.join(scratch, 'notice')).read()
    checks.expect('pc: the notice was given once', notice.count('smaller') == 1, [notice])
    t.close()

    t = Tarn(scratch, 'TARNA', 'small-ansi', './%s', columns=60, rows=20)
    t.ready()
    t.load(NUMBERED)
    t.command('EDIT')
    checks.see(t, 'ansi at 60 x 20: the editor shows 20 rows, exactly',
               lambda r, c: r == [row_of(n) for n in range(10, 201, 10)] and c == (0, 0))
    t.keys('Down', 'Down', 'Right')
    t.typed('X')
    t.tmux('resize-window', '-t', SESSION, '-x', '80', '-y', '25')
    t.rows = 25
    checks.see(t, 'ansi resized to 80 x 25: the page drawn again at 25 rows, the change kept',
               lambda r, c: r == [row_of(n) for n in range(10, 251, 10)][:2] + ['3X PRINT "LINE 30"'] +
               [row_of(n) for n in range(40, 251, 10)] and c == (2, 2))
    t.tmux('resize-window', '-t', SESSION, '-x', '60', '-y', '20')
    t.rows = 20
    checks.see(t, 'ansi resized to 60 x 20 again: 20 rows',
               lambda r, c: r[0] == row_of(10) and r[19] == row_of(200) and c == (2, 2))
    t.close()


DIGITS = []


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--tarn', required=True)
    parser.add_argument('--config', required=True)
    args = parser.parse_args()
    if shutil.which('tmux') is None:
        print('tmux is not installed')
        return 1
    scratch = tempfile.mkdtemp(prefix='tarn-terminal-')
    version = subprocess.run([args.tarn, '--version'], capture_output=True, text=True).stdout
    DIGITS.append('12' if '12-digit' in version else '8')
    for preset, exe in (('ansi', 'TARNA'), ('pc', 'TARNPC')):
        shutil.copy(args.tarn, os.path.join(scratch, exe))
        subprocess.run([args.config, '--preset', preset, os.path.join(scratch, exe)], check=True,
                       capture_output=True)
    checks = Checks()
    try:
        for exe, preset, keys in (('TARNA', 'ansi', editor_keys_ansi),
                                  ('TARNPC', 'pc', editor_keys_pc)):
            t = Tarn(scratch, exe, 'keys-' + preset)
            try:
                keys(t, checks)
                history_cases(t, checks, preset)
            finally:
                t.close()
            t = Tarn(scratch, exe, 'plain-' + preset, './%s --no-history')
            try:
                sequence_cases(t, checks, preset)
            finally:
                t.close()
        leave_cases(scratch, 'TARNPC', 'pc', False, checks)
        leave_cases(scratch, 'TARNA', 'ansi', True, checks)
        window_cases(scratch, checks)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    print('%d passed, %d failed' % (checks.passed, checks.failed))
    return 1 if checks.failed else 0


if __name__ == '__main__':
    sys.exit(main())
