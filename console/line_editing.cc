// The edited command line.  The line is kept in lineBuffer; the terminal
// shows it from the column where it began, wrapped at the screen's width.
// Where the terminal's cursor is, is known from what was sent:
//
//   PC console     the cursor of the screen image; the line's start is
//                  found again from it after every output, since printing
//                  on the last row scrolls the screen
//   ANSI terminal  counted: the line's start column and the index the
//                  cursor stands at; moves are relative (ESC [ n A/B/C
//                  and CR), so nothing depends on the row the line is on
//
// An ANSI terminal that has written the last column of a row waits to wrap
// until the next character; after output that ends there, CR LF puts its
// cursor where the count says it is.
#include "console/line_editing.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "console/keyboard.h"
#include "console/output.h"
#include "console/terminal.h"
#include "platform/key_reader.h"

namespace tarn::console {

namespace {

using machine::LineHistory;

constexpr std::uint8_t kCarriageReturn = 0x0D;
constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::uint8_t kBackspace = 0x08;
constexpr std::uint8_t kDelete = 0x7F;
constexpr std::uint8_t kCtrlX = 0x18;
constexpr std::uint8_t kEscape = 0x1B;
constexpr std::uint8_t kBackslash = 0x5C;
constexpr int kPcColumns = 80;  // the PC screen wraps output at 80 columns

// The keys that edit the line, by the PC scan code that names them.
constexpr std::uint8_t kUp = 0x48, kDown = 0x50, kLeft = 0x4B, kRight = 0x4D;
constexpr std::uint8_t kHome = 0x47, kEnd = 0x4F, kDeleteKey = 0x53;

class EditedLine {
 public:
  explicit EditedLine(Interpreter& in)
      : in_(in), text_(in.image.At(machine::kLineBuffer)), pc_(IsPc(in)) {
    Begin();
  }

  void Begin() {
    in_.con.inputStartColumn = in_.con.outputColumn;
    // The terminal wraps at its window's width, whatever size is configured.
    const int window = in_.term.windowColumns;
    width_ = pc_ ? kPcColumns : std::max<int>(window > 0 ? window : in_.term.columns, 1);
    start_ = in_.con.inputStartColumn % width_;
    count_ = cursor_ = shown_ = 0;
    recalled_ = -1;
    if (pc_) FindStartFromCursor();
  }

  // The next key: a byte, or a named key (kNamedKeyBase + scan code).
  int NextKey() {
    if (const std::uint8_t k = in_.con.keyLookahead; k != 0) {
      in_.con.keyLookahead = 0;
      return k;
    }
    FlushOutput(in_);
    int k = WaitForKey(in_);
    if (k == 0 && pc_) k = platform::kNamedKeyBase + WaitForKey(in_);  // a PC extended key
    if (k == platform::kNamedEscape) return kEscape;
    return k == kDelete ? kBackspace : k;
  }

  void Named(std::uint8_t scan) {
    switch (scan) {
      case kUp:
        Recall(+1);
        break;
      case kDown:
        Recall(-1);
        break;
      case kLeft:
        if (cursor_ > 0) MoveTo(cursor_ - 1);
        break;
      case kRight:
        if (cursor_ < count_) MoveTo(cursor_ + 1);
        break;
      case kHome:
        MoveTo(0);
        break;
      case kEnd:
        MoveTo(count_);
        break;
      case kDeleteKey:
        if (cursor_ < count_) Remove(cursor_);
        break;
      default:
        break;  // a key that means nothing in a line
    }
  }

  // A typed character, inserted at the cursor; ignored when the line is full.
  void Insert(std::uint8_t c) {
    if (count_ == machine::kLineBufferChars) return;
    std::memmove(text_ + cursor_ + 1, text_ + cursor_, static_cast<std::size_t>(count_ - cursor_));
    text_[cursor_] = c;
    ++count_;
    ShowFrom(cursor_, 0, cursor_ + 1);
  }

  void EraseLeft() {
    if (cursor_ == 0) return;
    MoveTo(cursor_ - 1);
    Remove(cursor_);
  }

  void MoveToEnd() { MoveTo(count_); }

  // The line as delivered: ended by CR, remembered, the column counted.
  void Finish() {
    MoveTo(count_);
    text_[count_] = kCarriageReturn;
    Remember();
    in_.con.outputColumn = static_cast<std::uint8_t>(in_.con.inputStartColumn + count_ + 1);
  }

  bool Empty() const { return count_ == 0; }

 private:
  void Remove(int at) {
    std::memmove(text_ + at, text_ + at + 1, static_cast<std::size_t>(count_ - at - 1));
    --count_;
    ShowFrom(at, 1, at);
  }

  // Sends the line from index `from` to its end, then `blanks` blanks over
  // what was there before, and puts the cursor on index `cursor`.
  void ShowFrom(int from, int blanks, int cursor) {
    MoveTo(from);
    for (int i = from; i < count_; ++i) DeviceOut(in_, text_[i]);
    for (int i = 0; i < blanks; ++i) DeviceOut(in_, ' ');
    shown_ = count_ + blanks;
    if (pc_) {
      FindStartFromCursor();
    } else if (shown_ > from && (start_ + shown_) % width_ == 0) {
      DeviceOut(in_, kCarriageReturn);
      DeviceOut(in_, kLineFeed);
    }
    cursor_ = shown_;
    MoveTo(cursor);
  }

  void MoveTo(int index) {
    if (pc_) {
      const int linear = std::max(0, pcStart_ + index);
      in_.SetConfigByte(machine::cfg::kCursorRow, static_cast<std::uint8_t>(linear / kPcColumns));
      in_.SetConfigByte(machine::cfg::kCursorColumn,
                        static_cast<std::uint8_t>(linear % kPcColumns));
      PositionCursor(in_);
    } else if (index == count_ && index > shown_ && (start_ + index) % width_ == 0) {
      // The end of a line that fills its last row: the terminal goes there
      // by writing the last character again, as it would by typing it.
      MoveTo(index - 1);
      DeviceOut(in_, text_[index - 1]);
      DeviceOut(in_, kCarriageReturn);
      DeviceOut(in_, kLineFeed);
    } else {
      const int rows = (start_ + index) / width_ - (start_ + shown_) / width_;
      if (rows != 0) Send(rows < 0 ? -rows : rows, rows < 0 ? 'A' : 'B');
      DeviceOut(in_, kCarriageReturn);
      if (const int column = (start_ + index) % width_; column > 0) Send(column, 'C');
    }
    cursor_ = shown_ = index;
  }

  // ESC [ n letter: n rows up (A) or down (B), n columns right (C).
  void Send(int n, char letter) {
    DeviceOut(in_, kEscape);
    DeviceOut(in_, '[');
    if (n >= 100) DeviceOut(in_, static_cast<std::uint8_t>('0' + n / 100));
    if (n >= 10) DeviceOut(in_, static_cast<std::uint8_t>('0' + n / 10 % 10));
    DeviceOut(in_, static_cast<std::uint8_t>('0' + n % 10));
    DeviceOut(in_, static_cast<std::uint8_t>(letter));
  }

  void FindStartFromCursor() {
    const int row = in_.ConfigByte(machine::cfg::kCursorRow);
    const int column = in_.ConfigByte(machine::cfg::kCursorColumn);
    pcStart_ = row * kPcColumns + column - shown_;
  }

  // Up (+1) shows the line before the one shown, Down (-1) the one after;
  // after the newest comes the line that was being typed.
  void Recall(int step) {
    LineHistory& h = in_.con.history;
    const int to = recalled_ + step;
    if (to < -1 || to >= h.count) return;
    if (recalled_ == -1) {
      std::memcpy(draft_.data(), text_, static_cast<std::size_t>(count_));
      draftCount_ = count_;
    }
    recalled_ = to;
    const int before = count_;
    if (to == -1) {
      count_ = draftCount_;
      std::memcpy(text_, draft_.data(), static_cast<std::size_t>(count_));
    } else {
      const int place = (h.oldest + h.count - 1 - to) % LineHistory::kPlaces;
      count_ = h.lengths[static_cast<std::size_t>(place)];
      std::memcpy(text_, h.lines[static_cast<std::size_t>(place)].data(),
                  static_cast<std::size_t>(count_));
    }
    ShowFrom(0, std::max(0, before - count_), count_);
  }

  // A line not empty and not the same as the newest is kept.
  void Remember() {
    LineHistory& h = in_.con.history;
    if (count_ == 0) return;
    if (h.count > 0) {
      const int newest = (h.oldest + h.count - 1) % LineHistory::kPlaces;
      const auto& last = h.lines[static_cast<std::size_t>(newest)];
      if (h.lengths[static_cast<std::size_t>(newest)] == count_ &&
          std::memcmp(last.data(), text_, static_cast<std::size_t>(count_)) == 0) {
        return;
      }
    }
    int place;
    if (h.count < LineHistory::kPlaces) {
      place = (h.oldest + h.count++) % LineHistory::kPlaces;
    } else {
      place = h.oldest;
      h.oldest = (h.oldest + 1) % LineHistory::kPlaces;
    }
    std::memcpy(h.lines[static_cast<std::size_t>(place)].data(), text_,
                static_cast<std::size_t>(count_));
    h.lengths[static_cast<std::size_t>(place)] = static_cast<std::uint8_t>(count_);
  }

  static bool IsPc(const Interpreter& in) { return in.TerminalType() == machine::kTerminalPc; }

  Interpreter& in_;
  std::uint8_t* text_;
  bool pc_;
  int width_ = 80;
  int start_ = 0;    // ANSI: the column of index 0
  int pcStart_ = 0;  // PC: the screen position (row * 80 + column) of index 0
  int count_ = 0, cursor_ = 0;
  int shown_ = 0;      // the index the terminal's cursor stands at
  int recalled_ = -1;  // lines back in the history; -1 = the line being typed
  std::array<std::uint8_t, machine::kLineBufferChars> draft_{};
  int draftCount_ = 0;
};

void ReadEditedLine(Interpreter& in) {
  EditedLine line(in);
  for (;;) {
    const int k = line.NextKey();
    if (platform::IsNamedKey(k)) {
      line.Named(platform::ScanCodeOf(k));
      continue;
    }
    // A break prints its backslash after the line, not inside it.
    if (k == kCtrlC) line.MoveToEnd();
    const int filtered = FilterPauseBreak(in, static_cast<std::uint8_t>(k));
    if (filtered < 0) continue;  // a Ctrl-C while the break is off
    const auto key = static_cast<std::uint8_t>(filtered);
    if (key == kCarriageReturn || key == kLineFeed) break;
    if (key == kBackspace) {
      line.EraseLeft();
    } else if (key == kCtrlX) {
      line.MoveToEnd();
      NewLine(in);
      line.Begin();
    } else if (key >= 0x20) {
      line.Insert(key);
    } else {
      in.con.lastControlKey = key;
      if (in.con.controlKeysAccepted == 0) continue;
      // First on a command line a control character acts on the terminal;
      // after text it enters the line as backslash and letter.
      if (line.Empty() && in.con.inputStartColumn == 0) {
        DeviceOut(in, key);
        continue;
      }
      line.Insert(kBackslash);
      line.Insert(static_cast<std::uint8_t>(key + 0x40));
    }
  }
  line.Finish();
}

}  // namespace

bool LineEditingApplies(const Interpreter& in) {
  if (!in.options.lineHistory || in.options.batch || in.con.autoNumbering ||
      !in.devices.console->IsTerminal()) {
    return false;
  }
  const std::uint8_t type = in.TerminalType();
  return type == machine::kTerminalPc ||
         (type == machine::kTerminalAnsi && in.term.cursorAddressing);
}

void ReadCommandLine(Interpreter& in) {
  if (LineEditingApplies(in)) {
    ReadEditedLine(in);
  } else {
    ReadLine(in);
  }
}

}  // namespace tarn::console
