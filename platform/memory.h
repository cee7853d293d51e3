// The emulated real-mode address space: 1 MiB of bytes addressed as
// segment:offset, with the interpreter's 64 KiB data segment inside it.
//
//   linear address     contents
//   00000h..003FFh     the interrupt vector table: vector n at 0:4n, first
//                      F000:4n, the BIOS entry of interrupt n
//   00400h..004FFh     BIOS data area (video mode 0449h, CRT base port 0463h,
//                      mode-control byte 0465h)
//   0FF00h..0FFFFh     the program segment prefix of the process (segment 0FF0h)
//   10000h..1FFFFh     the data segment (segment kDataSegment)
//   B0000h / B8000h    monochrome and colour video memory
//   F0000h..F03FFh     the BIOS entries: at F000:4n the bytes CD n CF, INT n
//                      and IRET, so a routine that chains from its own
//                      handler to the vector it replaced reaches the service
//   F0400h             the return address of CALL: an INT FFh never run
//
// Everything the interpreter keeps in its data segment (the configuration
// block, the program text, the variables, the control stack, the channel
// records) is bytes of this image, reached through DataImage.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

namespace tarn::platform {

// A position in the data segment (an offset from its start).  Every 16-bit
// value is a valid position, so no access through DataImage can leave the
// segment.
using Position = std::uint16_t;

inline constexpr std::uint32_t kAddressSpaceBytes = 1u << 20;
inline constexpr std::uint32_t kSegmentBytes = 1u << 16;
inline constexpr std::uint16_t kDataSegment = 0x1000;
inline constexpr std::uint16_t kPrefixSegment = 0x0FF0;
inline constexpr std::uint16_t kBiosDataSegment = 0x0040;
inline constexpr std::uint16_t kColourVideoSegment = 0xB800;
inline constexpr std::uint16_t kMonoVideoSegment = 0xB000;
inline constexpr std::uint16_t kBiosSegment = 0xF000;
inline constexpr std::uint16_t kCallReturnOffset = 0x0400;

// The BIOS entry of interrupt n (offset in kBiosSegment).
constexpr std::uint16_t BiosEntry(std::uint8_t n) {
  return static_cast<std::uint16_t>(4 * n);
}

class RealModeMemory {
 public:
  RealModeMemory() : bytes_(std::make_unique<Bytes>()) {
    bytes_->fill(0);
    for (int n = 0; n < 256; ++n) {
      const auto vector = static_cast<std::uint16_t>(4 * n);
      const std::uint16_t entry = BiosEntry(static_cast<std::uint8_t>(n));
      WriteWord(0, vector, entry);
      WriteWord(0, static_cast<std::uint16_t>(vector + 2), kBiosSegment);
      Write(kBiosSegment, entry, 0xCD);
      Write(kBiosSegment, static_cast<std::uint16_t>(entry + 1), static_cast<std::uint8_t>(n));
      Write(kBiosSegment, static_cast<std::uint16_t>(entry + 2), 0xCF);
    }
    Write(kBiosSegment, kCallReturnOffset, 0xCD);
    Write(kBiosSegment, kCallReturnOffset + 1, 0xFF);
  }

  static constexpr std::uint32_t Linear(std::uint16_t segment, std::uint16_t offset) {
    return ((static_cast<std::uint32_t>(segment) << 4) + offset) & (kAddressSpaceBytes - 1);
  }
  std::uint8_t Read(std::uint16_t segment, std::uint16_t offset) const {
    return (*bytes_)[Linear(segment, offset)];
  }
  void Write(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
    (*bytes_)[Linear(segment, offset)] = value;
  }
  std::uint16_t ReadWord(std::uint16_t segment, std::uint16_t offset) const {
    return static_cast<std::uint16_t>(Read(segment, offset) |
                                      Read(segment, static_cast<std::uint16_t>(offset + 1)) << 8);
  }
  void WriteWord(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
    Write(segment, offset, static_cast<std::uint8_t>(value));
    Write(segment, static_cast<std::uint16_t>(offset + 1), static_cast<std::uint8_t>(value >> 8));
  }
  // The byte at a linear address, masked to 20 bits as on the 8086.
  std::uint8_t& AtLinear(std::uint32_t linear) {
    return (*bytes_)[linear & (kAddressSpaceBytes - 1)];
  }
  std::uint8_t* SegmentBase(std::uint16_t segment) { return bytes_->data() + Linear(segment, 0); }

 private:
  // Aligned to a cache line, so that the data segment (at a multiple of 64
  // in the space) starts on one too: the 6- and 8-byte slots of the
  // ControlStack, at positions that are multiples of their size from the
  // top of the segment, then never straddle two lines.
  struct alignas(64) Bytes : std::array<std::uint8_t, kAddressSpaceBytes> {};
  std::unique_ptr<Bytes> bytes_;
};

// The 64 KiB data segment.  Multi-byte values are little-endian.  A segment
// at 1000h never reaches the end of the 1 MiB space, so the whole segment is
// contiguous and a span starting at p holds 65536 - p bytes.
class DataImage {
 public:
  explicit DataImage(RealModeMemory& memory) : base_(memory.SegmentBase(kDataSegment)) {}

  std::uint8_t Byte(Position p) const { return base_[p]; }
  void SetByte(Position p, std::uint8_t v) { base_[p] = v; }
  std::uint16_t Word(Position p) const {
    return static_cast<std::uint16_t>(base_[p] | (base_[static_cast<Position>(p + 1)] << 8));
  }
  void SetWord(Position p, std::uint16_t v) {
    base_[p] = static_cast<std::uint8_t>(v);
    base_[static_cast<Position>(p + 1)] = static_cast<std::uint8_t>(v >> 8);
  }
  // Direct access to the bytes from p on; valid for BytesFrom(p) bytes.
  std::uint8_t* At(Position p) { return base_ + p; }
  const std::uint8_t* At(Position p) const { return base_ + p; }
  static constexpr std::uint32_t BytesFrom(Position p) { return kSegmentBytes - p; }

  // Overlap-safe move of n bytes; the caller keeps both ranges in the segment.
  void Move(Position to, Position from, std::uint32_t n) {
    if (n > BytesFrom(to)) n = BytesFrom(to);
    if (n > BytesFrom(from)) n = BytesFrom(from);
    std::memmove(base_ + to, base_ + from, n);
  }
  void Fill(Position p, std::uint32_t n, std::uint8_t v) {
    if (n > BytesFrom(p)) n = BytesFrom(p);
    std::memset(base_ + p, v, n);
  }

 private:
  std::uint8_t* base_;
};

}  // namespace tarn::platform
