// The console of the host: standard input and output, seen by the
// interpreter as DOS direct console I/O.
//
// At a terminal the keyboard is read in raw mode (see host_terminal_mode.h)
// and every waiting key is a key.  On a pipe or a file the bytes are the
// keys: CR LF counts as one line end and a LF alone arrives as CR; the
// polled checks of a running program (breakKeysOnly) take only a waiting
// Ctrl-C or Ctrl-S, so that the lines typed ahead stay for the reads.  At a
// terminal an escape sequence arrives as one key: a named key, or, when the
// interpreter runs a PC console, a PC extended key (key_reader.h).
//
// With `translateCodePage`, the streams are UTF-8 text at a terminal and on
// pipes and files alike (console_text.h): output bytes 80h-FFh go out as
// the code page 437 characters in UTF-8, and UTF-8 characters of code page
// 437 arrive as their bytes.  In a `batch` run whose output is not a
// terminal, line ends go out as LF alone.
//
// Output is buffered: it goes out when the buffer fills, before every
// blocking read, at least every few hundredths of a second while the
// keyboard is polled, and on Flush and Restore.
#pragma once

#include <memory>

#include "platform/host.h"

namespace tarn::platform {

std::unique_ptr<ConsoleDevice> OpenHostConsole(bool translateCodePage, bool batch = false);

}  // namespace tarn::platform
