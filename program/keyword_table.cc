#include "program/keyword_table.h"

#include <array>

#include "machine/text.h"

namespace tarn::program {

namespace {

// ORDER KEYWORD: the tokenizer tries the entries in this order and takes the
// first that matches, so a longer spelling must come before any spelling
// that is a prefix of it (LOG10 before LOG, SCRATCH before SCR, CONT before
// CON, SYSTEM before SYST, INPUT before INP).  The order also decides the
// "." abbreviations (D. is DATA, P. is PRINT).  Token numbers are stored in
// saved programs and never change.
constexpr std::array<Keyword, 125> kKeywords = {{
    {0x98, ":"},     {0xA3, "LET"},    {0x9A, "FOR"},    {0xB5, "FILE"},    {0x9B, "PRINT"},
    {0x9C, "NEXT"},  {0x9D, "IF"},     {0x9E, "READ"},   {0xB6, "REWIND"},  {0xC1, "CLOSE"},
    {0x9F, "INPUT"}, {0xA0, "DATA"},   {0xA1, "GOTO"},   {0xA2, "GOSUB"},   {0xAD, "RETURN"},
    {0xA4, "DIM"},   {0xA7, "STOP"},   {0xA8, "END"},    {0xA9, "RESTORE"}, {0xAA, "REM"},
    {0xAB, "FNEND"}, {0x83, "FN"},     {0xAC, "DEF"},    {0xB7, "ON"},      {0xAE, "OUT"},
    {0xAF, "POKE"},  {0xC5, "EXIT"},   {0xB8, "CURSOR"}, {0xB9, "WAIT"},    {0xBA, "SEARCH"},
    {0xBB, "LLIST"}, {0xBC, "ERASE"},  {0xBD, "ERRSET"}, {0xBE, "ERRCLR"},  {0xC0, "MAT"},
    {0xC3, "PAUSE"}, {0xC8, "PURGE"},  {0x8A, "ZER"},    {0x8C, "IDN"},     {0x8D, "INV"},
    {0x8E, "TRN"},   {0x89, "STEP"},   {0x80, "TO"},     {0x82, "THEN"},    {0x84, "TAB"},
    {0x81, "ELSE"},  {0xC4, "SYSTEM"}, {0x85, "CHR"},    {0x86, "ASC"},     {0x87, "INFO"},
    {0x88, "VAL"},   {0x93, "STR"},    {0xD5, "RUN"},    {0xB4, "XEQ"},     {0xD0, "GET"},
    {0xD4, "SAVE"},  {0xD1, "APPEND"}, {0xCC, "LIST"},   {0xB2, "SCRATCH"}, {0xB2, "SCR"},
    {0xB3, "CLEAR"}, {0xCD, "CONT"},   {0xD2, "KILL"},   {0xD3, "CAT"},     {0xC2, "LPRINT"},
    {0x8B, "CON"},   {0xD6, "REN"},    {0xB0, "BYE"},    {0xCF, "DEL"},     {0xB1, "SET"},
    {0x91, "XX="},   {0x94, "CM="},    {0x95, "CP="},    {0x96, "CU="},     {0x92, "XI="},
    {0x99, "OFF"},   {0xCE, "EDIT"},   {0x8F, "LL="},    {0x90, "ML="},     {0xBF, "FILL"},
    {0xE2, "("},     {0xDA, "*"},      {0xDB, "+"},      {0xDC, "-"},       {0xDD, "/"},
    {0xDE, "AND"},   {0xDF, "OR"},     {0xE0, ">="},     {0xE1, "<="},      {0xE8, "<>"},
    {0xE3, "<"},     {0xE4, "="},      {0xE5, ">"},      {0xE6, "NOT"},     {0xE7, "^"},
    {0xE9, "ABS"},   {0xEA, "INT"},    {0xEB, "LEN"},    {0xEC, "CALL"},    {0xED, "RND"},
    {0xEE, "SGN"},   {0xEF, "POS"},    {0xF0, "EOF"},    {0xF1, "TYP"},     {0xFC, "SIN"},
    {0xF3, "SQR"},   {0xF4, "FREE"},   {0xF5, "INP"},    {0xF6, "PEEK"},    {0xF7, "COS"},
    {0xF8, "EXP"},   {0xF9, "TAN"},    {0xFA, "ATN"},    {0xFD, "SYST"},    {0xFB, "LOG10"},
    {0xFE, "LOG"},   {0xA5, "COM"},    {0xA6, "LOAD"},   {0xD7, "AUTO"},    {0xC9, "CHAIN"},
    {0xD8, "DIR"},   {0xCB, "SHELL"},  {0xCA, "TRACE"},  {0xC6, "SEGMENT"}, {0xC7, "GRAPHICS"},
}};

static_assert(kKeywords.size() == 125, "125 spellings for 124 tokens");

// The lister's spelling of each token: the first entry that carries it.
constexpr std::array<std::string_view, 256> BuildSpellings() {
  std::array<std::string_view, 256> spellings{};
  for (const Keyword& k : kKeywords) {
    if (spellings[k.token].empty()) spellings[k.token] = k.spelling;
  }
  return spellings;
}
constexpr std::array<std::string_view, 256> kSpellings = BuildSpellings();

constexpr int CountTokens() {
  int n = 0;
  for (std::size_t t = 0; t < kSpellings.size(); ++t) n += kSpellings[t].empty() ? 0 : 1;
  return n;
}
static_assert(CountTokens() == 124, "SCRATCH and SCR share one token");

constexpr bool EntriesAreWellFormed() {
  for (const Keyword& k : kKeywords) {
    if (k.token < 0x80 || k.token == 0x97 || k.token == 0xD9 || k.token == 0xF2) return false;
    if (k.token == 0xFF || k.spelling.empty()) return false;
    for (const char c : k.spelling) {
      if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'a' && c <= 'z')) return false;
    }
  }
  return true;
}
static_assert(EntriesAreWellFormed());
static_assert(kSpellings[0xB2] == "SCRATCH");
// Every statement and direct command the StatementTable dispatches has a
// keyword, and the tokens the evaluator uses internally have none.
constexpr bool StatementTokensSpelled() {
  for (int t = 0x9A; t <= 0xD8; ++t) {
    if (kSpellings[t].empty()) return false;
  }
  return kSpellings[0x97].empty() && kSpellings[0xD9].empty() && kSpellings[0xF2].empty();
}
static_assert(StatementTokensSpelled());
static_assert(kSpellings[0x9B] == "PRINT" && kSpellings[0xFB] == "LOG10");

// The token names the interpreter uses agree with the table.
namespace tok = machine::tok;
static_assert(kSpellings[tok::kColon] == ":" && kSpellings[tok::kLet] == "LET");
static_assert(kSpellings[tok::kRem] == "REM" && kSpellings[tok::kFn] == "FN");
static_assert(kSpellings[tok::kFor] == "FOR" && kSpellings[tok::kNext] == "NEXT");
static_assert(kSpellings[tok::kThen] == "THEN" && kSpellings[tok::kElse] == "ELSE");
static_assert(kSpellings[tok::kTo] == "TO" && kSpellings[tok::kStep] == "STEP");
static_assert(kSpellings[tok::kAnd] == "AND" && kSpellings[tok::kOr] == "OR");
static_assert(kSpellings[tok::kNot] == "NOT" && kSpellings[tok::kOn] == "ON");
static_assert(kSpellings[tok::kGoto] == "GOTO" && kSpellings[tok::kGosub] == "GOSUB");
static_assert(kSpellings[tok::kErrset] == "ERRSET" && kSpellings[tok::kExit] == "EXIT");
static_assert(kSpellings[tok::kRestore] == "RESTORE" && kSpellings[tok::kOff] == "OFF");
static_assert(kSpellings[tok::kGreaterEqual] == ">=" && kSpellings[tok::kLessEqual] == "<=");
static_assert(kSpellings[tok::kNotEqual] == "<>" && kSpellings[tok::kOpenParen] == "(");
static_assert(kSpellings[tok::kSetCM] == "CM=" && kSpellings[tok::kSetCP] == "CP=");
static_assert(kSpellings[tok::kSetCU] == "CU=" && kSpellings[tok::kSetLL] == "LL=");
static_assert(kSpellings[tok::kSetML] == "ML=" && kSpellings[tok::kLen] == "LEN");
static_assert(kSpellings[tok::kFirstCommand] == "LIST" && kSpellings[tok::kLastCommand] == "DIR");
static_assert(kSpellings[tok::kLastStatement] == "SHELL");

}  // namespace

std::span<const Keyword> KeywordTable() {
  return kKeywords;
}

std::string_view KeywordSpelling(std::uint8_t token) {
  return kSpellings[token];
}

}  // namespace tarn::program
