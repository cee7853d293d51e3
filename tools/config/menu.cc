/*
 * Runs a prompt loop that edits the caller's block in memory and leaves all file writing to the
 * caller. Each round prints the menu, reads one line and hands the work to the same preset, field
 * and message routines that the command line uses. The result tells the caller whether to keep the
 * edits: W gives true, Q or the end of input gives false.
 */
#include "tools/config/menu.h"

#include "tools/config/config_error.h"
#include "tools/config/messages.h"
#include "tools/config/presets.h"
#include "tools/config/show.h"

namespace tarn::config {

namespace {

bool Ask(std::istream& in, std::ostream& out, const std::string& prompt, std::string& answer) {
  out << prompt << std::flush;
  if (!std::getline(in, answer)) return false;
  if (!answer.empty() && answer.back() == '\r') answer.pop_back();
  return true;
}

void ShowMenu(std::ostream& out, const std::string& path, const ConfigBytes& block) {
  out << "\nCONFIG " << path << "  (terminal type "
      << FormatField(block, *FindField("terminalType")) << ")\n";
  // The numbers follow the order of AllPresets, which RunMenu relies on to turn a digit back into
  // an index.
  int i = 1;
  for (const Preset& p : AllPresets())
    out << "  " << i++ << "  preset " << p.name << ": " << p.description << "\n";
  out << "  S  set a field (NAME=VALUE)\n"
         "  M  load message texts from a file\n"
         "  L  list the block\n"
         "  W  write the changes and leave\n"
         "  Q  leave without writing\n";
}

}  // namespace

bool RunMenu(std::istream& in, std::ostream& out, const std::string& path, std::size_t fileOffset,
             ConfigBytes& block) {
  std::string answer;
  for (;;) {
    ShowMenu(out, path, block);
    if (!Ask(in, out, "choice: ", answer)) return false;
    if (answer.empty()) continue;
    // Only the first character counts, in either case. The cast to unsigned char is needed because
    // toupper is undefined for negative values.
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(answer[0])));
    try {
      // With three presets the digits 1 to 3 are accepted, and 2 selects index 1. One character is
      // read, so this scheme reaches nine presets at most.
      if (c >= '1' && c < '1' + static_cast<int>(AllPresets().size())) {
        ApplyPreset(block, AllPresets()[static_cast<std::size_t>(c - '1')].name);
        out << "preset applied\n";
      } else if (c == 'S') {
        if (Ask(in, out, "NAME=VALUE: ", answer) && !answer.empty())
          SetFieldAssignment(block, answer);
      } else if (c == 'M') {
        if (Ask(in, out, "message file: ", answer) && !answer.empty()) {
          // The file is applied to a separate set, so an error in it leaves the block as it was.
          MessageSet messages = ReadMessages(block, nullptr);
          LoadMessageFile(answer, messages);
          WriteMessages(block, messages);
        }
      } else if (c == 'L') {
        ShowBlock(out, path, fileOffset, block);
      } else if (c == 'W') {
        return true;
      } else if (c == 'Q') {
        return false;
      } else {
        out << "choose one of the letters or numbers shown\n";
      }
    } catch (const ConfigError& e) {
      out << "not done: " << e.message << "\n";
    }
  }
}

}  // namespace tarn::config
