#include "web/web_printer.h"

#include <array>
#include <vector>

#include "platform/code_page.h"
#include "web/page_bridge.h"

namespace tarn::web {

namespace {

constexpr std::uint8_t kLineFeed = 0x0A;
constexpr std::size_t kPanelChunkBytes = 4096;

// Whole lines go to the panel as they end, so that what a program prints
// shows while it runs; the rest on Flush.
class PagePrinter final : public platform::PrinterDevice {
 public:
  ~PagePrinter() override { Flush(); }

  void Write(std::uint8_t byte) override {
    if (byte < 0x80) {
      pending_.push_back(byte);
    } else {
      std::array<char, 4> utf8;
      const int n = platform::EncodeUtf8(platform::Cp437Glyph(byte), utf8.data());
      pending_.insert(pending_.end(), utf8.data(), utf8.data() + n);
    }
    if (byte == kLineFeed || pending_.size() >= kPanelChunkBytes) Flush();
  }
  void Flush() override {
    if (pending_.empty()) return;
    tarn_print(pending_.data(), static_cast<int>(pending_.size()));
    pending_.clear();
  }

 private:
  std::vector<std::uint8_t> pending_;
};

}  // namespace

std::unique_ptr<platform::PrinterDevice> OpenPagePrinter() {
  return std::make_unique<PagePrinter>();
}

}  // namespace tarn::web
