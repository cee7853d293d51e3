// The host terminal's alternate screen: a full-screen display (the PC
// screen, the program editor) is drawn there, and leaving it gives the
// user's screen back as it was, with its cursor.  Leaving is safe to call
// from a signal handler, so that every way out of the process can do it
// (host_terminal_mode.cc's restore does).
#pragma once

namespace tarn::platform {

// Switches terminal `fd` to its alternate screen (nothing when fd is not a
// terminal or the switch is already made).
void EnterAlternateScreen(int fd);
// Normal attributes, the cursor shown, and back to the user's screen;
// nothing when the alternate screen is not on.  Async-signal-safe.
void LeaveAlternateScreen();
bool AlternateScreenOn();
// A stop from the job control gives the shell the user's screen; on
// continuing, the alternate screen is taken again (answering whether it
// was), to be drawn anew.  Both async-signal-safe.
void SuspendAlternateScreen();
bool ResumeAlternateScreen();

}  // namespace tarn::platform
