// CONFIG reports every refusal with one exception type, caught in main,
// which prints it and exits with a nonzero status.
#pragma once

#include <string>

namespace tarn::config {

struct ConfigError {
  std::string message;
};

[[noreturn]] inline void Fail(std::string message) {
  throw ConfigError{std::move(message)};
}

}  // namespace tarn::config
