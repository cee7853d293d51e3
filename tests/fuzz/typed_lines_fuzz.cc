// Fuzzes the command level: the input is typed, line after line, into a
// started interpreter (numbered lines, direct statements, RUN, ...).  The
// errors the interpreter reports and its leaving at the end of the input
// are expected outcomes; a crash, a sanitizer report, any other exception
// or an error that only the level loop's last resort caught is a fault.  A program that never ends
// is stopped after a number of keyboard polls.
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "console/terminal.h"
#include "console/video.h"
#include "files/channels.h"
#include "machine/control_stack.h"
#include "machine/raise_error.h"
#include "platform/dos_files.h"
#include "platform/fake_devices.h"
#include "program/store.h"
#include "startup/cold_start.h"
#include "startup/config_image.h"
#include "startup/driver.h"
#include "startup/shutdown.h"
#include "startup/wiring.h"

namespace {

using namespace tarn;

struct PollLimitReached {};

// A pipe-like console whose polls run out, so that endless programs end.
class BoundedConsole : public platform::FakeConsole {
 public:
  int PollKey(bool breakKeysOnly) override {
    if (++polls_ > 200000) throw PollLimitReached{};
    return FakeConsole::PollKey(breakKeysOnly);
  }
  void PacePoll() override {
    if (++polls_ > 200000) throw PollLimitReached{};
  }

 private:
  long polls_ = 0;
};

std::string ScratchFolder() {
  static std::string folder = [] {
    char pattern[] = "/tmp/tarn-lines-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    return std::string(made != nullptr ? made : "/tmp");
  }();
  return folder;
}

void PlaceMessage(machine::Interpreter& in, int n, const char* text, startup::Position& at) {
  in.SetConfigWord(machine::cfg::kMessageTable + 2 * n, at);
  for (const char* c = text; *c != 0; ++c) in.image.SetByte(at++, static_cast<std::uint8_t>(*c));
  in.image.SetByte(at++, '"');
}

void RunCase(const std::uint8_t* data, std::size_t size) {
  BoundedConsole console;
  platform::FakePrinter printer;
  platform::FakeClock clock;
  auto disk = platform::OpenHostDisk('C', {{'C', ScratchFolder()}});
  auto in = startup::MakeInterpreter({&console, &printer, &clock, disk.get()});
  console.Type(std::string(reinterpret_cast<const char*>(data), size));

  // Start-up as a plain terminal would have it, with the messages whose
  // run-time fields the interpreter writes into.
  startup::LoadConfigBlock(*in);
  in->SetConfigByte(machine::cfg::kTerminalType, 'D');
  platform::Position text = in->ConfigPosition(machine::cfg::kMessageTexts);
  PlaceMessage(*in, 46, "MISSING CHARACTER          ?", text);
  PlaceMessage(*in, 48, "DOS FAILURE,  CODE    ", text);
  PlaceMessage(*in, 52, "READY", text);
  PlaceMessage(*in, 56, "NO MEMORY$", text);
  startup::CopyProgramPrefix(*in);
  startup::SizeMemory(*in);
  in->machine.commandProcessorPath = "/nonexistent/command-processor";
  console::SetUpVideo(*in);
  startup::SetUpConsole(*in);
  files::MarkAllChannelsFree(*in);
  program::Scratch(*in);
  const long strayBefore = startup::StrayErrorCount();
  try {
    startup::RunLevels(*in, machine::Resume::Ready);
  } catch (const startup::LeaveProcess&) {
  } catch (const PollLimitReached&) {
  }
  // An error that escaped every handler below the level loop is a fault,
  // even though the loop reported it and went on.
  if (startup::StrayErrorCount() != strayBefore) std::abort();
  try {
    files::CloseAllChannels(*in);
  } catch (const machine::BasicError&) {
  }
}

struct Case {
  const std::uint8_t* data;
  std::size_t size;
};

void* RunCaseThread(void* arg) {
  const auto* c = static_cast<const Case*>(arg);
  RunCase(c->data, c->size);
  return nullptr;
}

}  // namespace

// Each case runs on a thread with a stack as large as the interpreter's
// own, since user functions may recurse as deep as memory allows.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Case c{data, size};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  pthread_attr_setstacksize(&attr, std::size_t{512} << 20);
  pthread_t thread;
  if (pthread_create(&thread, &attr, RunCaseThread, &c) == 0) {
    pthread_join(thread, nullptr);
  } else {
    RunCase(data, size);
  }
  pthread_attr_destroy(&attr);
  return 0;
}
