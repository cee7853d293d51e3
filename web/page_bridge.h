// The functions of the page that the interpreter calls (library_tarn.js).
//
// The interpreter runs on the page's own thread.  Where it would block (a
// wait for a key, a pause) or has run long enough that the page must get a
// turn (to draw the terminal, to take keys, Ctrl-C among them), it calls one
// of the waiting functions below; the module's stack is then saved, the page
// runs, and the call returns when the page resumes it.
#pragma once

#include <cstdint>

extern "C" {

// Copies up to `room` bytes that were typed (UTF-8, as the terminal widget
// delivers them) to `to`; returns how many.  Does not wait.
int tarn_take_input(std::uint8_t* to, int room);
// Waits until something is typed, or `timeoutMs` has passed (-1: no limit).
void tarn_wait_input(int timeoutMs);
// Lets the page run for `ms` milliseconds, whatever is typed meanwhile.
void tarn_sleep(int ms);
// Lets the page run for one turn and comes back as soon as it is done.
void tarn_yield(void);
// Bytes for the terminal widget (UTF-8 text and ANSI control sequences).
void tarn_output(const std::uint8_t* bytes, int count);
// Bytes for the printer panel (UTF-8 text).
void tarn_print(const std::uint8_t* bytes, int count);
// The interpreter has left (BYE) with this status.
void tarn_session_ended(int exitStatus);
}
