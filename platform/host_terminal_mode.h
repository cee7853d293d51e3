// The host terminal's modes and the signals that concern them.
//
// At a terminal the interpreter reads every key itself: no echo, no line
// editing, no signal keys, no flow control, so that Ctrl-C and Ctrl-S arrive
// as the bytes 03h and 13h, and output goes out exactly as sent (a line
// feed only moves down).  Whatever way the process leaves (Restore, exit,
// a fatal signal, a stop from the job control) the terminal gets its modes
// back, and its user's screen when the alternate screen was in use.  Every signal whose default
// action would end the process (SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGALRM, SIGUSR1, ...) only
// raises a flag that the key reads look at, so that the interpreter can close its files and leave
// in order; SIGPIPE and SIGXFSZ are ignored, so that a closed output or a file-size limit makes the
// write fail instead.
//
// This is the one piece of process-wide state of the interpreter: the saved
// modes and the flag must be reachable from a signal handler.
#pragma once

namespace tarn::platform {

// Installs the signal handlers (once per process; later calls do nothing).
void InstallConsoleSignalHandlers();
// Gives the terminal back as it was found: the one place for every way out,
// safe to call from a signal handler.
void RestoreTerminal();
// Saves the modes of terminal `fd` and switches it to raw mode.  Returns
// false when fd is not a terminal.
bool EnterRawMode(int fd);
// Leaves the alternate screen, then puts the saved modes back (nothing
// when raw mode is not on).
void LeaveRawMode();
// The number of the first ending signal that has arrived, 0 = none.
int TerminationSignalled();
// A descriptor that becomes readable when an ending signal arrives, for
// the blocking reads to wait on beside the input: the signal may be taken
// by any thread, so an interrupted system call cannot be relied on.
int TerminationWakeFd();

}  // namespace tarn::platform
