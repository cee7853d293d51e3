// BM1-BM8 in the browser and natively, side by side: each program runs on
// the page (headless Chromium) and on the native build, with the same loop
// counts, and the table gives the medians and the browser/native ratio.
// First, the time the page takes to show READY (median of --runs loads,
// each in a fresh browser profile, so nothing is cached).
//
//   node bench_browser.mjs --site DIR --tarn12 EXE --tarn8 EXE --config EXE
//                          [--engine jspi|asyncify] [--programs DIR] [--divide D]
//                          [--runs N] [--only BM1,BM4]
//
// The programs are the text program files of the shared benchmark kit; with
// --divide the one loop count in each is divided by D.  A run's time is from
// the RUN key to the "E" the program prints at its end.
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

import { serve } from '../serve.mjs';
import { launchBrowser } from '../tests/browser.mjs';

const { values: opts } = parseArgs({
  options: {
    site: { type: 'string' }, tarn12: { type: 'string' }, tarn8: { type: 'string' },
    config: { type: 'string' }, programs: { type: 'string', default: '../../shared/bench/tarn' },
    divide: { type: 'string', default: '1' }, engine: { type: 'string', default: 'jspi' }, runs: { type: 'string', default: '3' },
    only: { type: 'string', default: 'BM1,BM2,BM3,BM4,BM5,BM6,BM7,BM8' },
  },
});
const kCounts = { BM1: 90000000, BM2: 30000000, BM3: 15000000, BM4: 15000000, BM5: 10000000,
                  BM6: 5000000, BM7: 5000000, BM8: 10000000 };
const divide = Number(opts.divide);
const runs = Number(opts.runs);
const programs = opts.only.split(',');

function programText(name) {
  const text = readFileSync(join(opts.programs, `${name}.BAS`), 'latin1');
  const count = String(kCounts[name]);
  if (text.split(count).length !== 2) throw new Error(`${name}: the loop count ${count} is not there once`);
  return text.replace(count, String(Math.round(kCounts[name] / divide)));
}

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

function nativeTimes(exeIn, name, text) {
  const scratch = mkdtempSync(join(tmpdir(), 'tarn-bench-'));
  try {
    const exe = join(scratch, 'TARN');
    copyFileSync(exeIn, exe);
    execFileSync(opts.config, ['--preset', 'dumb', exe]);
    writeFileSync(join(scratch, `${name}.BAS`), Buffer.from(text, 'latin1'));
    const times = [];
    for (let i = 0; i < runs; ++i) {
      const t0 = process.hrtime.bigint();
      const out = execFileSync(exe, [], { cwd: scratch, input: `GET ${name}\rRUN\rBYE\r` }).toString('latin1');
      times.push(Number(process.hrtime.bigint() - t0) / 1e6);
      if (!out.includes('S\r\nE\r\n')) throw new Error(`${name}: native output ${JSON.stringify(out)}`);
    }
    return times;
  } finally {
    rmSync(scratch, { recursive: true, force: true });
  }
}

async function browserTimes(page, base, digits, name, text) {
  await page.goto(`${base}?build=${digits}&terminal=ansi&engine=${opts.engine}`);
  await page.evaluate(() => window.tarnPage.ready());
  await page.evaluate((n, bytes) => window.tarnPage.writeDriveFile(`${n}.BAS`, bytes), name,
                      Array.from(Buffer.from(text, 'latin1')));
  const times = [];
  for (let i = 0; i < runs; ++i) {
    times.push(await page.evaluate((n) => new Promise((resolve) => {
      let seen = '';
      let t0 = null;
      window.tarnPage.onOutput((bytes) => {
        seen += new TextDecoder().decode(bytes);
        if (t0 === null && seen.includes('S\r\n')) t0 = performance.now();
        if (t0 !== null && seen.includes('S\r\nE\r\n')) {
          resolve(performance.now() - t0);
          seen = 'done';
        }
      });
      window.tarnPage.typeKeys(`GET ${n}\rRUN\r`);
    }), name));
    await page.reload();
    await page.evaluate(() => window.tarnPage.ready());
  }
  return times;
}

const { server, url } = await serve(opts.site);
for (const digits of ['12', '8']) {
  const loads = [];
  for (let i = 0; i < runs; ++i) {
    const fresh = await launchBrowser();
    try {
      const page = await fresh.browser.newPage();
      await page.goto(`${url}?build=${digits}&engine=${opts.engine}`);
      loads.push(await page.evaluate(() => window.tarnPage.ready()));
    } finally {
      await fresh.close();
    }
  }
  console.log(`TARN${digits}, ${opts.engine}: READY ${median(loads).toFixed(0)} ms after the page began ` +
              `to load (median of ${runs}: ${loads.map((x) => x.toFixed(0)).join(', ')})`);
}
const { browser, close } = await launchBrowser();
const rows = [];
try {
  const page = await browser.newPage();
  for (const digits of ['12', '8']) {
    for (const name of programs) {
      const text = programText(name);
      const native = median(nativeTimes(digits === '12' ? opts.tarn12 : opts.tarn8, name, text));
      const web = median(await browserTimes(page, url, digits, name, text));
      rows.push({ digits, name, native, web });
      console.log(`TARN${digits} ${name}: native ${native.toFixed(0)} ms, browser ${web.toFixed(0)} ms, ` +
                  `ratio ${(web / native).toFixed(2)}`);
    }
  }
} finally {
  await close();
  server.close();
}
console.log(`\n| build | program | native ms | browser ms | browser/native |`);
console.log(`|---|---|---|---|---|`);
for (const r of rows) {
  console.log(`| TARN${r.digits} | ${r.name} | ${r.native.toFixed(0)} | ${r.web.toFixed(0)} | ${(r.web / r.native).toFixed(2)} |`);
}
for (const digits of ['12', '8']) {
  const mine = rows.filter((r) => r.digits === digits);
  if (!mine.length) continue;
  const geo = Math.exp(mine.reduce((s, r) => s + Math.log(r.web / r.native), 0) / mine.length);
  console.log(`TARN${digits}, ${opts.engine}: geometric mean of the ratios ${geo.toFixed(2)} ` +
              `(loop counts divided by ${divide})`);
}
