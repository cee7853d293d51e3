// The console in a browser tab: the page's terminal widget, seen by the
// interpreter as DOS direct console I/O.
//
// The widget is a terminal: every key typed is a key, none is held back for
// a later read.  Bytes 80h-FFh are shown as the code page 437 characters and
// typed characters of code page 437 arrive as their bytes, as on a host
// terminal.  On a PC console the widget's escape sequences for the arrows
// and function keys arrive as PC extended keys (platform/host_keys.h).
//
// The page gets a turn at every blocking read and, while a program runs,
// at least every few hundredths of a second of the polls between its
// statements: output is drawn and typed keys (Ctrl-C, Ctrl-S) are taken.
#pragma once

#include <memory>

#include "platform/host.h"

namespace tarn::web {

std::unique_ptr<platform::ConsoleDevice> OpenPageConsole();

}  // namespace tarn::web
