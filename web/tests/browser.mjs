// Headless Chromium for the browser tests and the benchmark: the machine's
// own chromium (found on PATH, never downloaded), a fresh profile each time,
// nothing fetched from the network.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { delimiter, join } from 'node:path';
import { accessSync, constants } from 'node:fs';
import puppeteer from 'puppeteer-core';

function findOnPath(names) {
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of names) {
      const candidate = join(dir, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error(`none of ${names.join(', ')} is on PATH`);
}

export async function launchBrowser() {
  const profile = mkdtempSync(join(tmpdir(), 'tarn-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${profile}`,
  ];
  // Chromium's sandbox cannot start as root; an ordinary user keeps it.
  if (process.geteuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findOnPath(['chromium', 'chromium-browser']),
    args,
    headless: true,
  });
  const close = async () => {
    await browser.close();
    rmSync(profile, { recursive: true, force: true });
  };
  return { browser, close };
}
