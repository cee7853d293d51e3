// One fuzz case for the file layer: arbitrary bytes as a program file
// loaded by GET, APPEND, XEQ or CHAIN (then listed and scanned for its
// functions), or as a data file read by READ # sequentially or by record.
// Errors the interpreter raises are expected outcomes; anything else (a
// crash, a sanitizer report, an exception of another kind) is a fault.
//
//   byte 0   bit 0: 0 load a program file, 1 read a data file
//            load: bits 1-2 the mode (GET, APPEND, XEQ, CHAIN)
//            read: bit 1 random access
//   byte 1   read: record length - 3; the record numbers' step
//   rest     the file
//
// Used by files_fuzz.cc (libFuzzer) and by the unit test that replays the
// cases kept in tests/fuzz/files_cases/.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "exec/run_loop.h"
#include "exec/user_functions.h"
#include "expr/variables.h"
#include "files/channels.h"
#include "files/program_files.h"
#include "machine/control_stack.h"
#include "machine/control_transfer.h"
#include "machine/interpreter.h"
#include "machine/raise_error.h"
#include "machine/text.h"
#include "platform/dos_files.h"
#include "platform/fake_devices.h"
#include "program/lister.h"
#include "program/store.h"
#include "program/tokenizer.h"
#include "startup/wiring.h"

namespace tarn::files::fuzzing {

class FilesFuzzMachine {
 public:
  FilesFuzzMachine() {
    char pattern[] = "/tmp/tarn-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    folder_ = made != nullptr ? made : "/tmp";
    disk_ = platform::OpenHostDisk('C', {{'C', folder_}});
    in_ = startup::MakeInterpreter({&console_, &printer_, &clock_, disk_.get()});
  }
  ~FilesFuzzMachine() {
    unlink((folder_ + "/P.BAS").c_str());
    unlink((folder_ + "/D.DAT").c_str());
    rmdir(folder_.c_str());
  }

  void Run(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return;
    Reset();
    const std::uint8_t selector = data[0];
    const std::uint8_t option = data[1];
    const bool read = (selector & 1) != 0;
    WriteFile(read ? "D.DAT" : "P.BAS", data + 2, size - 2);
    if (read) {
      ReadData((selector & 2) != 0, option);
    } else {
      Load(static_cast<LoadMode>((selector >> 1) & 3));
    }
    Outcome([&] { CloseAllChannels(*in_); });
    console_.TakeOutput();
  }

 private:
  template <typename F>
  static bool Outcome(F&& f) {
    try {
      f();
      return true;
    } catch (const machine::BasicError&) {
    } catch (const machine::ControlTransfer&) {
    }
    return false;
  }

  void Reset() {
    machine::Interpreter& in = *in_;
    in.SetConfigWord(machine::cfg::kProgramStart, machine::kDeliveredProgramStart);
    in.machine.memoryTop = 0xFF00;
    MarkAllChannelsFree(in);
    program::ClearProgram(in);
    program::ClearVariables(in);
    in.exec.directMode = false;
    in.exec.statementTerminator = machine::kCarriageReturn;
  }

  void WriteFile(const char* name, const std::uint8_t* data, std::size_t size) {
    if (std::FILE* f = std::fopen((folder_ + "/" + name).c_str(), "wb")) {
      std::fwrite(data, 1, size, f);
      std::fclose(f);
    }
  }

  // Tokenises a line into LineRecord and stores it (numbered) or leaves the
  // TextPointer on it (unnumbered) in the given mode.
  void Line(const std::string& text, bool direct = false) {
    machine::Interpreter& in = *in_;
    for (std::size_t i = 0; i < text.size(); ++i) {
      in.image.SetByte(static_cast<platform::Position>(machine::kLineBuffer + i),
                       static_cast<std::uint8_t>(text[i]));
    }
    in.image.SetByte(static_cast<platform::Position>(machine::kLineBuffer + text.size()), 0x0D);
    if (program::Tokenize(in)) {
      program::InsertLine(in);
      return;
    }
    in.exec.directMode = direct;
    in.exec.statementTerminator = machine::kCarriageReturn;
    in.exec.textPointer = program::RecordText(machine::kLineRecord);
  }
  bool Statement(const std::string& text) {
    Line(text);
    return Outcome([&] { exec::ExecuteStatement(*in_); });
  }

  void Load(LoadMode mode) {
    machine::Interpreter& in = *in_;
    Outcome([&] {
      Line("10 DEF FNA(X) = X");
      Line("20 PRINT FNA(1)");
      program::ClearVariables(in);
      exec::RegisterFunctions(in);
      in.expr.comBoundary = in.expr.variableEnd;
    });
    Statement("COM A, B$(5)");
    Statement("A = 1");
    switch (mode) {
      case LoadMode::Get:
      case LoadMode::Append:
        Line(mode == LoadMode::Get ? "GET P" : "APPEND P", true);
        ++in.exec.textPointer;
        Outcome([&] { mode == LoadMode::Get ? GetCommand(in) : AppendCommand(in); });
        break;
      case LoadMode::Xeq:
        Statement("XEQ \"P\"");
        break;
      case LoadMode::Chain:
        Statement("CHAIN \"P\"");
        break;
    }
    // Whatever was loaded is walked as LIST and RUN's DEF scan walk it.
    for (platform::Position r = in.ProgramStart(); !program::IsEndMarker(in, r);
         r = program::NextRecord(in, r)) {
      Outcome([&] { program::ListLine(in, r, machine::kListBuffer); });
    }
    program::ClearVariables(in);
    Outcome([&] { exec::RegisterFunctions(in); });
  }

  void ReadData(bool random, std::uint8_t option) {
    const int length = 3 + option;
    if (!Statement(random ? "FILE #1; \"D.DAT\", 1, , " + std::to_string(length)
                          : "FILE #1; \"D.DAT\"")) {
      return;
    }
    Statement("DIM C$(40)");
    for (int k = 0; k < 64; ++k) {
      const std::string record = random ? ", " + std::to_string(1 + (k * (option | 1)) % 97) : "";
      if (!Statement("READ #1" + record + "; A$, B, C$, D(2)") && k > 8) break;
      if (EofFunction(*in_, 1) % 32 == 6 && !random) break;
    }
  }

  platform::FakeConsole console_;
  platform::FakePrinter printer_;
  platform::FakeClock clock_;
  std::string folder_;
  std::unique_ptr<platform::DiskSystem> disk_;
  std::unique_ptr<machine::Interpreter> in_;
};

inline void RunFilesFuzzCase(const std::uint8_t* data, std::size_t size) {
  static FilesFuzzMachine machine;
  machine.Run(data, size);
}

}  // namespace tarn::files::fuzzing
