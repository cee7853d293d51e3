/*
 * Queues typed keys and hands them out in order, updating the buffered-key flag after each change
 * to the queue.
 */
#include "platform/fake_devices.h"

namespace tarn::platform {

void FakeConsole::Type(std::string_view keys) {
  for (const char c : keys) keys_.push_back(static_cast<std::uint8_t>(c));
  SetBreakKeyBuffered(!keys_.empty());
}

std::string FakeConsole::TakeOutput() {
  std::string taken;
  taken.swap(output_);
  return taken;
}

int FakeConsole::PollKey(bool breakKeysOnly) {
  ++pollCalls;
  // The count includes this call: with keysHiddenForPolls = 2, two polls give -1 and the third may
  // take a key.
  if (terminationSignal != 0 || outputClosed || keys_.empty() || pollCalls <= keysHiddenForPolls)
    return -1;
  const int key = keys_.front();
  // The refused key stays at the front, so it also hides a Ctrl-C queued behind it.
  if (breakKeysOnly && !terminal && key != 0x03 && key != 0x13) return -1;
  keys_.pop_front();
  SetBreakKeyBuffered(!keys_.empty());
  return key;
}

int FakeConsole::WaitKey() {
  ++waitCalls;
  if (terminationSignal != 0 || outputClosed || keys_.empty()) return -1;
  const int key = keys_.front();
  keys_.pop_front();
  SetBreakKeyBuffered(!keys_.empty());
  return key;
}

}  // namespace tarn::platform
