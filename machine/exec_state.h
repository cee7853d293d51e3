// State of statement execution.
#pragma once

#include <cstdint>

#include "platform/host.h"
#include "platform/memory.h"

namespace tarn::machine {

inline constexpr std::uint8_t kCR = 0x0D;

struct ExecState {
  platform::Position textPointer = 0;
  platform::Position dataPosition = 0;
  std::uint8_t statementTerminator = kCR;
  bool traceOn = false;
  bool directMode = true;
  bool contAllowed = false;
  // Creation undo: set when the current statement created a variable.
  bool variableCreated = false;
  platform::Position createdRecord = 0;     // start of the record last created
  platform::Position createdLink = 0;       // the link that was set to point at it
  platform::Position errorTrap = 0;         // ProgramLine record of the ERRSET line; 0 = none
  platform::Position lastErrorMessage = 0;  // message text position; 0 = none
  bool lastErrorInProgram = false;          // ReportTemplate holds the full form
  bool matActive = false;
  bool lastRunFailed = false;
  // The row and column last given to CURSOR, counted from 1 as written.
  std::uint8_t cursorTargetRow = 0;
  std::uint8_t cursorTargetColumn = 0;  // the last program run ended in an untrapped error
  int stopDepth = 0;                    // nested command loops held by STOP or a break
  // Set by a statement that moved the TextPointer to the start of the next
  // statement to run (GOTO, a taken IF branch, NEXT looping...): the run
  // loop then skips its NextStatementStart step.
  bool jumped = false;
  // User-function bodies being run by nested run loops, and the flag RETURN
  // sets when it ends the innermost call.
  int functionDepth = 0;
  bool functionReturned = false;
  // The run loop's watch word, counted down before every statement: the
  // statements the loop runs before it next polls the console device, and
  // in its top two bits (kLookBeforeNextStatement, which makes the word
  // negative after the decrement even when the count is 0) a request to
  // look before the very next statement, set by whatever makes that look
  // worth taking: the console device coming to hold a key, KeyReady keeping
  // one, TRACE ON.  A request made when nothing turns out to wait costs one
  // slow look and changes nothing (see RunLoop).
  std::int32_t statementWatch = 0;
  void LookBeforeNextStatement() { statementWatch |= kLookBeforeNextStatement; }
  // The console device's own mark, so that a key it marks asks for the look.
  static constexpr std::int32_t kLookBeforeNextStatement =
      platform::ConsoleDevice::kKeyBufferedMark;
};

}  // namespace tarn::machine
