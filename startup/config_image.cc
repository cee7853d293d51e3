// The configuration block inside the executable.  It is initialised data in
// the file, where CONFIG finds it by its signature and patches it; the
// signature occurs nowhere else in the file (the bytes are computed at
// compile time, so no code spells them).
#include "startup/config_image.h"

#include "startup/delivered_block.h"

namespace tarn::startup {

using machine::Interpreter;
using machine::kConfigBlockBytes;
using machine::kConfigBlockPosition;
using machine::kDeliveredProgramStart;

namespace {

static_assert(kBlockDataPosition == kConfigBlockPosition);

struct CarriedBlock {
  std::uint8_t bytes[kConfigBlockBytes];
};

consteval CarriedBlock MakeCarriedBlock() {
  CarriedBlock block{};
  ConfigBytes delivered = DeliveredConfigBlock(kDeliveredProgramStart);
  for (int i = 0; i < kConfigBlockBytes; ++i) block.bytes[i] = delivered[i];
  return block;
}

// Volatile: the bytes in the file are not the bytes compiled here once
// CONFIG has run, so the compiler must read them, never fold them.
constinit const volatile CarriedBlock kCarriedBlock = MakeCarriedBlock();

}  // namespace

void CopyCarriedConfigBlock(std::uint8_t* to) {
  for (int i = 0; i < kConfigBlockBytes; ++i) to[i] = kCarriedBlock.bytes[i];
}

void LoadConfigBlock(Interpreter& in) {
  std::uint8_t* to = in.image.At(kConfigBlockPosition);
  const std::vector<std::uint8_t>& given = in.options.configBlock;
  if (given.size() != static_cast<std::size_t>(kConfigBlockBytes)) {
    CopyCarriedConfigBlock(to);
    return;
  }
  for (int i = 0; i < kConfigBlockBytes; ++i) to[i] = given[static_cast<std::size_t>(i)];
}

}  // namespace tarn::startup
