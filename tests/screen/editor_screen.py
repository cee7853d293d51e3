#!/usr/bin/env python3
"""Drives the full-screen program editor of a TARN running in a
pseudo-terminal (a tmux session of 80 columns and 25 rows) and checks the
screen, the cursor and, after leaving, the stored program (LIST).

On an ANSI-configured copy (terminal type "@", arrows as ESC [ A..D):
EDIT of an empty program and EDIT n; a row typed over and stored, the
variables cleared and CONT refused afterwards; a new line number copying
the line; insert mode and its end at a commit and a page change; the rows
wrapping; Ctrl-S, the arrows and the tab stops; paging with Ctrl-C and
Ctrl-R, scrolling with Ctrl-Z and Ctrl-W, the middle row; Ctrl-F with a
digit, with a search text and cancelled, and Ctrl-L; new lines with CR and
Ctrl-N, with and without room, at the foot of a full page; deleted lines; a
blanked row (message 53); a row left holding only its number; a line wider
than the screen; the terminal's F1 key; the offer to edit after an error, with the
cursor on the failing point; SIGTERM while the editor waits.  On a
PC-configured copy (terminal type "C", the host's escape sequences decoded
as PC extended keys): the arrows, PgUp and PgDn, Home and End, Ins and Del,
F1 and F9, arrows in the find prompt, ESC leaving, the offer to edit.

usage: editor_screen.py --tarn PATH --config PATH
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

SESSION = 'tarn-editor-%d' % os.getpid()
ROWS = 25

# A program of 40 lines, 10 to 400: its listed rows are '10 PRINT "LINE 10"'...
NUMBERED = ['%d PRINT "LINE %d"' % (n, n) for n in range(10, 401, 10)]


def row_of(n):
    return '%d PRINT "LINE %d"' % (n, n)


class Tarn:
    """One configured TARN in a tmux server of its own."""

    def __init__(self, scratch, exe, name, shell='./%s', columns=80, rows=ROWS):
        self.socket = '%s-%s' % (SESSION, name)
        self.marks = 0
        self.rows = rows
        self.tmux('new-session', '-d', '-s', SESSION, '-x', str(columns), '-y', str(rows),
                  'sh', '-c', ('cd %s && ' + shell + '; sleep 60') % (scratch, exe))

    def tmux(self, *args, check=True):
        return subprocess.run(['tmux', '-L', self.socket] + list(args), check=check,
                              capture_output=True, text=True)

    def close(self):
        self.tmux('kill-server', check=False)

    def screen(self):
        """The visible rows, trailing blanks removed."""
        out = self.tmux('capture-pane', '-p', '-t', SESSION).stdout.split('\n')
        return [row.rstrip() for row in out[:self.rows]]

    def cursor(self):
        y, x = self.tmux('display', '-p', '-t', SESSION, '#{cursor_y} #{cursor_x}').stdout.split()
        return int(y), int(x)

    def wait(self, predicate, seconds=5.0):
        """Polls until predicate(rows, cursor) holds; returns the last state."""
        deadline = time.time() + seconds
        while True:
            rows, cur = self.screen(), self.cursor()
            if predicate(rows, cur) or time.time() > deadline:
                return rows, cur
            time.sleep(0.02)

    def keys(self, *k):
        self.tmux('send-keys', '-t', SESSION, *k)

    def hex(self, *codes):
        """Raw bytes, for sequences that no named tmux key sends."""
        self.tmux('send-keys', '-t', SESSION, '-H', *['%02x' % c for c in codes])

    def typed(self, text):
        # tmux takes a ";" ending an argument for a command separator, so
        # semicolons go as raw bytes.
        for i, part in enumerate(text.split(';')):
            if i:
                self.hex(0x3B)
            if part:
                self.tmux('send-keys', '-t', SESSION, '-l', part)

    def command(self, line):
        self.typed(line + '\r')

    def mark(self):
        """Prints a text not seen before and waits for it: what was typed
        before has been taken.  Returns the screen."""
        self.marks += 1
        text = 'MARK%d' % self.marks
        self.command('PRINT "%s"' % text)
        return self.wait(lambda r, c: text in r)[0], text

    def ready(self):
        return self.wait(lambda r, c: any(row.startswith('READY') for row in r))

    def load(self, lines):
        """Replaces the program by `lines`, typed at the command level."""
        self.command('SCR')
        self.typed(''.join(line + '\r' for line in lines))
        self.mark()

    def edit(self, first_row):
        self.command('EDIT')
        return self.wait(lambda r, c: r[0] == first_row and c == (0, 0))

    def leave_and_list(self, listing='LIST'):
        """Ctrl-K, then the program as LIST shows it (its lines stripped)."""
        self.keys('C-k')
        self.ready()
        return self.listing(listing)

    def listing(self, listing):
        """The rows LIST prints, stripped."""
        self.command(listing)
        # LIST polls the keyboard between lines and takes what was typed
        # ahead, so nothing is typed until its lines are on the screen.
        def listed(r, c):
            starts = [i for i, row in enumerate(r) if row == listing]
            return bool(starts) and any(r[starts[-1] + 1:])
        self.wait(listed)
        rows, text = self.mark()
        starts = [i for i, row in enumerate(rows) if row == listing]
        if not starts or text not in rows[starts[-1]:]:
            return ['(no listing on the screen)'] + rows
        end = rows.index(text, starts[-1])
        return [row.strip() for row in rows[starts[-1] + 1:end - 1] if row.strip()]


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def see(self, t, name, predicate, seconds=5.0):
        """Waits until the screen and cursor satisfy predicate(rows, cursor)."""
        state = t.wait(predicate, seconds)
        self.expect(name, predicate(*state), state)

    def expect(self, name, ok, state):
        if ok:
            self.passed += 1
            print('ok', name)
            return
        self.failed += 1
        print('FAIL', name)
        rows, cur = state if isinstance(state, tuple) else (state, None)
        if cur is not None:
            print('  cursor row %d column %d' % cur)
        print('\n'.join('  |' + r for r in rows))


DASHES = '-' * 80


def at(row, column):
    return lambda r, c: c == (row, column)


def ansi_cases(t, checks):
    t.ready()
    t.command('A=5')
    t.command('EDIT')
    checks.see(t, 'EDIT of an empty program shows 10 REM',
               lambda r, c: r[0] == '10 REM' and not any(r[1:]) and c == (0, 0))

    # Typing over the row, then a vertical move, stores it; Ctrl-K leaves.
    t.typed('10 PRINT 7')
    t.keys('Down')
    t.wait(at(0, 10))
    listed = t.leave_and_list()
    checks.expect('a row typed over is stored when the cursor leaves it',
                  listed == ['10 PRINT 7'], [str(listed)])
    t.command('PRINT A')
    checks.see(t, 'the variables were cleared by the change', lambda r, c: ' 0' in r)
    t.command('RUN')
    checks.see(t, 'the stored line runs after leaving', lambda r, c: ' 7' in r)
    t.load(['10 STOP', '20 PRINT "AFTER"'])
    t.command('RUN')
    t.wait(lambda r, c: 'STOP IN LINE    10' in r)
    t.command('EDIT')
    t.wait(lambda r, c: r[0] == '10 STOP' and c == (0, 0))
    t.keys('C-k')
    t.ready()
    t.command('CONT')
    checks.see(t, 'CONT is refused after the editor', lambda r, c: "CAN'T CONTINUE ERROR" in r)

    # The wrap of the cursor rows, tab stops, Ctrl-S, the arrows, paging.
    t.load(NUMBERED)
    t.edit(row_of(10))
    t.keys('Up')
    checks.see(t, 'cursor up on row 0 goes to the last row shown',
               lambda r, c: c == (24, 0) and r[24] == row_of(250))
    t.keys('Down')
    checks.see(t, 'cursor down below the last row shown goes to row 0', at(0, 0))
    t.keys('Tab')
    checks.see(t, 'tab from column 0 stops at column 7', at(0, 7))
    t.keys('Tab')
    checks.see(t, 'the next tab stop is column 15', at(0, 15))
    t.keys('C-s')
    checks.see(t, 'Ctrl-S moves left', at(0, 14))
    t.keys('Left', 'Right', 'Right')
    checks.see(t, 'ESC [ D and ESC [ C move left and right', at(0, 15))
    t.keys('C-c')
    checks.see(t, 'Ctrl-C pages forward by 13 lines, the cursor keeping its place',
               lambda r, c: r[0] == row_of(140) and r[24] == row_of(380) and c == (0, 15))
    t.keys('C-c')
    checks.see(t, 'the page forward stops with the last line on the last row',
               lambda r, c: r[0] == row_of(160) and r[24] == row_of(400))
    t.keys('C-r')
    checks.see(t, 'Ctrl-R pages back', lambda r, c: r[0] == row_of(30) and r[24] == row_of(270))

    # Ctrl-F: a digit, a search text, Ctrl-L, no match, a cancel.
    t.keys('C-f')
    checks.see(t, 'Ctrl-F shows the prompt under a row of dashes',
               lambda r, c: r[23] == DASHES and r[24] == '' and c == (24, 0))
    t.typed('0\r')
    checks.see(t, 'Ctrl-F 0 CR shows the first line, cursor home',
               lambda r, c: r[0] == row_of(10) and r[24] == row_of(250) and c == (0, 0))
    t.keys('C-f')
    t.wait(lambda r, c: r[23] == DASHES)
    t.typed('5\r')
    checks.see(t, 'Ctrl-F 5 CR shows the program from about its middle',
               lambda r, c: r[0] in [row_of(n) for n in range(180, 240, 10)] and c == (0, 0))
    t.keys('C-f')
    t.wait(lambda r, c: r[23] == DASHES)
    t.typed('LINE 33')
    t.wait(lambda r, c: r[24] == 'LINE 33')
    t.keys('Enter')
    checks.see(t, 'a search text shows the next line holding it on row 0',
               lambda r, c: r[0] == row_of(330) and c == (0, 0))
    t.keys('C-f')
    t.wait(lambda r, c: r[23] == DASHES)
    t.typed('E 1X')
    t.keys('BSpace')
    t.wait(lambda r, c: r[24] == 'E 1')
    t.keys('Enter')
    checks.see(t, 'a search with no later match shows the first line',
               lambda r, c: r[0] == row_of(10) and r[24] == row_of(250))
    t.keys('C-l')
    checks.see(t, 'Ctrl-L finds the next line holding the text (backspace edited it)',
               lambda r, c: r[0] == row_of(100))
    t.keys('C-l')
    checks.see(t, 'Ctrl-L again goes on from there', lambda r, c: r[0] == row_of(110))
    t.keys('C-f')
    t.wait(lambda r, c: r[23] == DASHES)
    t.typed('ZZ')
    t.keys('C-k')
    checks.see(t, 'Ctrl-K cancels the find prompt: same page, cursor home',
               lambda r, c: r[0] == row_of(110) and r[23] == row_of(340) and
               r[24] == row_of(350) and c == (0, 0))
    t.keys('F1')
    checks.see(t, "the terminal's F1 (ESC O P) delivers F1, Ctrl-F 0 CR: the first line",
               lambda r, c: r[0] == row_of(10) and r[23] == row_of(240))

    # New lines: CR below with room, CR below without room.
    t.keys('Enter')
    checks.see(t, 'CR on 10 before 20 opens 11 REM below, cursor on the R',
               lambda r, c: r[1] == '11 REM' and r[2] == row_of(20) and r[24] == row_of(240) and
               c == (1, 3))
    t.typed('PRINT "NEW"')
    t.keys('Up')
    t.wait(at(0, 14))
    t.keys('Enter')
    checks.see(t, 'CR on 10 when 11 exists: messages 54 and 4 on a cleared screen',
               lambda r, c: r[1:3] == ['NO ROOM FOR A NEW LINE', 'PRESS ANY KEY'] and
               not any(r[3:]))
    t.typed('x')
    checks.see(t, 'a key after message 4 gives the ready prompt',
               lambda r, c: any(row.startswith('READY') for row in r))
    listed = t.listing('LIST 10-20')
    checks.expect('the row typed over 11 REM was stored by the move up',
                  listed == ['10 PRINT "LINE 10"', '11 PRINT "NEW"', '20 PRINT "LINE 20"'],
                  [str(listed)])

    # A new number copies the line; the editor restarts with the copy on top.
    t.edit(row_of(10))
    t.keys('Right')
    t.typed('5')
    t.keys('Down')
    checks.see(t, 'a new line number copies the line, the copy on row 0',
               lambda r, c: r[0] == '15 PRINT "LINE 10"' and r[1] == row_of(20) and c == (0, 0))

    # Insert mode inserts, and ends at the next commit; character functions.
    t.keys('Tab', 'C-s', 'C-s', 'C-s', 'C-s')  # column 3, the P of PRINT
    t.keys('C-v')
    t.typed('REM ')
    checks.see(t, 'insert mode moves the rest of the row right',
               lambda r, c: r[0] == '15 REM PRINT "LINE 10"' and c == (0, 7))
    t.keys('Down')
    t.wait(at(1, 7))
    t.typed('Q')
    checks.see(t, 'insert mode ends at the commit: typing replaces again',
               lambda r, c: r[1] == '20 PRINQ "LINE 20"' and c == (1, 8))
    t.keys('C-s', 'C-g')
    checks.see(t, 'Ctrl-G deletes the character under the cursor',
               lambda r, c: r[1] == '20 PRIN "LINE 20"' and c == (1, 7))
    t.keys('C-t')
    checks.see(t, 'Ctrl-T blanks to the end of the row and goes down',
               lambda r, c: r[1] == '20 PRIN' and c == (2, 0))
    t.keys('C-y')
    checks.see(t, 'Ctrl-Y deletes the cursor line, the rows below move up',
               lambda r, c: r[2] == row_of(40) and r[24] == row_of(260) and c == (2, 0))
    listed = t.leave_and_list('LIST 10-40')
    checks.expect('leaving with Ctrl-K: the changed program at the ready state',
                  listed == ['10 PRINT "LINE 10"', '11 PRINT "NEW"', '15 REM PRINT "LINE 10"',
                             '20 PRIN', '40 PRINT "LINE 40"'], [str(listed)])

    # A row blanked and left: message 53 ends the editor.
    t.edit(row_of(10))
    t.keys('C-t')
    checks.see(t, 'a blanked row moved off ends the editor with message 53, shown on the '
               "user's screen under the EDIT that was typed",
               lambda r, c: any(r[i:i + 4] == ['EDIT', '', 'NO LINE NUMBER - EDIT ENDED', 'READY']
                                for i in range(len(r))))
    listed = t.listing('LIST 10')
    checks.expect('the blanked line stays in the program', listed == [row_of(10)],
                  [str(listed)])

    # Ctrl-N above a first line numbered 100, then on a first line 1.
    t.load(['100 PRINT 100', '200 END'])
    t.edit('100 PRINT 100')
    t.keys('C-n')
    checks.see(t, 'Ctrl-N on a first line 100 opens 99, cursor on the R',
               lambda r, c: r[:3] == ['99 REM', '100 PRINT 100', '200 END'] and c == (0, 3))
    t.keys('C-y', 'C-y', 'C-y')
    checks.see(t, 'deleting every line leaves the line 10 REM',
               lambda r, c: r[0] == '10 REM' and not any(r[1:]) and c == (0, 3))
    t.keys('C-k')
    t.ready()
    t.load(['1 PRINT 1'])
    t.edit('1 PRINT 1')
    t.keys('C-n')
    checks.see(t, 'Ctrl-N on a first line 1: no room',
               lambda r, c: r[1:3] == ['NO ROOM FOR A NEW LINE', 'PRESS ANY KEY'])
    t.keys('Enter')
    t.ready()
    t.load(['65534 END'])
    t.edit('65534 END')
    t.keys('Enter')
    checks.see(t, 'CR on line 65534: no room (65535 is not a line number)',
               lambda r, c: r[1:3] == ['NO ROOM FOR A NEW LINE', 'PRESS ANY KEY'])
    t.keys('Enter')
    t.ready()

    # A line wider than the screen.
    wide = '10 PRINT "' + 'W' * 100 + '"'
    t.load([wide, '20 END'])
    t.edit(wide[:80])
    t.keys('Down', 'Up', 'C-q')
    t.wait(at(0, 0))
    listed = t.leave_and_list('LIST 10')
    checks.expect('a wide line left unchanged keeps its hidden part',
                  ''.join(listed) == wide, [str(listed)])
    t.edit(wide[:80])
    t.keys(*['Tab'] * 5)
    t.keys('C-t')
    t.wait(at(1, 0))
    listed = t.leave_and_list('LIST 10')
    checks.expect('a wide line cut with Ctrl-T is stored as the row shows it',
                  listed == [wide[:39]], [str(listed)])

    # The offer to edit after an error: CR opens the editor on the failing
    # line with the cursor on the failing point.
    t.load(['10 A=1', '20 PRINT A+B$', '30 END'])
    t.command('RUN')
    checks.see(t, 'a failing line is reported and the editor offered',
               lambda r, c: 'TYPE MISMATCH ERROR IN LINE    20' in r and
               'RETURN TO EDIT, OTHER KEY TO GO ON' in r)
    t.keys('Enter')
    checks.see(t, 'CR on the offer: the failing line on row 0, the cursor on the failing point',
               lambda r, c: r[:2] == ['20 PRINT A+B$', '30 END'] and not any(r[2:]) and
               c == (0, 12))
    t.keys('C-k')
    t.ready()
    failing = wide + ';1/0'
    t.load([failing, '20 END'])
    t.command('RUN')
    t.wait(lambda r, c: 'RETURN TO EDIT, OTHER KEY TO GO ON' in r)
    t.keys('Enter')
    checks.see(t, 'a failing point beyond the screen puts the cursor on the last column',
               lambda r, c: r[0] == failing[:80] and c == (0, 79))
    t.keys('C-s')
    checks.see(t, 'and cursor left from there goes to column 78', at(0, 78))
    listed = t.leave_and_list('LIST 10')
    checks.expect('and leaving at once keeps that wide line whole',
                  ''.join(listed) == failing, [str(listed)])


    # EDIT n, scrolling, the middle row, new lines in the middle and at the
    # foot of a full page, deleted lines with and without lines below.
    t.load(NUMBERED)
    t.command('EDIT 95')
    checks.see(t, 'EDIT 95 shows the program from line 100',
               lambda r, c: r[0] == row_of(100) and r[24] == row_of(340) and c == (0, 0))
    t.keys('C-v', 'C-r')
    checks.see(t, 'a page back stops at the first line', lambda r, c: r[0] == row_of(10))
    t.typed('X')
    checks.see(t, 'insert mode ends at a page change',
               lambda r, c: r[0] == 'X0 PRINT "LINE 10"' and c == (0, 1))
    t.keys('C-s')
    t.typed('1')
    t.keys('C-s')
    t.wait(lambda r, c: r[0] == row_of(10) and c == (0, 0))
    t.keys('C-z')
    checks.see(t, 'Ctrl-Z scrolls forward one line',
               lambda r, c: r[0] == row_of(20) and r[24] == row_of(260) and c == (0, 0))
    t.keys('C-w')
    checks.see(t, 'Ctrl-W scrolls back one line',
               lambda r, c: r[0] == row_of(10) and r[24] == row_of(250) and c == (0, 0))
    t.keys('C-w')
    checks.see(t, 'Ctrl-W on the first line moves up instead: row 0 to the last row',
               lambda r, c: r[0] == row_of(10) and c == (24, 0))
    t.keys('C-a')
    checks.see(t, 'Ctrl-A goes to the middle row', at(12, 0))
    t.keys('C-n')
    checks.see(t, 'Ctrl-N on 130 after 120 opens 121 above, the rows below moving down',
               lambda r, c: r[11:14] == [row_of(120), '121 REM', row_of(130)] and
               r[24] == row_of(240) and c == (12, 4))
    t.keys('C-x')
    checks.see(t, 'Ctrl-X moves down', at(13, 4))
    t.keys('C-e')
    checks.see(t, 'Ctrl-E moves up', at(12, 4))
    t.keys('C-y')
    checks.see(t, 'Ctrl-Y of the new line: the rows below move back up',
               lambda r, c: r[11:13] == [row_of(120), row_of(130)] and r[24] == row_of(250))
    t.keys('C-q', 'Up')
    t.wait(at(24, 0))
    t.keys('Enter')
    checks.see(t, 'CR on the last row of a full page scrolls the page up by one',
               lambda r, c: r[0] == row_of(20) and r[23] == row_of(250) and r[24] == '251 REM' and
               c == (24, 4))
    t.keys('C-c', 'C-c')
    checks.see(t, 'paged to the end: the last line on the last row',
               lambda r, c: r[0] == row_of(170) and r[24] == row_of(400) and c == (24, 4))
    t.keys('C-y')
    checks.see(t, 'deleting the last line at the end of the program brings a line in at the top',
               lambda r, c: r[0] == row_of(160) and r[24] == row_of(390) and c == (24, 4))
    t.keys('C-q', 'C-d', 'C-d', 'C-d', 'C-t')
    checks.see(t, 'a row left holding only its number deletes its line',
               lambda r, c: r[0] == row_of(170) and c == (0, 0))
    listed = t.leave_and_list('LIST 150-180')
    checks.expect('and the program keeps no line without text there',
                  listed == [row_of(150), row_of(170), row_of(180)], [str(listed)])


def pc_cases(t, checks):
    t.ready()
    t.load(NUMBERED)
    t.edit(row_of(10))
    t.keys('Up')
    checks.see(t, 'PC: Up on row 0 goes to the last row shown', at(24, 0))
    t.keys('PageUp')
    checks.see(t, 'PC: PgUp pages forward',
               lambda r, c: r[0] == row_of(140) and r[24] == row_of(380) and c == (24, 0))
    t.keys('PageDown')
    checks.see(t, 'PC: PgDn pages back', lambda r, c: r[0] == row_of(10) and c == (24, 0))
    t.keys('C-c')
    checks.see(t, 'PC: Ctrl-C pages forward too', lambda r, c: r[0] == row_of(140))
    t.keys('Home')
    checks.see(t, 'PC: Home goes to row 0', at(0, 0))
    t.keys('Down', 'Down', 'Right', 'Right', 'Right')
    checks.see(t, 'PC: Down and Right', at(2, 3))
    t.keys('End')
    checks.see(t, 'PC: End goes to the start of the row', at(2, 0))
    t.keys('F9')
    checks.see(t, 'PC: F9 goes nine tenths of the way',
               lambda r, c: r[0] == row_of(370) and c == (0, 0))
    t.keys('F1')
    checks.see(t, 'PC: F1 goes to the first line',
               lambda r, c: r[0] == row_of(10) and c == (0, 0))
    t.keys('Right', 'Right', 'Right', 'Insert')
    t.typed('REM ')
    checks.see(t, 'PC: Ins switches insert mode on',
               lambda r, c: r[0] == '10 REM PRINT "LINE 10"' and c == (0, 7))
    t.keys('Delete', 'Delete')
    checks.see(t, 'PC: Del deletes under the cursor',
               lambda r, c: r[0] == '10 REM INT "LINE 10"' and c == (0, 7))
    t.keys('C-f')
    t.wait(lambda r, c: r[23] == DASHES and c == (24, 0))
    t.keys('Left')
    t.typed('E 3')
    t.keys('Right')
    t.typed('0')
    checks.see(t, 'PC: arrows in the find prompt type nothing',
               lambda r, c: r[24] == 'E 30' and c == (24, 4))
    t.keys('Enter')
    checks.see(t, 'PC: the search finds the next line holding the text',
               lambda r, c: r[0] == row_of(30) and c == (0, 0))
    t.keys('Escape')
    t.ready()
    listed = t.listing('LIST 10')
    checks.expect('PC: ESC leaves, the committed row stored',
                  listed == ['10 REM INT "LINE 10"'], [str(listed)])
    t.load(['10 A=2', '20 PRINT A/0', '30 END'])
    t.command('RUN')
    t.wait(lambda r, c: 'RETURN TO EDIT, OTHER KEY TO GO ON' in r)
    t.keys('Enter')
    checks.see(t, 'PC: CR on the offer opens the editor at the failing point',
               lambda r, c: r[:2] == ['20 PRINT A/0', '30 END'] and c == (0, 11))


def wide_case(scratch, checks):
    """A screen wider than the search text: typing in the find prompt stops
    at the 84 characters the search holds."""
    t = Tarn(scratch, 'TARNW', 'wide', columns=132)
    try:
        t.ready()
        t.load(['10 PRINT "%s"' % ('A' * 100)])
        t.edit('10 PRINT "%s"' % ('A' * 100))
        t.keys('C-f')
        t.wait(lambda r, c: r[23] == '-' * 132)
        t.typed('A' * 120)
        checks.see(t, 'a 132-column find prompt takes 84 characters',
                   lambda r, c: r[24] == 'A' * 84)
        t.keys('Enter')
        checks.see(t, 'the 84-character search finds the line',
                   lambda r, c: r[0] == '10 PRINT "%s"' % ('A' * 100))
    finally:
        t.close()


def signal_case(scratch, checks):
    """SIGTERM while the editor waits for a key: TARN leaves in order, with
    that signal's status, and gives the terminal its modes back."""
    shell = '{ ./%s < /dev/tty & echo $! > pid; wait $!; echo $? > status; stty -a > modes; }'
    t = Tarn(scratch, 'TARNA', 'signal', shell)
    try:
        t.ready()
        t.command('EDIT')
        t.wait(lambda r, c: r[0] == '10 REM' and c == (0, 0))
        os.kill(int(open(os.path.join(scratch, 'pid')).read()), signal.SIGTERM)
        modes = os.path.join(scratch, 'modes')
        deadline = time.time() + 5
        while time.time() < deadline and not (os.path.exists(modes) and os.path.getsize(modes)):
            time.sleep(0.02)
        status_file = os.path.join(scratch, 'status')
        status = open(status_file).read().strip() if os.path.exists(status_file) else ''

        text = open(modes).read() if os.path.exists(modes) else ''
        checks.expect('SIGTERM in the editor: status 143 and the modes given back',
                      status == '143' and all(f in text.split() for f in ('icanon', 'echo')),
                      ['status ' + status, text.strip()])
    finally:
        t.close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--tarn', required=True)
    parser.add_argument('--config', required=True)
    args = parser.parse_args()
    if shutil.which('tmux') is None:
        print('tmux is not installed')
        return 1
    scratch = tempfile.mkdtemp(prefix='tarn-editor-')
    for preset, exe in (('ansi', 'TARNA'), ('pc', 'TARNPC')):
        shutil.copy(args.tarn, os.path.join(scratch, exe))
        subprocess.run([args.config, '--preset', preset, os.path.join(scratch, exe)], check=True,
                       capture_output=True)
    shutil.copy(args.tarn, os.path.join(scratch, 'TARNW'))
    subprocess.run([args.config, '--preset', 'ansi', '--set', 'screenColumns=132',
                    os.path.join(scratch, 'TARNW')], check=True, capture_output=True)
    checks = Checks()
    sessions = []
    try:
        for exe, cases in (('TARNA', ansi_cases), ('TARNPC', pc_cases)):
            sessions.append(Tarn(scratch, exe, exe))
            cases(sessions[-1], checks)
            sessions[-1].close()
        signal_case(scratch, checks)
        wide_case(scratch, checks)
    finally:
        for s in sessions:
            s.close()
        shutil.rmtree(scratch, ignore_errors=True)
    print('%d passed, %d failed' % (checks.passed, checks.failed))
    return 1 if checks.failed else 0


if __name__ == '__main__':
    sys.exit(main())
