// One page of the site in headless Chromium, driven as a person would: keys
// typed into the terminal widget, the terminal's rows read back.
export class PageDriver {
  constructor(page, base, engine = null) {
    this.page = page;
    this.base = base;
    this.engine = engine;
    this.errors = [];
    page.on('pageerror', (e) => this.errors.push(e.message));
  }

  // Opens the page for a build and terminal; resolves to the milliseconds
  // it took to show READY.
  async open(digits, terminal = 'ansi') {
    const engine = this.engine ? `&engine=${this.engine}` : '';
    await this.page.goto(`${this.base}?build=${digits}&terminal=${terminal}${engine}`);
    return this.page.evaluate(() => window.tarnPage.ready());
  }

  async reload() {
    await this.page.reload();
    return this.page.evaluate(() => window.tarnPage.ready());
  }

  rows() {
    return this.page.evaluate(() => window.tarnPage.screenRows());
  }

  allText() {
    return this.page.evaluate(() => window.tarnPage.allText());
  }

  cursor() {
    return this.page.evaluate(() => window.tarnPage.cursor());
  }

  // Types text (CR for Enter) into the widget.
  async type(text) {
    await this.page.keyboard.type(text);
  }

  // A line and Enter.
  async command(line) {
    await this.type(line + '\r');
  }

  async press(key, modifier = null) {
    if (modifier) await this.page.keyboard.down(modifier);
    await this.page.keyboard.press(key);
    if (modifier) await this.page.keyboard.up(modifier);
  }

  // Waits until `test(rows, cursor)` holds; throws with the screen after
  // `timeoutMs`.
  async waitFor(what, test, timeoutMs = 5000) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const rows = await this.rows();
      const cursor = await this.cursor();
      if (test(rows, cursor)) return rows;
      if (Date.now() > until) {
        throw new Error(`timed out waiting for ${what}; the screen:\n${rows.join('\n')}`);
      }
      await new Promise((r) => setTimeout(r, 20));
    }
  }

  // Waits for a mark printed after everything typed so far, so that the
  // rows read next show what came before it.
  async settle() {
    this.marks = (this.marks ?? 0) + 1;
    const mark = `MARK${this.marks}`;
    await this.command(`PRINT "${mark}"`);
    await this.waitFor(mark, (rows) => rows.some((r) => r === mark));
  }

  // The rows printed after the command `line` (its last echo), up to the
  // READY that may follow.
  async output(line) {
    await this.command(line);
    await this.settle();
    const text = (await this.allText()).split('\n');
    const end = text.lastIndexOf(`PRINT "MARK${this.marks}"`);
    const start = text.lastIndexOf(line, end);
    const rows = text.slice(start + 1, end);
    if (rows.at(-1) === 'READY') rows.pop();
    return rows;
  }

  // The program as LIST shows it, its rows stripped.
  async listing(line = 'LIST') {
    return (await this.output(line)).map((r) => r.trim()).filter((r) => r !== '');
  }
}
