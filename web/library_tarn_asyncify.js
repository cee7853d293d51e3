// The waiting page functions under Asyncify: the module's stack is saved,
// the page runs, and the call returns when the page calls back.
mergeInto(LibraryManager.library, {
  tarn_wait_input__deps: ['$Asyncify'],
  tarn_wait_input: function (timeoutMs) {
    Asyncify.handleSleep(function (wakeUp) {
      Module.tarnHost.waitInput(timeoutMs, wakeUp);
    });
  },
  tarn_sleep__deps: ['$Asyncify'],
  tarn_sleep: function (ms) {
    Asyncify.handleSleep(function (wakeUp) {
      setTimeout(wakeUp, ms);
    });
  },
  tarn_yield__deps: ['$Asyncify'],
  tarn_yield: function () {
    Asyncify.handleSleep(function (wakeUp) {
      Module.tarnHost.nextTurn(wakeUp);
    });
  },
});
