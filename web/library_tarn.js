// The page functions that the interpreter calls (page_bridge.h) and that
// never wait.  Each one hands over to Module.tarnHost, which the page
// (page/tarn_page.js) gives when it creates the module.  The waiting ones
// are in library_tarn_jspi.js and library_tarn_asyncify.js.
mergeInto(LibraryManager.library, {
  tarn_take_input: function (to, room) {
    var bytes = Module.tarnHost.takeInput(room);
    HEAPU8.set(bytes, to);
    return bytes.length;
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
