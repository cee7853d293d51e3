// The English message texts every preset places in the block.  Only the
// messages that the interpreter raises or prints have a text; the unused
// numbers (1, 24, 33, 50, 67, 91, 115) keep entry 0.
#include <array>

#include "machine/error_codes.h"
#include "tools/config/messages.h"

namespace tarn::config {

namespace {

constexpr std::array<DefaultMessage, 111> kDefaults = {{
    {2, "COM AFTER VARIABLES WERE MADE"},
    {3, "FILE IS OPEN"},
    {4, "PRESS ANY KEY"},
    {5, "ARGUMENT OUT OF RANGE"},
    {6, "FILE OPERATION FAILED"},
    {7, "DEF OR FNEND INSIDE IF"},
    {8, "ONLY IN A PROGRAM"},
    {9, "OUT OF MEMORY"},
    {10, "REFERENCE TO A MISSING LINE"},
    {11, "CAN'T CONTINUE"},
    {12, "FUNCTION DEFINED TWICE"},
    {13, "EXPRESSION TOO COMPLEX"},
    {14, "WRONG NUMBER OF ARGUMENTS"},
    {15, "BAD INPUT"},
    {16, "PROGRAM FILE NOT COMPLETE"},
    {17, "VAL OF A NON-NUMBER"},
    {18, "NOT ENOUGH MEMORY TO LOAD"},
    {19, "CAN'T ERASE THIS TERMINAL"},
    {20, "BAD FILE NAME"},
    {21, "ITEM TOO LONG FOR RECORD"},
    {22, "NOT AVAILABLE"},
    {23, "NO SUCH ARRAY"},
    {25, "CAN'T OPEN FILE"},
    {26, "CAN'T CLOSE FILE"},
    {27, "CAN'T APPEND A COMPACT FILE"},
    {28, "RECORD WRITE FAILED"},
    {29, "OUT OF DATA"},
    {30, "NO PROGRAM"},
    {31, "LINE TOO LONG"},
    {32, "ALREADY DIMENSIONED"},
    {34, "INTEGER OUT OF RANGE"},
    {35, "TYPE MISMATCH"},
    {36, "BAD FORMAT"},
    {37, "NUMBER TOO WIDE FOR FIELD"},
    {38, "CAN'T REOPEN FILE"},
    {39, "NO SUCH LINE"},
    {40, "FILE HAS NO END MARK"},
    {41, "DIVISION BY ZERO"},
    {42, "SYNTAX"},
    {43, "MATRIX DIMENSIONS DON'T MATCH"},
    {44, "SINGULAR MATRIX"},
    {45, "CAN'T START COMMAND PROCESSOR"},
    {46, "SYNTAX: MISSING CHARACTER ?"},
    {47, "BAD CHANNEL NUMBER"},
    {48, "DOS ERROR NO.     "},
    {49, "RETURN TO EDIT, OTHER KEY TO GO ON"},
    {51, "      BYTES FREE"},
    {52, "READY"},
    {53, "NO LINE NUMBER - EDIT ENDED"},
    {54, "NO ROOM FOR A NEW LINE"},
    {55, "STILL WAITING FOR INPUT"},
    {56, "NOT ENOUGH MEMORY"},
    {57, "LINE NUMBER 0"},
    {58, "LINE NUMBER 65535"},
    {59, "LINE BEYOND PROGRAM END"},
    {60, "NO SUCH LINE TO DELETE"},
    {61, "PROGRAM TOO BIG"},
    {62, "RENUMBER FROM 0"},
    {63, "FNEND WITHOUT DEF"},
    {64, "LENGTH TOO BIG"},
    {65, "MEMORY TOP TOO LOW"},
    {66, "MEMORY TOP TOO HIGH"},
    {68, "BAD SAVE OPTION"},
    {69, "CAN'T READ FILE"},
    {70, "STATUS MUST BE NUMERIC"},
    {71, "STRING TOO LONG"},
    {72, "LET WITHOUT ="},
    {73, "STRING VARIABLE NOT ALLOWED"},
    {74, "FOR AT PROGRAM END"},
    {75, "NEXT WITHOUT FOR"},
    {76, "LINE NUMBER MISSING"},
    {77, "RETURN WITHOUT GOSUB"},
    {78, "BAD DIMENSION"},
    {79, "BAD DATA ITEM"},
    {80, "BYTE VALUE OVER 255"},
    {81, "BAD FORMAT LETTER"},
    {82, "PROMPT NOT CLOSED"},
    {83, "FNEND EXECUTED"},
    {84, "STRING VARIABLE NEEDED"},
    {85, "EMPTY STRING"},
    {86, "CHANNEL ALREADY OPEN"},
    {87, "BAD FILE MODE"},
    {88, "RECORD LENGTH BELOW 3"},
    {89, "FILE OPTION TOO BIG"},
    {90, "CAN'T CREATE FILE"},
    {92, "CLOSE: CHANNEL NOT OPEN"},
    {93, "REWIND: CHANNEL NOT OPEN"},
    {94, "READ: CHANNEL NOT OPEN"},
    {95, "CHANNEL NOT OPEN"},
    {96, "FILE NAME MISSING"},
    {97, "RECORD NUMBER ON SEQUENTIAL FILE"},
    {98, "CHANNEL IS READ ONLY"},
    {99, "CHANNEL IS WRITE ONLY"},
    {100, "READ AFTER PRINT"},
    {101, "READ PAST END OF FILE"},
    {102, "RECORD READ FAILED"},
    {103, "UNDEFINED FUNCTION"},
    {104, "BAD INFO ARGUMENT"},
    {105, "OVERFLOW"},
    {106, "ARGUMENT MUST BE 0"},
    {107, "NOT AN INTEGER"},
    {108, "DEF WITHOUT FNEND"},
    {109, "MATRIX TOO LARGE"},
    {110, "MATRIX SHAPES DON'T FIT"},
    {111, "MATRIX SHAPES DON'T FIT"},
    {112, "MATRIX HAS NO PIVOT"},
    {113, "MAT ALREADY IN PROGRESS"},
    {114, "MATRIX DIVISION"},
    {116, "REENTER"},
    {117, "COMMAND IN A PROGRAM"},
    {118, "FOR WITHOUT NEXT"},
}};

// The run-time fields have their room, and the table is in order.
consteval bool DefaultsFit() {
  int previous = 0;
  for (const auto& m : kDefaults) {
    if (m.number <= previous || m.number >= kMessageNumbers) return false;
    previous = m.number;
    if (m.number == machine::err::kExpectedCharacter &&
        (m.text.size() != machine::msg::kExpectedCharPosition + 1 ||
         m.text[machine::msg::kExpectedCharPosition] != '?'))
      return false;
    if (m.number == machine::msg::kDosFailurePrefix &&
        (m.text.size() < machine::msg::kDosCodePosition + 3 ||
         m.text.substr(machine::msg::kDosCodePosition) != "    "))
      return false;
    if (m.number == machine::msg::kFreeMemory && m.text.substr(0, 6) != "      ") return false;
    for (char c : m.text) {
      if (c == '"' || c == '\r' || (c == '$' && m.number == kNoMemoryMessage)) return false;
    }
  }
  return true;
}
static_assert(DefaultsFit());

}  // namespace

std::span<const DefaultMessage> DefaultMessages() {
  return kDefaults;
}

}  // namespace tarn::config
