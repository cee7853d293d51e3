// The hidden files a replacement is written to before it takes the place of
// the file it replaces (SAVE).
//
//   .tarn-PID-N.tmp     PID the writing process, N its count of replacements
//
// The name has no short form, so CAT and the file statements never see it.
// A process that is killed while it writes one leaves it behind; the next
// replacement in the folder removes such leftovers of processes that are
// gone.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <string>

namespace tarn::platform {

// The temporary file of replacement number `count` of process `pid`.
std::string ReplacementPath(const std::string& folder, pid_t pid, std::uint32_t count);
// The process that wrote temporary file `name` (a name in the form above),
// or 0 for a name of any other form.
pid_t ReplacementWriter(const std::string& name);
// Removes from `folder` the regular files of the form above whose process
// no longer exists.  Files of this process and of live processes stay.
void RemoveLeftoverReplacements(const std::string& folder);

}  // namespace tarn::platform
