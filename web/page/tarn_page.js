// The page: the terminal widget, the interpreter module (TARN12 or TARN8,
// with the ANSI or the PC console, as the address says: ?build=8&terminal=pc;
// ?engine=asyncify for the module form without JSPI, engines.js),
// drive C and the printer panel.  window.tarnPage gives the tests what they
// read: the terminal's text, the printer's, the time READY took to appear.
'use strict';

(() => {
  const params = new URLSearchParams(location.search);
  const digits = params.get('build') === '8' ? '8' : '12';
  const preset = params.get('terminal') === 'pc' ? 'pc' : 'ansi';
  const engine = TarnEngines.choose(params.get('engine'));

  // The PC's sixteen colours, in the ANSI order in which the PC screen is
  // repainted (ANSI yellow is the PC's brown, white its grey).
  const pcTheme = {
    background: '#000000', foreground: '#aaaaaa', cursor: '#aaaaaa',
    black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
    blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
    brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
    brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
  };

  const $ = (id) => document.getElementById(id);
  const status = (text) => { $('status').textContent = text; };

  // ---- choices: a new choice is a new session, started by the address.
  $('build').value = digits;
  $('terminal').value = preset;
  for (const id of ['build', 'terminal']) {
    $(id).addEventListener('change', () => {
      const next = new URLSearchParams({ build: $('build').value, terminal: $('terminal').value });
      if (params.has('engine')) next.set('engine', engine);
      location.search = next.toString();
    });
  }

  // ---- the terminal widget
  const term = new Terminal({
    cols: 80, rows: 25, scrollback: 1000, cursorBlink: true,
    fontFamily: 'monospace', fontSize: 16,
    theme: preset === 'pc' ? pcTheme : undefined,
  });
  term.open($('screen'));
  // Ctrl-C with text selected copies it, as a terminal window does; without
  // a selection it is the break key.
  term.attachCustomKeyEventHandler((e) => {
    if (e.type === 'keydown' && e.ctrlKey && (e.key === 'c' || e.key === 'C') && term.hasSelection()) {
      navigator.clipboard?.writeText(term.getSelection()).catch(() => {});
      term.clearSelection();
      return false;
    }
    return true;
  });
  term.focus();

  // ---- keys: what the widget delivers waits here until the interpreter
  // takes it.
  const encoder = new TextEncoder();
  let typed = [];
  let inputWaiter = null;
  let ended = false;
  term.onData((text) => {
    if (ended) {
      location.reload();
      return;
    }
    for (const b of encoder.encode(text)) typed.push(b);
    if (inputWaiter) inputWaiter();
  });

  // A turn for the page that comes back at once (a timer would be clamped
  // to several milliseconds once timers nest).
  const channel = new MessageChannel();
  let turnWaiter = null;
  channel.port1.onmessage = () => {
    const w = turnWaiter;
    turnWaiter = null;
    if (w) w();
  };

  // ---- drive C
  const drive = new TarnDrive('/C');
  const showFiles = () => {
    if (!drive.module) return;
    const list = $('files');
    list.replaceChildren();
    for (const { name, size } of drive.files()) {
      const li = document.createElement('li');
      const a = document.createElement('a');
      a.href = '#';
      a.textContent = name;
      a.title = 'Download';
      a.addEventListener('click', (e) => {
        e.preventDefault();
        download(name, new Blob([drive.read(name)], { type: 'application/octet-stream' }));
      });
      const span = document.createElement('span');
      span.textContent = `${size} bytes`;
      li.append(a, span);
      list.append(li);
    }
  };
  drive.onChange = showFiles;

  function download(name, blob) {
    const a = document.createElement('a');
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  // The drive name of an uploaded file, by the interpreter's own rules.
  function driveName(hostName) {
    const m = drive.module;
    const bytes = encoder.encode(hostName + '\0');
    const at = m._malloc(bytes.length);
    m.HEAPU8.set(bytes, at);
    const result = m._tarn_drive_name(at);
    m._free(at);
    let end = result;
    while (m.HEAPU8[end] !== 0) ++end;
    return new TextDecoder().decode(m.HEAPU8.slice(result, end));
  }

  $('upload').addEventListener('change', async (e) => {
    const refused = [];
    for (const file of e.target.files) {
      const name = driveName(file.name);
      if (!name) {
        refused.push(file.name);
        continue;
      }
      drive.write(name, new Uint8Array(await file.arrayBuffer()));
    }
    e.target.value = '';
    showFiles();
    status(refused.length ? `Not a DOS 8.3 name, not stored: ${refused.join(', ')}` : '');
    term.focus();
  });

  // ---- the printer panel
  const printDecoder = new TextDecoder();
  let printed = '';
  $('printer-download').addEventListener('click', () => {
    download('PRINTER.TXT', new Blob([printed], { type: 'text/plain' }));
  });
  $('printer-clear').addEventListener('click', () => {
    printed = '';
    $('printer').textContent = '';
  });

  // ---- what the interpreter calls (page_bridge.h)
  let readyMs = null;
  const outputListeners = [];
  const readyWaiters = [];
  const tarnHost = {
    takeInput(room) {
      const n = Math.min(room, typed.length);
      const bytes = Uint8Array.from(typed.slice(0, n));
      typed = typed.slice(n);
      return bytes;
    },
    waitInput(timeoutMs, wakeUp) {
      if (readyMs === null) {
        readyMs = performance.now();
        for (const w of readyWaiters) w(readyMs);
      }
      drive.saveIfChanged();
      if (typed.length) {
        wakeUp();
        return;
      }
      let timer = null;
      inputWaiter = () => {
        inputWaiter = null;
        if (timer !== null) clearTimeout(timer);
        wakeUp();
      };
      if (timeoutMs >= 0) timer = setTimeout(inputWaiter, timeoutMs);
    },
    nextTurn(wakeUp) {
      turnWaiter = wakeUp;
      channel.port2.postMessage(0);
    },
    output(bytes) {
      term.write(bytes);
      for (const listener of outputListeners) listener(bytes);
    },
    print(bytes) {
      const text = printDecoder.decode(bytes, { stream: true });
      printed += text;
      const panel = $('printer');
      panel.textContent += text;
      panel.scrollTop = panel.scrollHeight;
    },
    sessionEnded(exitStatus) {
      ended = true;
      drive.save();
      term.write(`\r\n[The session has ended (status ${exitStatus}). Press a key to start again.]`);
    },
  };

  // ---- the module
  status(`Loading TARN${digits}...`);
  $('engine').textContent = engine === 'jspi' ? 'JSPI' : 'Asyncify';
  const files = TarnEngines.files(digits, engine);
  const script = document.createElement('script');
  script.src = files.script;
  script.onload = () => {
    window[files.factory]({
      arguments: [preset],
      tarnHost,
      preRun: [(m) => drive.attach(m)],
      onRuntimeInitialized() { status(''); },
      printErr: (text) => console.warn(text),
      ...TarnEngines.options(digits, engine),
    }).catch((err) => status(`TARN${digits} could not start: ${err}`));
  };
  script.onerror = () => status(`${files.script} could not be loaded`);
  document.head.append(script);

  // ---- for the tests
  window.tarnPage = {
    digits, preset, engine, term,
    // The terminal's visible rows, trailing blanks removed (the PC screen
    // is painted with blanks).
    screenRows() {
      const buf = term.buffer.active;
      const rows = [];
      for (let y = 0; y < term.rows; ++y) rows.push(buf.getLine(buf.viewportY + y).translateToString(true).trimEnd());
      return rows;
    },
    // Everything in the terminal, scrolled-off lines included.
    allText() {
      const buf = term.buffer.active;
      const rows = [];
      for (let y = 0; y < buf.length; ++y) rows.push(buf.getLine(y).translateToString(true).trimEnd());
      return rows.join('\n');
    },
    cursor() {
      const buf = term.buffer.active;
      return { row: buf.cursorY, column: buf.cursorX };
    },
    printerText: () => printed,
    driveFiles: () => drive.files(),
    readDriveFile: (name) => drive.read(name),
    writeDriveFile: (name, bytes) => drive.write(name, Uint8Array.from(bytes)),
    // Keys as if typed; a listener for the bytes the interpreter prints.
    typeKeys(text) {
      for (const b of encoder.encode(text)) typed.push(b);
      if (inputWaiter) inputWaiter();
    },
    onOutput: (listener) => outputListeners.push(listener),
    driveIdle: () => drive.idle(),
    // Milliseconds from the start of the page's loading to the first wait
    // for a key (the banner and READY are then on the screen).
    ready: () => (readyMs !== null ? Promise.resolve(readyMs)
                                   : new Promise((resolve) => readyWaiters.push(resolve))),
  };
})();
