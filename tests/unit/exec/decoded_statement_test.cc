// Decoded statements against their handlers: each program runs twice in
// step, once as the run loop runs it (statements decoded on their first run
// and run decoded from then on) and once with every statement forced to its
// handler.  After every statement the two machines must agree on the whole
// data image (variables, ControlStack frames and bytes), the TextPointer,
// the statementTerminator, the stack pointer and the output; the error that
// ends a run must be the same error at the same place.
#include <cstring>
#include <string>
#include <vector>

#include "exec/statement_scan.h"
#include "machine/control_transfer.h"
#include "program/store.h"
#include "tests/unit/exec/statement_test_support.h"

namespace tarn::exec::testing {
namespace {

struct Outcome {
  bool ended = false;  // the program ran off its end
  std::optional<ErrorCode> error;
};

// One statement as the run loop takes it: the statement, then the step to
// the next one unless it jumped.  `handlerOnly` forbids decoding it and
// takes the step afresh, with every cache cold.
Outcome Step(StatementMachine& m, bool handlerOnly) {
  Interpreter& in = m.in;
  if (handlerOnly) {
    // Nothing of an earlier statement is remembered either: its
    // expressions are decoded afresh and run step by step on the stored
    // form, as the reader takes them, never by the quick forms.
    in.caches.Invalidate();
    machine::DecodedStatement& d =
        machine::StatementSlot(in.caches.statements, in.exec.textPointer);
    d = {.generation = in.caches.generation,
         .key = machine::StatementKey(in.exec.textPointer, in.exec.statementTerminator),
         .start = in.exec.textPointer,
         .terminator = in.exec.statementTerminator};
  }
  Outcome o;
  try {
    const Position start = in.exec.textPointer;
    ExecuteStatement(in);
    if (!handlerOnly) {
      // The step as the run loop takes it, from its cache.
      o.ended = !StepAfterStatement(in, start);
    } else if (in.exec.jumped) {
      in.exec.jumped = false;
    } else if (!NextStatementStart(in)) {
      o.ended = true;
    }
  } catch (const BasicError& e) {
    o.error = e.code;
  } catch (const machine::ControlTransfer&) {
    o.ended = true;
  }
  return o;
}

struct Case {
  const char* name;
  std::vector<std::string_view> lines;
  std::optional<ErrorCode> error;  // how the run ends; nullopt: at the program's end
};

// Loads the lines into a machine, as RUN leaves them; false when they do
// not register.
bool Load(StatementMachine& m, const std::vector<std::string_view>& lines) {
  // The functions are registered again after each line: only the whole
  // program must register without an error (a DEF stands before its FNEND).
  std::optional<ErrorCode> registered;
  for (const std::string_view l : lines) registered = m.Program({l});
  EXPECT_EQ(registered, std::nullopt);
  m.in.exec.textPointer = program::RecordText(m.in.ProgramStart());
  return !registered;
}

// Runs both machines in step from their TextPointers until the program
// ends or fails, comparing them after every statement; how the decoding
// one's run ended into `last`, and `compared` true when every step agreed.
void RunBoth(StatementMachine& decoded, StatementMachine& handled, Outcome& last, bool& compared) {
  compared = false;
  int steps = 0;
  for (; steps < 40000; ++steps) {
    const Outcome a = Step(decoded, false);
    const Outcome b = Step(handled, true);
    ASSERT_EQ(a.ended, b.ended) << "step " << steps;
    ASSERT_EQ(a.error, b.error) << "step " << steps;
    ASSERT_EQ(decoded.in.exec.textPointer, handled.in.exec.textPointer) << "step " << steps;
    ASSERT_EQ(decoded.in.exec.statementTerminator, handled.in.exec.statementTerminator)
        << "step " << steps;
    ASSERT_EQ(decoded.in.expr.stackPointer, handled.in.expr.stackPointer) << "step " << steps;
    ASSERT_EQ(decoded.in.exec.variableCreated, handled.in.exec.variableCreated) << "step " << steps;
    // The whole image after each of the first statements, then now and then
    // and at the end (a long recursion runs many thousands).
    if (steps < 3000 || steps % 97 == 0 || a.ended || a.error) {
      ASSERT_EQ(std::memcmp(decoded.in.image.At(0), handled.in.image.At(0), 0x10000), 0)
          << "the images differ after step " << steps;
    }
    ASSERT_EQ(decoded.Output(), handled.Output()) << "step " << steps;
    last = a;
    if (a.ended || a.error) break;
  }
  compared = true;
  EXPECT_GT(steps, 3) << "too short to run anything decoded";
  EXPECT_TRUE(last.ended || last.error) << "did not finish";
}

void RunInStep(const Case& c) {
  SCOPED_TRACE(c.name);
  StatementMachine decoded;
  StatementMachine handled;
  if (!Load(decoded, c.lines) || !Load(handled, c.lines)) return;
  Outcome last;
  bool compared;
  RunBoth(decoded, handled, last, compared);
  if (compared) {
    EXPECT_EQ(last.error, c.error);
  }
}

TEST(DecodedStatements, AgreeWithTheirHandlers) {
  const Case cases[] = {
      {"an error in a decoded LET",
       {"10 FOR I = 1 TO 3", "20 X = 1 / (3 - I)", "30 NEXT I"},
       err::kDivisionByZero},
      {"an element subscript out of range",
       {"10 DIM M(5)", "20 FOR L = 1 TO 7", "30 M(L) = L * 2", "40 NEXT L"},
       err::kIntegerRange},
      {"a subscript variable of zero after warm runs",
       {"10 DIM M(5)", "20 FOR L = 3 TO 0 STEP -1", "30 M(L) = L", "40 NEXT L"},
       err::kIntegerRange},
      {"a negative subscript variable",
       {"10 DIM M(5)", "20 FOR L = 2 TO -1 STEP -1", "30 M(L) = L", "40 NEXT L"},
       err::kIntegerRange},
      {"fractions and three-digit subscripts",
       {"10 DIM M(150)", "20 FOR L = 1.5 TO 140 STEP 23.7", "30 M(L) = L", "40 NEXT L",
        "50 FOR L = 100 TO 180 STEP 25", "60 M(L) = -L", "70 NEXT L"},
       err::kIntegerRange},
      {"a subscripted LET whose expression names the array",
       {"10 DIM M(4)", "20 FOR L = 1 TO 4", "30 M(L) = M(L - 1 + (L = 1)) + L", "40 NEXT L",
        "50 PRINT M(4)"},
       std::nullopt},
      {"LET of several variables and elements",
       {"10 DIM M(3)", "20 FOR L = 1 TO 3", "30 M(L) = L, A = A + M(L), B = A", "40 NEXT L",
        "50 PRINT A; B; M(3)"},
       std::nullopt},
      {"an error in a decoded IF condition",
       {"10 K = 0", "20 K = K + 1", "30 IF 1 / (3 - K) THEN 20"},
       err::kDivisionByZero},
      {"IF with statements in its THEN and ELSE parts",
       {"10 K = 0", "20 K = K + 1 : IF K < 5 THEN X = X + K : GOTO 20 ELSE Y = 1 / 0"},
       err::kDivisionByZero},
      {"IF false without an ELSE, THEN a line number",
       {"10 K = 0", "20 K = K + 1 : IF K > 3 THEN 40", "30 GOTO 20", "40 PRINT K"},
       std::nullopt},
      {"GOSUB in a THEN part returns after it",
       {"10 K = 0", "20 K = K + 1 : IF K < 4 THEN GOSUB 100 : PRINT K; ELSE PRINT \"E\"",
        "30 IF K < 6 THEN 20", "40 PRINT : GOTO 999", "100 PRINT \"S\"; : RETURN", "999 REM"},
       std::nullopt},
      {"GOSUB to a missing line",
       {"10 K = 0", "20 K = K + 1", "30 IF K < 3 THEN GOSUB 100 : GOTO 20", "40 GOSUB 200",
        "100 RETURN"},
       err::kNoSuchLine},
      {"GOTO to a missing line after warm GOTOs",
       {"10 K = 0", "20 K = K + 1 : IF K = 4 THEN 50", "30 GOTO 20", "50 GOTO 60"},
       err::kNoSuchLine},
      {"RETURN without GOSUB",
       {"10 K = 0", "20 GOSUB 100", "30 K = K + 1 : IF K < 3 THEN 20", "40 RETURN", "100 RETURN"},
       err::kReturnWithoutGosub},
      {"GOSUB until the stack meets the variables", {"10 K = K + 1 : GOSUB 10"}, err::kOutOfMemory},
      // The room left below the frames takes each value modulo their size.
      {"GOSUB until the stack meets the variables (1)",
       {"10 DIM A$(1) : Z = 0", "20 GOSUB 20"},
       err::kOutOfMemory},
      {"GOSUB until the stack meets the variables (2)",
       {"10 DIM A$(2) : Z = 0", "20 GOSUB 20"},
       err::kOutOfMemory},
      {"GOSUB until the stack meets the variables (3)",
       {"10 DIM A$(3) : Z = 0", "20 GOSUB 20"},
       err::kOutOfMemory},
      {"RETURN over FOR frames of the subroutine",
       {"10 FOR K = 1 TO 4 : GOSUB 100 : NEXT K : PRINT S", "20 END",
        "100 FOR I = 1 TO 3 : S = S + I : IF I = 2 THEN RETURN", "110 NEXT I"},
       std::nullopt},
      {"RETURN to the end of the program",
       {"10 GOTO 30", "20 K = K + 1 : RETURN", "30 GOSUB 20 : GOSUB 20", "40 GOSUB 20",
        "50 IF K < 6 THEN GOSUB 20"},
       std::nullopt},
      {"multi-line functions called from decoded statements",
       {"10 DEF FNF(N)", "20 IF N <= 1 THEN RETURN 1", "30 RETURN N * FNF(N - 1)", "40 FNEND",
        "50 FOR I = 1 TO 5 : A = FNF(I) : IF A < 50 THEN PRINT A; : B = B + FNF(2) ELSE GOSUB 80",
        "60 NEXT I : PRINT B", "70 GOTO 99", "80 C = FNF(3) : RETURN", "99 REM"},
       std::nullopt},
      {"RETURN to a line after a FOR frame is left on top",
       {"10 GOSUB 100", "20 PRINT I", "30 K = K + 1 : IF K < 3 THEN 10", "40 GOTO 999",
        "100 FOR I = 1 TO 2", "110 RETURN", "120 NEXT I", "999 REM"},
       std::nullopt},
      {"NEXT meeting a GOSUB frame",
       {"10 FOR I = 1 TO 3", "20 IF I = 3 THEN GOSUB 40", "30 NEXT I", "40 GOTO 30"},
       err::kNextWithoutFor},
      {"NEXT naming the outer loop over an inner one",
       {"10 FOR I = 1 TO 2", "20 FOR J = 1 TO 3", "30 NEXT J", "40 IF I = 2 THEN FOR J = 1 TO 2",
        "50 NEXT I", "60 NEXT J"},
       err::kNextWithoutFor},
      {"an error in a decoded FOR's limit",
       {"10 FOR I = 1 TO 3", "20 FOR J = 1 TO 1 / (2 - I)", "30 NEXT J", "40 NEXT I"},
       err::kDivisionByZero},
      {"FOR loops run and skipped, bare NEXT, STEP",
       {"10 FOR I = 1 TO 3", "20 FOR J = I TO 2 STEP 0.5 : S = S + J : NEXT",
        "30 NEXT I : PRINT S"},
       std::nullopt},
      {"a FOR whose body is run and skipped by turns",
       {"10 FOR K = 1 TO 6", "20 FOR I = 1 TO K - 3 - (K = 5) * 9 : S = S + I : NEXT I : T = T + K",
        "30 FOR J = 2 TO K - 2", "40 S = S + J", "50 NEXT J", "60 NEXT K", "70 PRINT S; T"},
       std::nullopt},
      {"FOR in a THEN part and in an ELSE part",
       {"10 K = 0", "20 K = K + 1",
        "30 IF K < 4 THEN FOR I = 1 TO K : S = S + I : NEXT I ELSE FOR I = K TO 9 : T = T + I : "
        "NEXT",
        "40 IF K < 7 THEN 20", "50 PRINT S; T"},
       std::nullopt},
      {"a FOR whose limit creates a variable on its first run",
       {"10 FOR K = 1 TO 3", "20 FOR I = 1 TO N + 2 : N = K : NEXT I", "30 NEXT K", "40 PRINT N"},
       std::nullopt},
      {"a new loop of another variable in the same frame",
       {"10 K = 0", "20 K = K + 1 : IF K > 4 THEN 60",
        "30 IF K = 2 * INT(K / 2) THEN FOR J = 1 TO K",
        "40 IF K <> 2 * INT(K / 2) THEN FOR I = 5 TO K STEP -1", "50 NEXT : GOTO 20", "60 NEXT I"},
       err::kNextWithoutFor},
      {"FOR as the last statement",
       {"10 K = 0", "20 K = K + 1 : IF K < 3 THEN 20", "30 FOR I = 1 TO 2"},
       err::kForAtEnd},
      {"LET of a variable alone, to variables and elements",
       {"10 DIM M(3)", "20 FOR L = 1 TO 3", "30 A = L : B = A, C = B", "40 M(L) = C, D = M(L)",
        "50 IF L < 3 THEN E = D ELSE E = A", "60 A = A : M(L) = M(L) : NEXT L",
        "70 PRINT A; B; C; D; E; M(1); M(3)"},
       std::nullopt},
      {"an element's variable alone when the subscript is out of range",
       {"10 DIM M(2)", "20 FOR L = 1 TO 3", "30 A = L * 2", "40 M(L) = A", "50 NEXT L"},
       err::kIntegerRange},
      {"a variable alone when the stack meets the variables",
       {"10 DIM Q(4000) : Y = 1", "20 X = Y : GOSUB 20"},
       err::kOutOfMemory},
      {"FOR from and to variables and literals, the variable itself among them",
       {"10 N = 3 : S = 0 : FOR R = 1 TO 3",
        "20 FOR I = 1 TO N : FOR J = I TO 4 : S = S + J : NEXT J : NEXT I",
        "30 FOR I = I TO 7 : S = S + I : NEXT I", "40 FOR I = 2 TO I : S = S + I : NEXT I",
        "50 FOR K = 1 TO 3 : IF K < 3 THEN FOR J = 2 TO 1 ELSE FOR J = 5 TO 6", "60 NEXT J",
        "70 NEXT K : FOR J = 1.5 TO 3 : S = S + J : NEXT J : FOR J = 1 TO 3 STEP 2 : NEXT J",
        "80 NEXT R : PRINT S; I; J; K"},
       std::nullopt},
      {"FOR and GOSUB until the stack meets the variables (1)",
       {"10 DIM Q(4000) : N = 2", "20 FOR I = 1 TO N : GOSUB 20", "30 NEXT I"},
       err::kOutOfMemory},
      {"FOR and GOSUB until the stack meets the variables (2)",
       {"10 DIM Q(4001) : N = 2", "20 FOR I = 1 TO N : GOSUB 20", "30 NEXT I"},
       err::kOutOfMemory},
      {"FOR and GOSUB until the stack meets the variables (3)",
       {"10 DIM Q(4002) : N = 2", "20 FOR I = 1 TO N : GOSUB 20", "30 NEXT I"},
       err::kOutOfMemory},
      {"FOR and GOSUB until the stack meets the variables (4)",
       {"10 DIM Q(4003) : N = 2", "20 FOR I = 1 TO 2 : GOSUB 20", "30 NEXT I"},
       err::kOutOfMemory},
      {"the benchmark's loop body",
       {"10 K = 0", "20 DIM M(5)", "30 K = K + 1", "40 A = K / 2 * 3 + 4 - 5", "50 GOSUB 100",
        "60 FOR L = 1 TO 5", "70 M(L) = A", "80 NEXT L", "90 IF K < 20 THEN 30", "95 PRINT M(5)",
        "99 GOTO 110", "100 RETURN", "110 REM"},
       std::nullopt},
  };
  for (const Case& c : cases) RunInStep(c);
}

// The LETs and IFs that keep their expression's entry and make its value
// themselves: one of each shape, warm and then changed under them, and more
// of them than the expressions' table holds.
TEST(DecodedStatements, LinkedExpressionsAgreeWithTheirHandlers) {
  // A subroutine that finds the three characters C1, C2, C3 in the program
  // text (P, their position; error 41 when they are not there).
  const std::vector<std::string_view> finder = {
      "900 S = PEEK(261) + 256 * PEEK(262) : E = PEEK(263) + 256 * PEEK(264) : P = 0",
      "910 FOR I = S TO E - 3",
      "920 IF PEEK(I) = C1 AND PEEK(I + 1) = C2 AND PEEK(I + 2) = C3 THEN P = I",
      "930 NEXT I : IF P = 0 THEN P = 1 / 0", "940 RETURN"};
  const auto withFinder = [&](std::vector<std::string_view> lines) {
    lines.insert(lines.end(), finder.begin(), finder.end());
    return lines;
  };
  // More expressions than the expression table has entries, so that they
  // take each other's entries over between their runs.
  std::vector<std::string> many;
  for (int line = 1; line <= 12; ++line) {
    std::string text = std::to_string(100 + line) + " ";
    for (int k = 1; k <= 8; ++k) {
      const int n = line * 8 + k;
      text += (k > 1 ? " : A" : "A") + std::to_string(k) +
              (n % 3 == 0   ? " = K + "
               : n % 3 == 1 ? " = K * "
                            : " = K < ") +
              std::to_string(n);
    }
    many.push_back(text);
  }
  many.push_back("200 K = K + 1 : IF K < 5 THEN 101");
  many.push_back("210 PRINT A1; A2; A3; A4; A5; A6; A7; A8");
  const Case cases[] = {
      {"more linked expressions than entries for them",
       std::vector<std::string_view>(many.begin(), many.end()), std::nullopt},
      {"every linked shape, then a POKE into a literal of a warm sum",
       withFinder({"10 C1 = 55 : C2 = 46 : C3 = 51",
                   "20 K = K + 7.31 : A = SIN(K) : B = K ^ 2 : D = K / 2 * 3 + 4 - 5 : F = K - 1",
                   "30 G = K < 20 : H = ABS(K) : IF K < 40 THEN 20",
                   "40 IF R = 0 THEN R = 1 : GOSUB 900 : POKE P + 2, 57 : K = 0 : GOTO 20",
                   "50 PRINT K; A; B; D; F; G; H", "60 END"}),
       std::nullopt},
      {"a POKE into the name of a warm difference's variable and a comparison's",
       withFinder({"10 ZQB = 1 : ZQC = 100 : ZQD = 3 : ZQE = -50",
                   "20 K = K + 1 : A = ZQB - K : IF K < ZQD THEN 20",
                   "30 IF R = 0 THEN R = 1 : C1 = 90 : C2 = 81 : C3 = 66 : GOSUB 900 : POKE P + 2, "
                   "67 : C3 = 68 : GOSUB 900 : POKE P + 2, 69 : K = 0 : GOTO 20",
                   "40 PRINT K; A", "50 END"}),
       std::nullopt},
      {"sums and differences the plain case does not take",
       {"10 X = 0.5 : Y = 99999", "20 X = 1 + X : Y = Y + 0.0001 : Z = 1E-20 - X",
        "30 W = W - 1E100 : V = 9.99999999 + K", "40 K = K + 1 : IF K < 12 THEN 20",
        "50 PRINT X; Y; Z; W; V"},
       std::nullopt},
      {"an error in a warm function of a LET",
       {"10 K = 3", "20 A = LOG(K)", "30 K = K - 1 : GOTO 20"},
       err::kArgumentRange},
      {"an error in a warm operator of a LET",
       {"10 K = 1", "20 A = 10 ^ K", "30 K = K * 2 : GOTO 20"},
       err::kArgumentRange},
      {"an error in a warm chain of a LET",
       {"10 K = 5", "20 A = K * 2 / (K - 1) + 3", "30 K = K - 1 : GOTO 20"},
       err::kDivisionByZero},
      {"linked IFs with statements, true and false by turns, with and without ELSE",
       {"10 K = K + 1 : IF K - 2 * INT(K / 2) THEN A = A + K ELSE B = B + 1",
        "20 IF K < 4 THEN C = C + 1 : IF K = 2 THEN D = 1 ELSE D = D + 2",
        "30 IF SIN(K) > 0 THEN E = E + 1 : GOTO 10", "40 IF K + 1 < 12 THEN GOTO 10",
        "50 PRINT A; B; C; D; E; K"},
       std::nullopt},
      {"linked IFs of every shape, true and false by turns, with and without ELSE",
       {"10 K = K + 1", "20 IF K - 2 * INT(K / 2) THEN 40", "30 A = A + 1",
        "40 IF SQR(K) > 2 THEN 60 ELSE B = B + 1", "50 IF K THEN 60", "60 IF K + 1 < 9 THEN 10",
        "70 IF K = 9 THEN 10 ELSE PRINT A; B; K"},
       std::nullopt},
      {"linked statements in a multi-line function's body, called at every depth",
       {"10 DEF FNF(N)", "20 M = N - 1 : Q = SIN(N) : R = N * 2 + 1 - Q",
        "30 IF N < 2 THEN RETURN R", "40 RETURN FNF(M) + R", "50 FNEND", "60 K = K + 1",
        "70 A = FNF(K) : IF K < 8 THEN 60", "80 PRINT A; M; Q; R"},
       std::nullopt},
  };
  for (const Case& c : cases) RunInStep(c);
}

// Error 9 raised by each linked statement at every amount of room left
// below the GOSUB frames (a string of one more byte each time moves the
// variables' end by one; the array only shortens the recursion).
TEST(DecodedStatements, LinkedExpressionsMeetTheVariablesWhereTheHandlersDo) {
  const std::string_view statements[] = {
      "A = K + 1", "A = K - 1",       "A = SIN(K)", "A = K ^ 2", "A = K / 2 * 3 + 4 - 5",
      "A = K < 2", "A = K + 1, B = A"};
  const std::string_view conditions[] = {"K < 1E30", "K + 1", "ABS(K) + 1", "K * 2 + 1 - K"};
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> programs;
  for (int room = 1; room <= 3; ++room) {
    const std::string dim = "10 DIM Q(4000), A$(" + std::to_string(room) + ") : K = 1";
    for (const std::string_view s : statements) {
      names.push_back(std::string(s) + " with room " + std::to_string(room));
      programs.push_back({dim, "20 " + std::string(s) + " : GOSUB 20"});
    }
    for (const std::string_view c : conditions) {
      names.push_back("IF " + std::string(c) + " with room " + std::to_string(room));
      programs.push_back({dim, "20 GOSUB 30", "30 IF " + std::string(c) + " THEN 20"});
      names.push_back("IF " + std::string(c) + " THEN GOSUB with room " + std::to_string(room));
      programs.push_back({dim, "20 IF " + std::string(c) + " THEN GOSUB 20"});
    }
  }
  for (std::size_t k = 0; k < programs.size(); ++k) {
    RunInStep({names[k].c_str(),
               std::vector<std::string_view>(programs[k].begin(), programs[k].end()),
               err::kOutOfMemory});
  }
}

// A change of the program between two runs of it (the variables kept, as
// GOTO from a direct line keeps them): the links made by the first run
// must not survive into the second.
TEST(DecodedStatements, LinksDoNotSurviveAnEditOrRen) {
  const std::vector<std::string_view> lines = {
      "10 K = 0", "20 K = K + 1.5 : A = SIN(K) : B = K ^ 2 : IF K < 19 THEN 20",
      "30 PRINT K; A; B"};
  struct Change {
    const char* name;
    void (*apply)(StatementMachine& m);
  };
  const Change changes[] = {
      {"an edit of the same length",
       [](StatementMachine& m) {
         EXPECT_EQ(m.Program({"20 K = K + 2.5 : A = COS(K) : B = K ^ 3 : IF K < 39 THEN 20"}),
                   std::nullopt);
       }},
      {"a line inserted before the warm ones",
       [](StatementMachine& m) { EXPECT_EQ(m.Program({"5 C = 1"}), std::nullopt); }},
      {"REN",
       [](StatementMachine& m) {
         m.in.prog.renumberStart = 100;
         m.in.prog.renumberStep = 5;
         EXPECT_FALSE(program::Renumber(m.in));
       }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    StatementMachine decoded;
    StatementMachine handled;
    if (!Load(decoded, lines) || !Load(handled, lines)) return;
    Outcome last;
    bool compared;
    RunBoth(decoded, handled, last, compared);
    if (!compared) continue;
    for (StatementMachine* m : {&decoded, &handled}) {
      c.apply(*m);
      m->in.exec.textPointer = program::RecordText(m->in.ProgramStart());
      m->in.exec.statementTerminator = kCarriageReturn;
    }
    RunBoth(decoded, handled, last, compared);
    if (compared) {
      EXPECT_TRUE(last.ended);
    }
  }
}

}  // namespace
}  // namespace tarn::exec::testing
