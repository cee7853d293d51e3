// CALL on machine code POKEd into memory: registers in and out, memory and
// ports, the BIOS and DOS services, the vectors a routine installs, every
// error, and the exact instruction limit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/pc_screen.h"
#include "expr/machine_code.h"
#include "platform/cpu.h"
#include "platform/fake_devices.h"
#include "tests/unit/expr/test_support.h"

namespace tarn::expr::testing {
namespace {

namespace err = machine::err;

constexpr std::uint16_t kCode = 0x2000;  // where the routines are put

struct CallMachine {
  platform::FakeConsole console;
  platform::FakePrinter printer;
  platform::FakeClock clock;
  ExprMachine m{machine::Devices{&console, &printer, &clock, nullptr}};

  void Put(std::uint16_t segment, const Bytes& code) {
    for (std::size_t k = 0; k < code.size(); ++k) {
      m.in.memory.Write(segment, static_cast<std::uint16_t>(k), code[k]);
    }
  }
  void MakePcConsole() {
    m.in.SetConfigByte(machine::cfg::kTerminalType, machine::kTerminalPc);
    m.in.term.imageSegment = platform::kColourVideoSegment;
    m.in.memory.Write(platform::kBiosDataSegment, console::kBiosVideoMode, 3);
    m.in.memory.Write(platform::kBiosDataSegment, 0x4A, 80);  // columns
  }
  // The CALL expression, with standard error captured for `stderrText`.
  Outcome Call(const std::string& text) {
    ::testing::internal::CaptureStderr();
    Outcome o = m.Number(text);
    stderrText = ::testing::internal::GetCapturedStderr();
    return o;
  }
  std::string stderrText;
};

struct Case {
  const char* name;
  Bytes code;  // at 2000:0000
  const char* call;
  Outcome result;
  std::string output;           // what the console shows
  std::string diagnostic = "";  // part of the line on standard error
  std::string printed = "";     // what the printer got
};

// 8086 code, byte by byte, with the assembly beside it.
const std::vector<Case> kCases = {
    {"result in BX", {0xBB, 0x34, 0x12, 0xCB}, "CALL(8192)", Ok("4660"), ""},  // mov bx,1234h; retf
    {"BX is 0 when left out", {0xCB}, "CALL(8192)", Ok("0"), ""},              // retf
    {"BX given", {0xCB}, "CALL(8192,1,65535)", Ok("65535"), ""},
    {"DX in", {0x89, 0xD3, 0xCB}, "CALL(8192,77)", Ok("77"), ""},  // mov bx,dx; retf
    {"DS, ES and SS are the data segment",
     {0x8C, 0xDB, 0x8C, 0xC0, 0x31, 0xC3, 0x8C, 0xD0, 0x31, 0xC3, 0xCB},  // bx=ds^es^ss
     "CALL(8192)",
     Ok("4096"),
     ""},
    {"the other registers start at 0",
     {0x89, 0xC3, 0x09, 0xCB, 0x09, 0xF3, 0x09, 0xFB, 0x09, 0xEB, 0xCB},  // bx=ax|cx|si|di|bp
     "CALL(8192,5)",
     Ok("0"),
     ""},
    {"IF set, DF clear",
     {0x9C, 0x5B, 0x81, 0xE3, 0x00, 0x06, 0xCB},  // pushf; pop bx; and bx,600h
     "CALL(8192)",
     Ok("512"),
     ""},
    {"the far return address is the last thing on the stack",
     {0x89, 0xE5, 0x8B, 0x5E, 0x02, 0xCB},  // mov bp,sp; mov bx,[bp+2]
     "CALL(8192)",
     Ok("61440"),
     ""},
    {"OUT and IN through the port space",
     {0xBA, 0x00, 0x03, 0xB0, 0x5A, 0xEE, 0x30, 0xC0, 0xEC, 0x88, 0xC3, 0xB7, 0x00, 0xCB},
     "CALL(8192)",
     Ok("90"),
     ""},  // dx=300h; al=5Ah; out; al=0; in; bx=al
    {"a port never written reads FFh",
     {0xBA, 0x10, 0x02, 0xEC, 0x88, 0xC3, 0xB7, 0x00, 0xCB},
     "CALL(8192)",
     Ok("255"),
     ""},
    {"INT 21h/02 writes DL",
     {0xB4, 0x02, 0xB2, 0x41, 0xCD, 0x21, 0xB2, 0x42, 0xCD, 0x21, 0xCB},
     "CALL(8192)",
     Ok("0"),
     "AB"},
    {"INT 21h/09 writes up to the dollar",
     {0x0E, 0x1F, 0xBA, 0x0A, 0x00, 0xB4, 0x09, 0xCD, 0x21, 0xCB, 'H', 'I', '$', 'X'},
     "CALL(8192)",
     Ok("0"),
     "HI"},  // push cs; pop ds; dx=0Ah; ah=9; int 21h; retf; "HI$X"
    {"INT 21h/30 is the version SYST(6) gives",
     {0xB4, 0x30, 0xCD, 0x21, 0x89, 0xC3, 0xCB},
     "CALL(8192)",
     Ok(std::to_string(30 * 256 + 3)),
     ""},
    {"INT 21h/01 reads a key and echoes it",
     {0xB4, 0x01, 0xCD, 0x21, 0x88, 0xC3, 0xB7, 0x00, 0xCB},
     "CALL(8192)",
     Ok("97"),
     "a"},
    {"INT 21h/07 reads a key without echo",
     {0xB4, 0x07, 0xCD, 0x21, 0x88, 0xC3, 0xB7, 0x00, 0xCB},
     "CALL(8192)",
     Ok("97"),
     ""},
    {"INT 21h/06 with DL = FFh: the waiting key, ZF clear",
     // ah=6; dl=FFh; int 21h; bl=al; bh=0; jnz done; bh=1; done: retf
     {0xB4, 0x06, 0xB2, 0xFF, 0xCD, 0x21, 0x88, 0xC3, 0xB7, 0x00, 0x75, 0x02, 0xB7, 0x01, 0xCB},
     "CALL(8192)",
     Ok("97"),
     ""},
    {"INT 21h/06 writes any other DL",
     {0xB4, 0x06, 0xB2, 0x51, 0xCD, 0x21, 0xCB},
     "CALL(8192)",
     Ok("0"),
     "Q"},
    {"INT 21h/0B: a key waits",
     {0xB4, 0x0B, 0xCD, 0x21, 0x88, 0xC3, 0xB7, 0x00, 0xCB},
     "CALL(8192)",
     Ok("255"),
     ""},
    {"INT 21h/05 prints DL",
     {0xB4, 0x05, 0xB2, 0x50, 0xCD, 0x21, 0xCB},
     "CALL(8192)",
     Ok("0"),
     "",
     "",
     "P"},
    {"INT 21h/2A: the year",
     {0xB4, 0x2A, 0xCD, 0x21, 0x89, 0xCB, 0xCB},
     "CALL(8192)",
     Ok("1987"),
     ""},
    {"INT 21h/2A: day 22 in DL, Monday (1) in AL",
     {0xB4, 0x2A, 0xCD, 0x21, 0x88, 0xC3, 0x88, 0xD7, 0xCB},
     "CALL(8192)",
     Ok(std::to_string(22 * 256 + 1)),
     ""},
    {"INT 21h/2C: 12:00 in CX",
     {0xB4, 0x2C, 0xCD, 0x21, 0x89, 0xCB, 0xCB},
     "CALL(8192)",
     Ok(std::to_string(12 * 256)),
     ""},
    {"INT 21h/35: the vector of 21h is its BIOS entry F000:0084",
     {0xB8, 0x21, 0x35, 0xCD, 0x21, 0x8C, 0xC0, 0x01, 0xC3, 0xCB},
     "CALL(8192)",
     Ok(std::to_string(0xF000 + 0x84)),
     ""},  // bx = bx + es
    {"INT 17h/00 prints AL; AH is the ready status",
     {0xB8, 0x52, 0x00, 0xCD, 0x17, 0x88, 0xE3, 0xB7, 0x00, 0xCB},
     "CALL(8192)",
     Ok("144"),
     "",
     "",
     "R"},
    {"INT 11h: a colour adapter, a diskette, a printer",
     {0xCD, 0x11, 0x89, 0xC3, 0xCB},
     "CALL(8192)",
     Ok(std::to_string(0x4021)),
     ""},
    {"INT 12h: 640 KB", {0xCD, 0x12, 0x89, 0xC3, 0xCB}, "CALL(8192)", Ok("640"), ""},
    {"INT 1Ah/00: ticks since midnight (12:00 is 786520 = 000C:0058h)",
     {0x30, 0xE4, 0xCD, 0x1A, 0x89, 0xD3, 0x01, 0xCB, 0xCB},
     "CALL(8192)",
     Ok(std::to_string(0x58 + 0x0C)),
     ""},
    {"INT 16h/00: the key in AL, its scan code in AH",
     {0x30, 0xE4, 0xCD, 0x16, 0x89, 0xC3, 0xCB},
     "CALL(8192)",
     Ok(std::to_string(0x1E61)),
     ""},
    {"a vector installed with INT 21h/25h is used",
     // ds=cs; dx=handler; ax=2560h; int 21h; int 60h; retf; handler: mov bx,7; iret
     {0x0E, 0x1F, 0xBA, 0x0D, 0x00, 0xB8, 0x60, 0x25, 0xCD, 0x21, 0xCD, 0x60, 0xCB, 0xBB, 0x07,
      0x00, 0xCF},
     "CALL(8192)",
     Ok("7"),
     ""},
    {"an invalid opcode",
     {0x90, 0x0F, 0xFF},
     "CALL(8192)",
     Error(err::kNotAvailable),
     "",
     "2000:0001: invalid opcode"},
    {"a divide error",
     {0x31, 0xC0, 0xF6, 0xF0},
     "CALL(8192)",
     Error(err::kNotAvailable),
     "",
     "2000:0002: divide error"},
    {"an interrupt not served",
     {0xCD, 0x33},
     "CALL(8192)",
     Error(err::kNotAvailable),
     "",
     "2000:0000: INT 33h is not served"},
    {"a DOS function not served",
     {0xB4, 0x4B, 0xCD, 0x21},
     "CALL(8192)",
     Error(err::kNotAvailable),
     "",
     "2000:0002: INT 21h function 4Bh is not served"},
    {"INT 20h",
     {0xCD, 0x20},
     "CALL(8192)",
     Error(err::kNotAvailable),
     "",
     "INT 20h would end the process"},
    {"INT 21h/4Ch",
     {0xB8, 0x00, 0x4C, 0xCD, 0x21},
     "CALL(8192)",
     Error(err::kNotAvailable),
     "",
     "INT 21h function 4Ch would end the process"},
    {"INT 21h/00",
     {0x30, 0xE4, 0xCD, 0x21},
     "CALL(8192)",
     Error(err::kNotAvailable),
     "",
     "INT 21h function 00h would end the process"},
    {"HLT waits for the tick and goes on",
     {0xF4, 0xBB, 0x01, 0x00, 0xCB},
     "CALL(8192)",
     Ok("1"),
     ""},
    // The CPU is a later x86, as the README says.
    {"PUSH SP pushes the SP before the push",
     {0x89, 0xE0, 0x54, 0x5B, 0x29, 0xC3, 0xCB},
     "CALL(8192)",
     Ok("0"),
     ""},  // bx = [push sp] - sp
    {"PUSHF leaves bits 12-15 clear",
     {0x9C, 0x5B, 0x81, 0xE3, 0x00, 0xF0, 0xCB},
     "CALL(8192)",
     Ok("0"),
     ""},
    {"a word across the end of a segment",
     {0xBB, 0xFF, 0xFF, 0x8B, 0x07, 0xCB},
     "CALL(8192)",
     Error(err::kNotAvailable),
     "",
     "2000:0003: general protection fault"},
    {"a 32-bit address past the segment",
     {0x66, 0xB8, 0x00, 0x00, 0x01, 0x00, 0x67, 0x8A, 0x00},
     "CALL(8192)",
     Error(err::kNotAvailable),
     "",
     "general protection fault"},  // mov al,[eax]
};

// The tests of running code need the emulated CPU; a build without it
// (no x86emu at build time) runs only the last test.
class MachineCall : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!platform::Cpu::Available()) GTEST_SKIP() << "this build has no emulated CPU";
  }
};

TEST_F(MachineCall, Cases) {
  for (const Case& c : kCases) {
    CallMachine t;
    t.m.in.options.callLimit = 1000;
    t.console.Type("a");
    t.Put(kCode, c.code);
    EXPECT_EQ(t.Call(c.call), c.result) << c.name;
    EXPECT_EQ(t.console.Output(), c.output) << c.name;
    EXPECT_EQ(t.printer.output, c.printed) << c.name;
    if (c.result.error != 0) {
      EXPECT_NE(t.stderrText.find(c.diagnostic), std::string::npos)
          << c.name << ": " << t.stderrText;
      EXPECT_EQ(t.stderrText.find("TARN"), 0u) << c.name;
      EXPECT_EQ(std::count(t.stderrText.begin(), t.stderrText.end(), '\n'), 1) << c.name;
    } else {
      EXPECT_EQ(t.stderrText, "") << c.name;
    }
  }
}

TEST_F(MachineCall, WritesMemoryInAnotherSegmentAndWrapsAt1MiB) {
  CallMachine t;
  t.m.in.options.callLimit = 1000;
  // ax=3000h; es=ax; es:[10h]=dl; ax=FFFFh; ds=ax; [10h]=dh (linear 100000h: 0); retf
  t.Put(kCode, {0xB8, 0x00, 0x30, 0x8E, 0xC0, 0x26, 0x88, 0x16, 0x10, 0x00,
                0xB8, 0xFF, 0xFF, 0x8E, 0xD8, 0x88, 0x36, 0x10, 0x00, 0xCB});
  EXPECT_EQ(t.Call("CALL(8192,4660)"), Ok("0"));
  EXPECT_EQ(t.m.in.memory.Read(0x3000, 0x10), 0x34);
  EXPECT_EQ(t.m.in.memory.Read(0, 0), 0x12);
}

TEST_F(MachineCall, ChainedHandlerReachesTheService) {
  CallMachine t;
  t.m.in.options.callLimit = 1000;
  // Installs a handler for INT 21h that counts calls in BX and chains to the
  // vector it replaced; then writes "Z" through INT 21h/02.
  t.Put(kCode, {
                   0x0E, 0x1F,                    // push cs; pop ds
                   0xB8, 0x21, 0x35, 0xCD, 0x21,  // ax=3521h; int 21h  (es:bx = old)
                   0x89, 0x1E, 0x40, 0x00,        // [40h]=bx
                   0x8C, 0x06, 0x42, 0x00,        // [42h]=es
                   0xBA, 0x30, 0x00,              // dx=handler (30h)
                   0xB8, 0x21, 0x25, 0xCD, 0x21,  // ax=2521h; int 21h
                   0x31, 0xDB,                    // xor bx,bx
                   0xB4, 0x02, 0xB2, 0x5A,        // ah=2; dl='Z'
                   0xCD, 0x21,                    // int 21h
                   0xCB,                          // retf
               });
  // 30h: inc bx; pushf; call far [cs:40h]; iret
  std::vector<std::uint8_t> handler = {0x43, 0x9C, 0x2E, 0xFF, 0x1E, 0x40, 0x00, 0xCF};
  for (std::size_t k = 0; k < handler.size(); ++k) {
    t.m.in.memory.Write(kCode, static_cast<std::uint16_t>(0x30 + k), handler[k]);
  }
  EXPECT_EQ(t.Call("CALL(8192)"), Ok("1"));
  EXPECT_EQ(t.console.Output(), "Z");
}

TEST_F(MachineCall, TeletypeWritesThePcScreen) {
  CallMachine t;
  t.m.in.options.callLimit = 1000;
  t.MakePcConsole();
  // ax=0E48h; int 10h; al='I'; int 10h; ah=3; int 10h; bx=dx; retf
  t.Put(kCode, {0xB8, 0x48, 0x0E, 0xCD, 0x10, 0xB0, 0x49, 0xCD, 0x10, 0xB4, 0x03, 0xCD, 0x10, 0x89,
                0xD3, 0xCB});
  t.m.in.memory.Write(platform::kBiosDataSegment, console::kBiosCursorPosition + 1, 2);  // row 2
  EXPECT_EQ(t.Call("CALL(8192)"), Ok(std::to_string(2 * 256 + 2)));
  const std::uint16_t row2 = 2 * 160;
  EXPECT_EQ(t.m.in.memory.Read(platform::kColourVideoSegment, row2), 'H');
  EXPECT_EQ(t.m.in.memory.Read(platform::kColourVideoSegment, row2 + 2), 'I');
  EXPECT_EQ(t.m.in.ConfigByte(machine::cfg::kCursorColumn), 2);
  // The repaint shows it.
  EXPECT_NE(t.console.Output().find("HI"), std::string::npos);
}

// The video service on the PC console: each routine ends with its result in
// BX; the screen before and after is given as rows of characters (the
// attribute of a cell as a second row where it matters).
struct VideoCase {
  const char* name;
  Bytes code;
  std::vector<std::string> before;  // rows 0.. of characters, attribute 07h
  int result;
  std::vector<std::string> after;
  int cursorRow, cursorColumn;
  std::uint8_t attribute0 = 0x07;  // the attribute of cell (0, 0) afterwards
};

const std::vector<VideoCase> kVideoCases = {
    {"02 moves the cursor, 03 reads it and the shape",
     // ah=2; dx=0510h; int 10h; ah=3; int 10h; bx=dx; retf
     {0xB4, 0x02, 0xBA, 0x10, 0x05, 0xCD, 0x10, 0xB4, 0x03, 0xCD, 0x10, 0x89, 0xD3, 0xCB},
     {},
     0x0510,
     {},
     5,
     16},
    {"09 writes a character and attribute CX times, the cursor staying",
     // ax=0958h; bx=001Eh; cx=3; int 10h; retf
     {0xB8, 0x58, 0x09, 0xBB, 0x1E, 0x00, 0xB9, 0x03, 0x00, 0xCD, 0x10, 0xCB},
     {"ABCD"},
     0x1E,
     {"XXXD"},
     0,
     0,
     0x1E},
    {"0A writes the character only",
     {0xB8, 0x59, 0x0A, 0xB9, 0x02, 0x00, 0xCD, 0x10, 0xCB},
     {"ABCD"},
     0,
     {"YYCD"},
     0,
     0},
    {"08 reads character and attribute",
     {0xB4, 0x08, 0xCD, 0x10, 0x89, 0xC3, 0xCB},
     {"Q"},
     0x0751,
     {"Q"},
     0,
     0},
    {"06 scrolls a window up a row",
     // ax=0601h; bh=07h; cx=0000h; dx=024Fh; int 10h; retf
     {0xB8, 0x01, 0x06, 0xB7, 0x07, 0xB9, 0x00, 0x00, 0xBA, 0x4F, 0x02, 0xCD, 0x10, 0xCB},
     {"A", "B", "C", "D"},
     0x0700,
     {"B", "C", "", "D"},
     0,
     0},
    {"07 scrolls a window down a row",
     {0xB8, 0x01, 0x07, 0xB7, 0x07, 0xB9, 0x00, 0x00, 0xBA, 0x4F, 0x02, 0xCD, 0x10, 0xCB},
     {"A", "B", "C", "D"},
     0x0700,
     {"", "A", "B", "D"},
     0,
     0},
    {"06 with AL = 0 clears the window",
     {0xB8, 0x00, 0x06, 0xB7, 0x07, 0xB9, 0x01, 0x00, 0xBA, 0x02, 0x01, 0xCD, 0x10, 0xCB},
     {"ABCD", "EFGH"},
     0x0700,
     {"A  D", "E  H"},
     0,
     0},
    {"0E at the end of the last row scrolls the screen",
     // ah=2; dx=184Fh (row 24, column 79); int 10h; ax=0E5Ah; int 10h; retf
     {0xB4, 0x02, 0xBA, 0x4F, 0x18, 0xCD, 0x10, 0xB8, 0x5A, 0x0E, 0xCD, 0x10, 0xCB},
     {"TOP", "SECOND"},
     0,
     {"SECOND"},
     24,
     0},
    {"0F: mode 3, 80 columns", {0xB4, 0x0F, 0xCD, 0x10, 0x89, 0xC3, 0xCB}, {}, 0x5003, {}, 0, 0},
    {"00 clears the screen and homes the cursor",
     {0xB4, 0x02, 0xBA, 0x03, 0x03, 0xCD, 0x10, 0xB8, 0x03, 0x00, 0xCD, 0x10, 0xCB},
     {"ABC", "DEF"},
     0,
     {"", ""},
     0,
     0},
};

TEST_F(MachineCall, VideoServices) {
  for (const VideoCase& c : kVideoCases) {
    CallMachine t;
    t.m.in.options.callLimit = 1000;
    t.MakePcConsole();
    platform::RealModeMemory& memory = t.m.in.memory;
    const std::uint16_t video = platform::kColourVideoSegment;
    for (std::uint16_t k = 0; k < 80 * 25; ++k) {
      memory.Write(video, static_cast<std::uint16_t>(2 * k), ' ');
      memory.Write(video, static_cast<std::uint16_t>(2 * k + 1), 0x07);
    }
    for (std::size_t row = 0; row < c.before.size(); ++row) {
      for (std::size_t column = 0; column < c.before[row].size(); ++column) {
        memory.Write(video, static_cast<std::uint16_t>(160 * row + 2 * column),
                     static_cast<std::uint8_t>(c.before[row][column]));
      }
    }
    t.Put(kCode, c.code);
    EXPECT_EQ(t.Call("CALL(8192)"), Ok(std::to_string(c.result))) << c.name;
    for (std::size_t row = 0; row < c.after.size(); ++row) {
      std::string shown;
      for (std::size_t column = 0; column < 4; ++column) {
        shown += static_cast<char>(
            memory.Read(video, static_cast<std::uint16_t>(160 * row + 2 * column)));
      }
      const std::string want = (c.after[row] + "    ").substr(0, 4);
      EXPECT_EQ(shown, want) << c.name << ", row " << row;
    }
    EXPECT_EQ(memory.Read(video, 1), c.attribute0) << c.name;
    EXPECT_EQ(t.m.in.ConfigByte(machine::cfg::kCursorRow), c.cursorRow) << c.name;
    EXPECT_EQ(t.m.in.ConfigByte(machine::cfg::kCursorColumn), c.cursorColumn) << c.name;
    EXPECT_EQ(memory.Read(platform::kBiosDataSegment, console::kBiosCursorPosition + 1),
              c.cursorRow)
        << c.name;
  }
}

TEST_F(MachineCall, KeyboardGivesScanCodesAndExtendedKeys) {
  CallMachine t;
  t.m.in.options.callLimit = 1000;
  t.console.terminal = true;
  // xor ah,ah; int 16h; mov bx,ax; retf, and the same with ah=1 (a key
  // waiting: ZF clear and the key, which stays for the next read).
  const Bytes wait = {0x30, 0xE4, 0xCD, 0x16, 0x89, 0xC3, 0xCB};
  // ah=1; int 16h; mov bx,ax; jnz done; xor bx,bx; done: retf
  const Bytes peek = {0xB4, 0x01, 0xCD, 0x16, 0x89, 0xC3, 0x75, 0x02, 0x31, 0xDB, 0xCB};
  const struct {
    std::string keys;
    const Bytes& code;
    const char* result;
  } rows[] = {
      {std::string("\x00\x48", 2), wait, "18432"},  // Up: scan code 48h, AL 0
      {"\r", wait, "7181"},                         // Enter: 1Ch, 0Dh
      {"Z", wait, "11354"},                         // 2Ch, 'Z'
      {std::string("\x00\x3B", 2), peek, "15104"},  // F1 waiting: 3B00h
      {"", peek, "0"},                              // nothing waiting: ZF set
  };
  for (const auto& row : rows) {
    t.console.Type(row.keys);
    t.Put(kCode, row.code);
    EXPECT_EQ(t.Call("CALL(8192)"), Ok(row.result)) << row.result;
    while (t.console.KeysLeft() > 0 || t.m.in.con.keyLookahead != 0) {
      t.m.in.con.keyLookahead = 0;
      t.console.WaitKey();
    }
  }
}

// A clock a second later at every look.
class SteppingClock : public platform::ClockDevice {
 public:
  platform::DateTime Now() override {
    platform::DateTime t{1987, 6, 22, 12, 0, 0, 0};
    t.second = seconds++ % 60;
    return t;
  }
  int seconds = 0;
};

TEST_F(MachineCall, TickCountFollowsTheClockBetweenSlices) {
  SteppingClock clock;
  platform::FakeConsole console;
  ExprMachine m{machine::Devices{&console, nullptr, &clock, nullptr}};
  m.in.options.callLimit = 10 * kSliceInstructions;
  // ax=40h; es=ax; dx=[es:6Ch]; wait: cmp dx,[es:6Ch]; je wait; retf
  const Bytes code = {0xB8, 0x40, 0x00, 0x8E, 0xC0, 0x26, 0x8B, 0x16, 0x6C,
                      0x00, 0x26, 0x3B, 0x16, 0x6C, 0x00, 0x74, 0xF9, 0xCB};
  for (std::size_t k = 0; k < code.size(); ++k) {
    m.in.memory.Write(kCode, static_cast<std::uint16_t>(k), code[k]);
  }
  EXPECT_EQ(m.Number("CALL(8192)"), Ok("0"));
  // One look when the call began and one after the first slice.
  EXPECT_EQ(clock.seconds, 2);
}

TEST_F(MachineCall, NextCallStartsAfresh) {
  CallMachine t;
  t.m.in.options.callLimit = 1000;
  // mov eax,12345678h; mov ecx,eax; mov fs,ax; std; retf
  t.Put(kCode, {0x66, 0xB8, 0x78, 0x56, 0x34, 0x12, 0x66, 0x89, 0xC1, 0x8E, 0xE0, 0xFD, 0xCB});
  EXPECT_EQ(t.Call("CALL(8192)"), Ok("0"));
  // shr eax,16; or ax,cx; shr ecx,16; or ax,cx; mov bx,fs; or bx,ax;
  // pushf; pop ax; and ax,400h; or bx,ax; retf
  t.Put(kCode, {0x66, 0xC1, 0xE8, 0x10, 0x09, 0xC8, 0x66, 0xC1, 0xE9, 0x10, 0x09, 0xC8,
                0x8C, 0xE3, 0x09, 0xC3, 0x9C, 0x58, 0x25, 0x00, 0x04, 0x09, 0xC3, 0xCB});
  EXPECT_EQ(t.Call("CALL(8192)"), Ok("0"));
}

TEST_F(MachineCall, InstructionLimitIsExact) {
  // Five NOPs and the far return: six instructions.
  const Bytes code = {0x90, 0x90, 0x90, 0x90, 0x90, 0xCB};
  for (const std::uint64_t limit : {6u, 7u, 1000u}) {
    CallMachine t;
    t.m.in.options.callLimit = limit;
    t.Put(kCode, code);
    EXPECT_EQ(t.Call("CALL(8192)"), Ok("0")) << limit;
  }
  CallMachine t;
  t.m.in.options.callLimit = 5;
  t.Put(kCode, code);
  EXPECT_EQ(t.Call("CALL(8192)"), Error(err::kNotAvailable));
  EXPECT_NE(t.stderrText.find("at 2000:0005: the routine ran 5 instructions"), std::string::npos)
      << t.stderrText;
}

TEST_F(MachineCall, RunawayRoutineStopsAtTheLimitAcrossSlices) {
  CallMachine t;
  t.m.in.options.callLimit = 2 * kSliceInstructions + 17;
  t.Put(kCode, {0xEB, 0xFE});  // jmp $
  EXPECT_EQ(t.Call("CALL(8192)"), Error(err::kNotAvailable));
  EXPECT_NE(t.stderrText.find("2000:0000: the routine ran 2000017 instructions"), std::string::npos)
      << t.stderrText;
}

TEST(MachineCallWithoutCpu, ReportsThatMachineCodeCannotRun) {
  if (platform::Cpu::Available()) GTEST_SKIP() << "this build has the emulated CPU";
  CallMachine t;
  t.Put(kCode, {0xCB});
  EXPECT_EQ(t.Call("CALL(8192)"), Error(err::kNotAvailable));
  EXPECT_NE(t.stderrText.find("2000:0000: this build has no emulated CPU"), std::string::npos)
      << t.stderrText;
}

}  // namespace
}  // namespace tarn::expr::testing
