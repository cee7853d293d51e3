// The page in a real browser: headless Chromium against the site served
// from localhost, for one build (--digits 12 or 8).
//
//   the page shows the banner and READY (how soon is bench_browser.mjs's to
//     measure)
//   a program typed into the terminal runs, and prints digit for digit what
//     the native build prints for it
//   SAVE, a reload of the page, GET: the program is back from drive C
//   the full-screen editor: a row typed over and stored, the arrow keys
//   Ctrl-C breaks a running loop
//   recursion as deep as memory allows ends in errors 9 and 13
//   CALL reports that machine code cannot run
//   LPRINT reaches the printer panel
//   upload into drive C (a bad name refused), download from it, paste
//   the PC console: banner, colours, the editor with its keys
//
// usage: node browser_test.mjs --site DIR --digits 12|8 --engine jspi|asyncify
//                               --tarn NATIVE --config CONFIG
// Ends with a line "N passed, N failed"; the exit status is 1 on a failure.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

import { serve } from '../serve.mjs';
import { launchBrowser } from './browser.mjs';
import { PageDriver } from './page_driver.mjs';

const { values: opts } = parseArgs({
  options: {
    site: { type: 'string' }, digits: { type: 'string' }, engine: { type: 'string', default: 'jspi' },
    tarn: { type: 'string' }, config: { type: 'string' },
  },
});
const digits = opts.digits === '8' ? '8' : '12';

// A program whose every number shows the build's width: quotients, roots,
// logarithms, powers and products that round on the last digit.
const kProgram = [
  '10 PRINT 2/3',
  '20 PRINT SQR(2);LOG(10);EXP(1)',
  '30 PRINT SIN(1);ATN(1)*4;7^0.5',
  '40 PRINT 1E10/3;123456789*987654321;-1/7',
  '50 FOR I=1 TO 3: PRINT I/9;: NEXT I',
];
const kTwoThirds = { 12: ' .666666666667', 8: ' .66666667' }[digits];

// What the native build prints for the program's RUN, lines between RUN and
// READY, from a copy configured for a plain terminal.
function nativeRun(lines) {
  const scratch = mkdtempSync(join(tmpdir(), 'tarn-native-'));
  try {
    const exe = join(scratch, 'TARN');
    copyFileSync(opts.tarn, exe);
    execFileSync(opts.config, ['--preset', 'dumb', exe]);
    const input = [...lines, 'RUN', 'BYE'].join('\r') + '\r';
    const out = execFileSync(exe, [], { cwd: scratch, input }).toString('latin1').split('\r\n');
    const start = out.lastIndexOf('RUN');
    return out.slice(start + 1, out.indexOf('READY', start)).map((l) => l.trimEnd());
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

let passed = 0, failed = 0;
function check(name, ok, detail = '') {
  if (ok) {
    ++passed;
    console.log(`ok - ${name}`);
  } else {
    ++failed;
    console.log(`FAIL - ${name}${detail ? `\n${detail}` : ''}`);
  }
}
const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
const show = (label, v) => `  ${label}: ${JSON.stringify(v)}`;

async function loadAndRun(t) {
  const readyMs = await t.open(digits);
  const engine = await t.page.evaluate(() => window.tarnPage.engine);
  console.log(`# TARN${digits}, ${engine}: READY ${readyMs.toFixed(0)} ms after the page began to load`);
  check(`the page runs the ${opts.engine} form of the module`, engine === opts.engine, show('engine', engine));
  const rows = await t.rows();
  check('the banner names the build and READY follows', rows.some((r) => r.includes(`${digits} Digit`)) &&
        rows.some((r) => r === 'READY'), rows.join('\n'));

  for (const line of kProgram) await t.command(line);
  const browser = await t.output('RUN');
  const native = nativeRun(kProgram);
  check(`2/3 prints as ${kTwoThirds.trim()}`, browser[0] === kTwoThirds, show('row', browser[0]));
  check('the program prints digit for digit what the native build prints',
        same(browser, native) && native.length === kProgram.length,
        show('browser', browser) + '\n' + show('native', native));
}

async function saveReloadGet(t) {
  await t.command('SAVE WEBTEST');
  await t.settle();
  await t.page.evaluate(() => window.tarnPage.driveIdle());
  const files = await t.page.evaluate(() => window.tarnPage.driveFiles().map((f) => f.name));
  check('SAVE puts WEBTEST.BAS on drive C', files.includes('WEBTEST.BAS'), show('files', files));

  await t.reload();
  const empty = await t.listing();
  check('after the reload the program is gone from memory', empty.length === 0, show('LIST', empty));
  await t.command('GET WEBTEST');
  const listed = await t.listing();
  check('GET brings the saved program back from drive C', same(listed, kProgram), show('LIST', listed));
  const rerun = await t.output('RUN');
  check('and it runs as before', rerun[0] === kTwoThirds, show('RUN', rerun));
}

async function editor(t) {
  await t.command('EDIT');
  await t.waitFor('the editor', (rows, c) => rows[0] === '10 PRINT 2/3' && c.row === 0 && c.column === 0);
  // Typed over the row, stored when the cursor leaves it; Ctrl-K leaves.
  await t.type('10 PRINT 4/9');
  await t.press('ArrowDown');
  const down = await t.waitFor('the cursor on row 1', (rows, c) => c.row === 1).then(() => t.cursor());
  await t.press('ArrowLeft');
  await t.press('ArrowLeft');
  await t.press('ArrowLeft');
  await t.press('ArrowRight');
  const moved = await t.waitFor('the cursor moved', (r, c) => c.column === down.column - 2, 2000)
    .catch(() => null).then(() => t.cursor());
  check('the arrow keys move the editor cursor', moved.row === 1 && moved.column === down.column - 2,
        show('after the down arrow', down) + show('after left, left, left, right', moved));
  await t.press('k', 'Control');
  await t.waitFor('READY after the editor', (rows) => rows.includes('READY'));
  const listed = await t.listing('LIST 10');
  check('a row typed over in the editor is stored', same(listed, ['10 PRINT 4/9']), show('LIST 10', listed));
}

async function breakLoop(t) {
  await t.command('SCR');
  await t.command('10 K=K+1: GOTO 10');
  await t.command('RUN');
  await new Promise((r) => setTimeout(r, 400));
  await t.press('c', 'Control');
  const rows = await t.waitFor('the break report', (r) => r.some((x) => x.startsWith('STOP IN LINE')), 3000)
    .catch((e) => [e.message]);
  check('Ctrl-C breaks a running loop', rows.some((x) => x === 'STOP IN LINE    10'), rows.join('\n'));
  const k = await t.output('PRINT K>1000');
  check('the loop had been running', k[0] === ' 1', show('PRINT K>1000', k));
}

// Recursion as deep as memory allows ends in the interpreter's own errors
// (out of memory, or the expression too complex), never in the browser's
// stack running out: the session goes on.
async function deepRecursion(t) {
  const paren = (text, n) => '('.repeat(n) + text + ')'.repeat(n);
  await t.command('SCR');
  for (const line of ['10 DEF FNF(N)', '20 IF N=0 THEN RETURN 0', '30 RETURN 1+FNF(N-1)', '40 FNEND',
                      '50 DEF FNG(N)', '60 IF N<1 THEN RETURN 0', `70 RETURN ${paren('FNG(N-1)', 90)}`,
                      '80 FNEND']) {
    await t.command(line);
  }
  const report = /^(OUT OF MEMORY|EXPRESSION TOO COMPLEX) ERROR IN LINE +(20|30|60|70)$/;
  for (const call of ['FNF(20000)', 'FNG(5000)']) {
    await t.command(`5 PRINT ${call}`);
    await t.command('RUN');
    const seen = await t.waitFor('the error report', (r) => r.some((x) => report.test(x)), 10000)
      .then(() => true, () => false);
    await t.type('G');
    const after = await t.output('PRINT 1+1');
    check(`PRINT ${call} recursing without end: an error report, and the session goes on`,
          seen && same(after, [' 2']), (await t.allText()).split('\n').slice(-8).join('\n'));
  }
}

// A routine that natively returns 9 in BX (MOV BX,9; RETF): the browser
// build has no emulated CPU, and CALL reports that machine code cannot run.
async function machineCode(t) {
  for (const line of ['SEGMENT 12288', 'POKE 0,187', 'POKE 1,9', 'POKE 2,0', 'POKE 3,203']) await t.command(line);
  const call = await t.output('PRINT CALL(12288)');
  check('CALL reports that machine code cannot run', same(call, ['NOT AVAILABLE ERROR']), show('CALL', call));
  await t.command('SEGMENT SYST(5)');
}

async function printer(t) {
  await t.command('LPRINT "PRINTED";2/3');
  await t.settle();
  const text = await t.page.evaluate(() => window.tarnPage.printerText());
  check('LPRINT output reaches the printer panel', text.includes(`PRINTED${kTwoThirds}`), show('panel', text));
}

async function uploadDownloadPaste(t, scratch) {
  const good = join(scratch, 'hello.bas');
  writeFileSync(good, '10 PRINT "UPLOADED";1/3\r\n\x1a');
  const bad = join(scratch, 'toolongname.bas');
  writeFileSync(bad, '10 PRINT 1\r\n\x1a');
  const input = await t.page.$('#upload');
  await input.uploadFile(good, bad);
  await t.page.waitForFunction(() => window.tarnPage.driveFiles().some((f) => f.name === 'HELLO.BAS'));
  const status = await t.page.$eval('#status', (e) => e.textContent);
  check('an upload without a DOS 8.3 name is refused', status.includes('toolongname.bas'), show('status', status));
  await t.page.focus('.xterm-helper-textarea');
  await t.command('GET HELLO');
  const run = await t.output('RUN');
  check('an uploaded .BAS file is stored under its 8.3 name and runs', run[0]?.startsWith('UPLOADED .333'),
        show('RUN', run));

  // The file's link gives its bytes as a download.
  const downloads = join(scratch, 'downloads');
  const cdp = await t.page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: downloads });
  await t.command('SAVE HELLO2');
  await t.settle();
  await t.page.evaluate(() => window.tarnPage.driveIdle());
  const wanted = await t.page.evaluate(() => Array.from(window.tarnPage.readDriveFile('HELLO2.BAS')));
  await t.page.evaluate(() => {
    for (const a of document.querySelectorAll('#files a')) if (a.textContent === 'HELLO2.BAS') a.click();
  });
  let got = null;
  for (let i = 0; i < 100 && got === null; ++i) {
    await new Promise((r) => setTimeout(r, 50));
    try {
      got = Array.from(readFileSync(join(downloads, 'HELLO2.BAS')));
    } catch {}
  }
  check('a file of drive C downloads byte for byte', got !== null && same(got, wanted),
        show('bytes', got?.length) + show(' of', wanted.length));

  // Text pasted into the terminal arrives as typed lines.
  await t.command('SCR');
  await t.page.evaluate(() => window.tarnPage.term.paste('10 PRINT "PASTED"\n20 PRINT 5/7\n'));
  const pasted = await t.output('RUN');
  check('program text pasted into the terminal is stored line by line',
        pasted[0] === 'PASTED' && pasted.length === 2, show('RUN', pasted));

  // Ctrl-C with text selected copies it and is no break key.
  await t.page.browserContext().overridePermissions(new URL(t.base).origin,
                                                    ['clipboard-read', 'clipboard-sanitized-write']);
  const before = await t.allText();
  await t.page.evaluate(() => {
    const { term } = window.tarnPage;
    const rows = window.tarnPage.allText().split('\n');
    term.selectLines(rows.lastIndexOf('PASTED'), rows.lastIndexOf('PASTED'));
  });
  await t.press('c', 'Control');
  await new Promise((r) => setTimeout(r, 200));
  const copied = await t.page.evaluate(() => navigator.clipboard.readText()).catch((e) => `(${e.message})`);
  const after = await t.allText();
  check('Ctrl-C with a selection copies it to the clipboard, and types nothing',
        copied.trim() === 'PASTED' && after === before, show('clipboard', copied) + show('typed', after.slice(before.length)));
}

async function pcConsole(t) {
  await t.open(digits, 'pc');
  const rows = await t.waitFor('READY on the PC console', (r) => r.includes('READY'));
  check('the PC console preset: its banner and READY', rows.some((r) => r.includes('PC console')), rows.join('\n'));
  // The PC screen is drawn in its own colours: light grey on black.
  const colour = await t.page.evaluate(() => {
    const buf = window.tarnPage.term.buffer.active;
    const y = window.tarnPage.screenRows().indexOf('READY');
    const cell = buf.getLine(buf.viewportY + y).getCell(0);
    return { fg: cell.getFgColor(), bg: cell.getBgColor(), palette: cell.isFgPalette(),
             theme: window.tarnPage.term.options.theme?.white };
  });
  check('the PC screen is painted with the PC palette', colour.palette && colour.fg === 7 && colour.bg === 0 &&
        colour.theme === '#aaaaaa', show('cell', colour));
  await t.command('10 PRINT 2/3');
  await t.command('20 PRINT "TWO"');
  const run = await t.output('RUN');
  check('a program runs on the PC console', run[0] === kTwoThirds, show('RUN', run));
  await t.command('EDIT');
  await t.waitFor('the PC editor', (r, c) => r[0] === '10 PRINT 2/3' && c.row === 0);
  const at = (row, column) => (r, c) => c.row === row && c.column === column;
  await t.press('ArrowDown');
  for (let i = 0; i < 3; ++i) await t.press('ArrowRight');
  const arrows = await t.waitFor('the cursor at row 1, column 3', at(1, 3), 2000).then(() => true, () => false);
  await t.press('End');
  const end = await t.waitFor('the cursor at the start of row 1', at(1, 0), 2000).then(() => true, () => false);
  check('the arrows arrive as PC keys in the editor', arrows, show('cursor', await t.cursor()));
  check('End arrives as the PC key: the start of the row', end, show('cursor', await t.cursor()));
  await t.press('Escape');
  const left = await t.waitFor('READY after ESC', (r) => r.includes('READY'), 3000).then(() => true, () => false);
  check('ESC leaves the PC editor', left);
}

const scratch = mkdtempSync(join(tmpdir(), 'tarn-browser-test-'));
const { server, url } = await serve(opts.site);
const { browser, close } = await launchBrowser();
try {
  const t = new PageDriver(await browser.newPage(), url, opts.engine);
  const steps = [loadAndRun, saveReloadGet, editor, breakLoop, deepRecursion, machineCode, printer,
                 uploadDownloadPaste, pcConsole];
  for (const step of steps) {
    try {
      await step(t, scratch);
    } catch (e) {
      check(`${step.name} ran to its end`, false, e.stack);
    }
  }
  check('no script error on the page', t.errors.length === 0, t.errors.join('\n'));
} finally {
  await close();
  server.close();
  rmSync(scratch, { recursive: true, force: true });
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
