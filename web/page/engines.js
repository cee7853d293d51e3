// The two forms of each module (web/CMakeLists.txt): "jspi", where the
// browser suspends the module's stack itself, and "asyncify", where the
// module saves its stack on its own.  The page takes "jspi" where the
// browser has it; ?engine=asyncify asks for the other.
'use strict';

const TarnEngines = {
  // The page functions that wait (page_bridge.h).
  waiting: ['tarn_wait_input', 'tarn_sleep', 'tarn_yield'],

  hasJspi() {
    return typeof WebAssembly.Suspending === 'function' && typeof WebAssembly.promising === 'function';
  },

  choose(asked) {
    if (asked === 'asyncify' || !this.hasJspi()) return 'asyncify';
    return 'jspi';
  },

  files(digits, engine) {
    const base = engine === 'jspi' ? `tarn${digits}-jspi` : `tarn${digits}`;
    return { script: `${base}.js`, wasm: `${base}.wasm`,
             factory: `createTarn${digits}${engine === 'jspi' ? 'Jspi' : ''}` };
  },

  // What the engine adds to the module's options: under JSPI the waiting
  // imports suspend and main runs as a promise, so the module is
  // instantiated here with them wrapped.
  options(digits, engine) {
    if (engine !== 'jspi') return {};
    const { wasm } = this.files(digits, engine);
    const waiting = this.waiting;
    return {
      instantiateWasm(imports, receive) {
        for (const name of waiting) imports.env[name] = new WebAssembly.Suspending(imports.env[name]);
        const wrap = ({ instance, module }) => {
          const exports = { ...instance.exports, main: WebAssembly.promising(instance.exports.main) };
          receive({ exports }, module);
        };
        WebAssembly.instantiateStreaming(fetch(wasm), imports)
          .catch(() => fetch(wasm).then((r) => r.arrayBuffer()).then((b) => WebAssembly.instantiate(b, imports)))
          .then(wrap, (err) => console.error(`${wasm} could not be instantiated`, err));
        return {};
      },
    };
  },
};

window.TarnEngines = TarnEngines;
