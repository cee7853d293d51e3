// The emulated I/O port space.  A port holds the last byte written to it by
// OUT; reading a port that was never written gives FFh, as an empty bus
// does.  The colour adapter's status port 3DAh reads as 09h (display enable
// and vertical retrace both set), so that waits on retrace end at once.
#pragma once

#include <array>
#include <cstdint>

namespace tarn::platform {

class PortSpace {
 public:
  static constexpr std::uint16_t kColourStatusPort = 0x3DA;
  static constexpr std::uint16_t kMonoStatusPort = 0x3BA;

  PortSpace() { written_.fill(0); }
  std::uint8_t In(std::uint16_t port) const {
    if (port == kColourStatusPort || port == kMonoStatusPort) return 0x09;
    return IsWritten(port) ? values_[port] : 0xFF;
  }
  void Out(std::uint16_t port, std::uint8_t value) {
    values_[port] = value;
    written_[port >> 3] = static_cast<std::uint8_t>(written_[port >> 3] | (1u << (port & 7)));
  }

 private:
  bool IsWritten(std::uint16_t port) const { return (written_[port >> 3] >> (port & 7)) & 1; }
  std::array<std::uint8_t, 65536> values_{};
  std::array<std::uint8_t, 65536 / 8> written_{};
};

}  // namespace tarn::platform
