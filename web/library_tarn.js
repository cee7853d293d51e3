// The page functions that the interpreter calls (page_bridge.h).  Each one
// hands over to Module.tarnHost, which the page (page/tarn_page.js) gives
// when it creates the module.  The waiting ones save the module's stack
// (Asyncify) and resume it when the page calls back.
mergeInto(LibraryManager.library, {
  tarn_take_input: function (to, room) {
    var bytes = Module.tarnHost.takeInput(room);
    HEAPU8.set(bytes, to);
    return bytes.length;
  },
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
  tarn_output: function (bytes, count) {
    Module.tarnHost.output(HEAPU8.slice(bytes, bytes + count));
  },
  tarn_print: function (bytes, count) {
    Module.tarnHost.print(HEAPU8.slice(bytes, bytes + count));
  },
  tarn_session_ended: function (exitStatus) {
    Module.tarnHost.sessionEnded(exitStatus);
  },
});
