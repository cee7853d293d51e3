// The waiting page functions where the browser suspends the module's stack
// (JSPI): each returns a promise, and the page instantiates the module with
// these imports wrapped in WebAssembly.Suspending and main in
// WebAssembly.promising (page/engines.js).
mergeInto(LibraryManager.library, {
  tarn_wait_input: function (timeoutMs) {
    return new Promise(function (resolve) {
      Module.tarnHost.waitInput(timeoutMs, resolve);
    });
  },
  tarn_sleep: function (ms) {
    return new Promise(function (resolve) {
      setTimeout(resolve, ms);
    });
  },
  tarn_yield: function () {
    return new Promise(function (resolve) {
      Module.tarnHost.nextTurn(resolve);
    });
  },
});
