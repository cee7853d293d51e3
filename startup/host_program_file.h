// The program files the host command line names, looked at before the
// interpreter starts: the program of a batch run and the file of --list.
#pragma once

#include <string>

#include "machine/host_options.h"

namespace tarn::startup {

using machine::HostOptions;

// Why the program named on the command line cannot be read from its drive
// (no such file, not a regular file, not readable, a drive not mapped);
// empty when it can.
std::string CheckCommandLineProgram(const HostOptions& options);

// The name --list loads: the file is copied into a folder of its own under
// this name, whatever its own name is, and that folder is the current drive.
inline constexpr const char* kListingName = "LISTING.BAS";

// Reads options.listFile and copies it to a new private folder, which
// becomes the current drive (its path in `folder`).  Why not, or empty.
std::string PrepareListing(HostOptions& options, std::string& folder);
// Removes that folder and its copy.
void RemoveListing(const std::string& folder);

}  // namespace tarn::startup
