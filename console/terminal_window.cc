/*
 * Measures the host's window and fits the screen to it in two steps. FitWindow stores the size and
 * the change count in the terminal state; ApplyWindowSize turns that size into rows and columns,
 * so FitWindow has to run first. WindowChanged compares the stored count with the console's
 * present one.
 */
#include "console/terminal_window.h"

#include <algorithm>
#include <string>

#include "console/pc_screen.h"

namespace tarn::console {

void FitWindow(Interpreter& in) {
  machine::TerminalState& t = in.term;
  // The count is read before the size, so a change between the two reads still shows up in
  // WindowChanged.
  t.windowChanges = in.devices.console->WindowChanges();
  const platform::WindowSize w = in.devices.console->Window();
  t.windowRows = w.rows;
  t.windowColumns = w.columns;
  if (in.TerminalType() == machine::kTerminalPc) {
    ForgetPaintedScreen(in);
    t.pcScreenDirty = true;
    const bool tooSmall = w.rows != 0 && (w.rows < t.rows || w.columns < t.columns);
    if (tooSmall && !t.windowNoticeGiven) {
      t.windowNoticeGiven = true;
      in.devices.console->Warn(
          std::string(machine::kBuildName) + ": the window (" + std::to_string(w.columns) + " x " +
          std::to_string(w.rows) + ") is smaller than the PC screen (" + std::to_string(t.columns) +
          " x " + std::to_string(t.rows) + "): only its top left part is shown\n");
    }
    return;
  }
}

void ApplyWindowSize(Interpreter& in) {
  machine::TerminalState& t = in.term;
  if (in.TerminalType() == machine::kTerminalPc || !t.cursorAddressing) return;
  // Starts from the full size each time, so a window that grows again gets its rows back: with 24
  // full rows, a window of 20 gives 20, then one of 30 gives 24.
  t.rows = t.fullRows;
  t.columns = t.fullColumns;
  if (t.windowRows != 0) {
    t.rows = static_cast<std::uint8_t>(std::min<int>(t.rows, t.windowRows));
    t.columns = static_cast<std::uint8_t>(std::min<int>(t.columns, t.windowColumns));
  }
}

bool WindowChanged(Interpreter& in) {
  return in.devices.console->WindowChanges() != in.term.windowChanges;
}

}  // namespace tarn::console
