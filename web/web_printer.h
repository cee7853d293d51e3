// The printer in a browser tab: LPRINT and LLIST output goes to the page's
// printer panel, bytes 80h-FFh as their code page 437 characters.
#pragma once

#include <memory>

#include "platform/host.h"

namespace tarn::web {

std::unique_ptr<platform::PrinterDevice> OpenPagePrinter();

}  // namespace tarn::web
