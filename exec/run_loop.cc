// The run loop: one statement after another, with the keyboard check, the
// TRACE mark and the error trap between them.
#include "exec/run_loop.h"

#include "console/keyboard.h"
#include "console/output.h"
#include "exec/decoded_statements.h"
#include "exec/error_report.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "program/command_loop.h"
#include "program/store.h"

namespace tarn::exec {

using platform::Position;

using machine::BasicError;
using machine::NextChar;
using machine::RaiseError;
namespace err = machine::err;
using machine::kCarriageReturn;
namespace tok = machine::tok;

namespace {

// "[n]": the number of the line that holds the statement about to run.
void PrintTraceMark(Interpreter& in) {
  const std::uint16_t n = program::RecordNumber(in, program::FindLineAt(in, in.exec.textPointer));
  char digits[5];
  int count = 0;
  std::uint16_t rest = n;
  do {
    digits[count++] = static_cast<char>('0' + rest % 10);
    rest = static_cast<std::uint16_t>(rest / 10);
  } while (rest != 0);
  console::PutChar(in, '[');
  while (count > 0) console::PutChar(in, static_cast<std::uint8_t>(digits[--count]));
  console::PutChar(in, ']');
}

// How often the run loop asks the console device for a key that it does
// not yet hold: a key already buffered (a Ctrl-C in piped input, a key at a
// terminal) marks the loop's watch word and acts at the very next
// statement; one still in the host's input waits for the next poll.
constexpr std::int32_t kStatementsPerPoll = 64;
constexpr std::int32_t kLookNow = machine::ExecState::kLookBeforeNextStatement;

// Whether a key waits for the run loop's poll to take: kept from an
// earlier read, or held by the device.
bool KeyWaiting(const Interpreter& in) {
  return in.con.keyLookahead != 0 || in.devices.console->BreakKeyBuffered();
}

// The run loop's look before a statement, when the decrement of the watch
// word made it negative: -1 when the poll is due, a count of statements
// still to run before it plus kLookNow when a look was asked for
// (kLookNow - 1 when both).  It polls the console device when the poll is
// due or a key waits, then prints the TRACE mark.  The waits (PAUSE, WAIT,
// INPUT's time limit) count their polls through KeyReady and are not
// affected.  The count goes on where it was when nothing was polled; the
// request stays while TRACE is on, and the device makes it again when a
// key is still held after the poll.  The word is set before anything that
// may not return (a break that stops the program, output to a closed
// display).
[[gnu::noinline]] void LookBeforeStatement(Interpreter& in) {
  const std::int32_t watch = in.exec.statementWatch;
  const std::int32_t left = watch < -1 ? watch - kLookNow : watch;
  const bool poll = left < 0 || KeyWaiting(in);
  in.exec.statementWatch =
      (poll ? kStatementsPerPoll - 1 : left) | (in.exec.traceOn ? kLookNow : 0);
  // A key the device takes in during the poll marks the word again.
  if (poll && console::KeyReady(in, /*breakKeysOnly=*/true)) console::CheckTypedKey(in);
  if (in.exec.traceOn) PrintTraceMark(in);
}

// How many runs of a statement may try again to decode it when a name it
// needs has not been resolved yet (its first run resolves it).
constexpr std::uint8_t kDecodeRetries = 2;

// StepToNextStatement's step when d does not hold it yet.
[[gnu::noinline]] bool StepAndRemember(Interpreter& in, machine::DecodedStatement& d,
                                       Position start) {
  const Position end = in.exec.textPointer;
  const std::uint32_t from = machine::StatementKey(end, in.exec.statementTerminator);
  if (!NextStatementStart(in)) return false;
  if (d.generation == in.caches.generation && d.start == start && d.key != 0 &&
      in.InStoredProgram(end)) {
    d.from = from;
    d.nextKey = machine::StatementKey(in.exec.textPointer, in.exec.statementTerminator);
    d.nextSlot = machine::StatementSlotIndex(in.exec.textPointer);
  }
  return true;
}

// Whether d, the cache entry of the statement that just ran, holds the step
// from where it ended (the step depends on nothing but the text from there,
// so an entry that another statement has taken over in the meantime can
// only miss).
inline bool HoldsStep(const Interpreter& in, const machine::DecodedStatement& d) {
  return d.from == machine::StatementKey(in.exec.textPointer, in.exec.statementTerminator) &&
         d.generation == in.caches.generation;
}

// The remembered step: the next statement's key, with the TextPointer and
// the statementTerminator set from it.
inline std::uint32_t TakeStep(Interpreter& in, const machine::DecodedStatement& d) {
  const std::uint32_t key = d.nextKey;
  in.exec.textPointer = machine::KeyStart(key);
  in.exec.statementTerminator = machine::KeyTerminator(key);
  return key;
}

// The run loop's NextStatementStart after the statement that started at
// `start`, which remembers the step in d, that statement's cache entry.
// False when the program has ended.
inline bool StepToNextStatement(Interpreter& in, machine::DecodedStatement& d, Position start) {
  if (HoldsStep(in, d)) {
    TakeStep(in, d);
    return true;
  }
  return StepAndRemember(in, d, start);
}

// ExecuteStatement's first step, inline in the run loop: a statement
// decoded in this generation (its key the statement's at the TextPointer)
// is run from its decoded form.
inline bool RunDecodedStatement(Interpreter& in, machine::DecodedStatement& d, std::uint32_t key) {
  if (d.key != key || d.generation != in.caches.generation || d.run == nullptr) return false;
  in.exec.variableCreated = false;
  d.run(in, d);
  return true;
}

}  // namespace

void ExecuteStatement(Interpreter& in) {
  in.exec.variableCreated = false;
  const Position p = in.exec.textPointer;
  const std::uint32_t key = machine::StatementKey(p, in.exec.statementTerminator);
  machine::DecodedStatement& d = machine::StatementSlot(in.caches.statements, p);
  if (d.key == key && d.generation == in.caches.generation) {
    if (d.run != nullptr) {
      d.run(in, d);
      return;
    }
    if (d.retries != 0) {
      DecodeStatement(in, d, static_cast<std::uint8_t>(d.retries - 1));
      if (d.run != nullptr) {
        d.run(in, d);
        return;
      }
    }
  } else if (in.InStoredProgram(p)) {
    d = {.generation = in.caches.generation,
         .key = key,
         .start = p,
         .terminator = in.exec.statementTerminator};
    DecodeStatement(in, d, kDecodeRetries);
    if (d.run != nullptr) {
      d.run(in, d);
      return;
    }
  }
  const std::uint8_t t = NextChar(in);
  if (t < machine::kFirstStatementToken) {
    // An empty statement: the error belongs to the line the CR ends.
    if (t == kCarriageReturn) --in.exec.textPointer;
    RaiseError(err::kSyntax);
  }
  if (t >= tok::kFirstCommand) RaiseError(err::kDirectCommandInProgram);
  (*in.up.statementTable)[t - machine::kFirstStatementToken](in);
}

bool StepAfterStatement(Interpreter& in, Position start) {
  if (in.exec.jumped) {
    in.exec.jumped = false;
    if (!in.exec.functionReturned) return true;
    in.exec.functionReturned = false;
  }
  return StepToNextStatement(in, machine::StatementSlot(in.caches.statements, start), start);
}

// A statement that moves the TextPointer to the next statement to run sets
// `jumped`, so the loop skips its own step to the next statement; a RETURN
// that ends a multi-line function call sets `functionReturned` (and
// `jumped`, so that the loop looks at it only after a jump), which ends
// the loop running that function's body.  Errors are caught here once per
// statement: the ControlStack level at the statement's start is kept in a
// local, since a function body run by a nested loop overwrites the shared
// copy, and the trap puts the stack back there.
void RunLoop(Interpreter& in, int functionDepth) {
  Position level = in.expr.stackPointer;
  for (;;) {
    try {
      // The statement about to run: its key and its cache entry, taken
      // from the TextPointer after a jump and from the remembered step
      // otherwise.
      std::uint32_t key = machine::StatementKey(in.exec.textPointer, in.exec.statementTerminator);
      machine::DecodedStatement* d =
          &machine::StatementSlot(in.caches.statements, machine::KeyStart(key));
      for (;;) {
        if (--in.exec.statementWatch < 0) {
          LookBeforeStatement(in);
          // What the device or the output did is not the run loop's to
          // know: the statement is the one at the TextPointer.
          key = machine::StatementKey(in.exec.textPointer, in.exec.statementTerminator);
          d = &machine::StatementSlot(in.caches.statements, machine::KeyStart(key));
        }
        level = in.expr.stackPointer;
        if (!RunDecodedStatement(in, *d, key)) ExecuteStatement(in);
        if (!in.exec.jumped && HoldsStep(in, *d)) {
          key = TakeStep(in, *d);
          d = &in.caches.statements[d->nextSlot];
          continue;
        }
        if (!in.exec.jumped) {
          if (!StepAndRemember(in, *d, machine::KeyStart(key))) program::ReturnToReady(in);
        } else {
          in.exec.jumped = false;
          if (in.exec.functionReturned) {
            in.exec.functionReturned = false;
            if (functionDepth > 0) return;
            // Outside a function body the statement ends as any other.
            if (!StepToNextStatement(in, *d, machine::KeyStart(key))) program::ReturnToReady(in);
          }
        }
        key = machine::StatementKey(in.exec.textPointer, in.exec.statementTerminator);
        d = &machine::StatementSlot(in.caches.statements, machine::KeyStart(key));
      }
    } catch (const BasicError& e) {
      in.exec.jumped = false;
      in.exec.functionReturned = false;
      NoteError(in, e.code);
      // Returns only when the trap was taken; the loop goes on at the trap line.
      HandleProgramError(in, e.code, level);
    }
  }
}

// The record of a line number, once found, is remembered until the program
// changes (see run_caches.h), so a jump costs the same in a long program
// as in a short one.
void GoToLine(Interpreter& in, std::uint16_t n) {
  machine::CachedLine& e = in.caches.LineSlot(n);
  Position record = e.record;
  if (e.generation != in.caches.generation || e.number != n) {
    record = program::FindExactLine(in, n);
    e = {in.caches.generation, n, record};
  }
  JumpToText(in, program::RecordText(record));
}

}  // namespace tarn::exec
