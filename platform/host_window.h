// The size of the host terminal's window, and word of its changes: a
// window resized (SIGWINCH) counts one change and wakes a blocking key
// read, which then answers kWindowChangedKey (key_reader.h).
#pragma once

namespace tarn::platform {

struct WindowSize {
  int rows = 0, columns = 0;  // 0 = not known (not a terminal)
};

// Installs the SIGWINCH handler (once per process).
void InstallWindowSignal();
// The window of terminal `fd`.
WindowSize QueryWindowSize(int fd);
// Counts a change, as SIGWINCH does, so that what is on the screen is
// drawn anew (async-signal-safe).
void NoteWindowChange();
// How many times the window has changed since the start.
unsigned WindowChanges();
// A descriptor that becomes readable when the window changes, for the
// blocking reads to wait on (the signal may be taken by any thread); read
// it empty with DrainWindowWake.
int WindowWakeFd();
void DrainWindowWake();

}  // namespace tarn::platform
