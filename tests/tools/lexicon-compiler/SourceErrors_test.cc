/*
 * Feeds lexicon source texts to the compiler and compares the exact text of every refusal and
 * warning. Refusal turns one compile into a single string, either what() of the thrown SourceError
 * or "(accepted)", so accepted and refused cases sit side by side in one table. Faults breaks a
 * SourceFaultList into one message per fault, to check that a run names every independent fault
 * and none that merely follow from an earlier one. Messages begin with "src.lex:N:" for a fault on
 * a given source line, and with "src.lex:" alone for what only the whole source shows. The warning
 * test checks that warnings leave the compiled bytes unchanged.
 */
#include <gtest/gtest.h>

#include "tools/lexicon-compiler/LexiconCompiler.h"
#include "tools/lexicon-writer/SourceError.h"
#include "tools/lexicon-writer/SourceFaults.h"

namespace {

// Four lines; the lines of each case follow from line 5 on.
constexpr std::string_view prefix =
    "[lexicon]\n"
    "language 0x143B\n"
    "[flags]\n"
    "noun NI 3 4\n";

// With whole set, source is the entire text and its lines count from 1; otherwise they count from
// 5, after the prefix.
struct RefusalCase {
  std::string source;  // after the prefix, unless whole is set
  std::string message;
  bool whole = false;
};

// Any exception other than SourceError escapes and fails the test, which keeps faults of other
// kinds from passing as accepted.
std::string Refusal(const RefusalCase& c) {
  const std::string text = c.whole ? c.source : std::string(prefix) + c.source;
  try {
    CompileLexiconSource(text, "src.lex", {});
  } catch (const SourceError& e) {
    return e.what();
  }
  return "(accepted)";
}

TEST(SourceErrors, NameTheLineAndTheFault) {
  // Worked cases: 200 'a' give 200 units; 100 + 1 + 98 = 199 characters give 200 units too,
  // because a written hyphen is stored as two. "bi-la" and the same word with U+2011 are one
  // stored word. A flag entry defined below a word does not count, even in a later [flags]. An
  // empty rewrite into an empty one with cost index 4 is refused without a costs line, but
  // accepted once costs gives index 4 the value 1.
  const RefusalCase cases[] = {
      // Structure and settings.
      {"word 1\n",
       "src.lex:1: a line before the first section; begin with [lexicon], [flags], [words] or [rules]\n"
       "src.lex: no \"language\" line in [lexicon]",
       true},
      {"[lexicon]\n", "src.lex: no \"language\" line in [lexicon]", true},
      {"[lexicon]\nlanguage 0x10000\n", "src.lex:2: language \"0x10000\" is no number from 0 to 65535", true},
      {"[lexicon]\nlanguage lule\n", "src.lex:2: language \"lule\" is no number from 0 to 65535", true},
      {"[lexicon]\nlanguage 1\nlanguage 2\n", "src.lex:3: language is given twice (first at line 2)", true},
      {"[word]\n", "src.lex:5: unknown section [word]; the sections are [lexicon], [flags], [words] and [rules]"},
      {"[words] noun\n", "src.lex:5: a section header is a line of its own: [lexicon], [flags], [words] or [rules]"},
      {"[lexicon]\ncosts 1 2 3 4 5 6 7 8 9 10 11 12 13 14\n", "src.lex:6: at most 13 costs, not 14"},
      {"[lexicon]\ncosts 8 x\n", "src.lex:6: cost \"x\" is no number from 0 to 65535"},
      {"[lexicon]\nlimits 1 2 3 4 5\n", "src.lex:6: expected limits and six numbers"},
      {"[lexicon]\ncombination 1 2 3 256\n", "src.lex:6: byte \"256\" is no number from 0 to 255"},
      {"[lexicon]\nmargin 3\n",
       "src.lex:6: unknown setting \"margin\"; [lexicon] has language, costs, limits and combination"},
      // Flag entries.
      {"verb VQ\n", "src.lex:5: flag word \"VQ\": unknown letter 'Q'"},
      {"verb VI 1\n", "src.lex:5: an entry is CODE, or CODE PENALTY_A PENALTY_B, not \"VI 1\""},
      {"noun VI\n", "src.lex:5: flag entry \"noun\" is defined twice (first at line 4)"},
      {"9lives VI\n",
       "src.lex:5: flag entry name \"9lives\" is no name: a letter or '_', then letters, digits, '_', '.' or '-'"},
      {"verb\n", "src.lex:5: expected NAME CODE [PENALTY_A PENALTY_B] or NAME or TAKE NEXT"},
      {"either or noun\n", "src.lex:5: expected NAME or TAKE NEXT"},
      {"either or noun verb\n", "src.lex:5: no flag entry \"verb\""},
      {"either or noun 7\n", "src.lex:5: no flag entry \"7\""},
      {"one or noun two\ntwo or noun one\n", "src.lex:5: the OrEntry chain from entry 1 comes back to entry 1"},
      {"one or noun noun\ntwo or one noun\n",
       "src.lex:6: the OrEntry takes entry 1, itself an OrEntry; it must take an ordinary entry"},
      // Words.
      {"[words]\nguolle\n", "src.lex:6: the word \"guolle\" has no flag entry"},
      {"[words]\nguolle noun 3\n", "src.lex:6: expected WORD FLAG_ENTRY"},
      {"[words]\nguolle verb\n", "src.lex:6: no flag entry \"verb\" above this line"},
      {"[words]\nguolle 1\n", "src.lex:6: no flag entry \"1\" above this line"},
      {"[words]\nguolle verb\n[flags]\nverb VI\n", "src.lex:6: no flag entry \"verb\" above this line"},
      {"[words]\nguolle noun\nbiila noun\nguolle 0\n",
       "src.lex:8: the word \"guolle\" is given twice (first at line 6)"},
      {"[words]\nbi-la noun\nbi\xE2\x80\x91la noun\n",
       "src.lex:7: the word \"bi\xE2\x80\x91la\" is given twice (first at line 6)"},
      {"[words]\n\xC2\xAD" "bila noun\n",
       "src.lex:6: word \"\xC2\xAD" "bila\": a hyphenation point (U+00AD) at the start or the end of a word"},
      {"[words]\nbi\x7Fla noun\n", "src.lex:6: word \"bi\x7Fla\": control character U+007F in a word"},
      {"[words]\n" + std::string(200, 'a') + " noun\n",
       "src.lex:6: word \"" + std::string(200, 'a') +
           "\": the word has 200 units in stored form; at most 199 are allowed"},
      {"[words]\n" + std::string(100, 'a') + "-" + std::string(98, 'a') + " noun\n",
       "src.lex:6: word \"" + std::string(100, 'a') + "-" + std::string(98, 'a') +
           "\": the word has 200 units in stored form; at most 199 are allowed"},
      {"[words]\ngu\xC3olle noun\n", "src.lex:6: invalid UTF-8 at byte 4 of the line"},
      {std::string("[words]\ngu") + '\0' + "olle noun\n", "src.lex:6: a NUL byte in the line"},
      // Rules.
      {"[rules]\nrule 0 AA\n", "src.lex:6: a rule belongs to a state: put a \"state\" line before it"},
      {"[rules]\non A start\n", "src.lex:6: a transition belongs to a state: put a \"state\" line before it"},
      {"[rules]\nstate start\nalt 0 A 0 0 start 0\n",
       "src.lex:7: an alternative belongs to a rule: put a \"rule\" line before it"},
      {"[rules]\nstate start\nstate start\n", "src.lex:7: state \"start\" is defined twice (first at line 6)"},
      {"[rules]\nstate start\non AB start\non CA start\n", "src.lex:8: the state has a transition on A already"},
      {"[rules]\nstate start\non A elsewhere\n", "src.lex:7: no state named \"elsewhere\""},
      {"[rules]\nstate start\non A 1\n", "src.lex:7: no state \"1\""},
      {"[rules]\nstate start\nrule 0 AA\nalt 0 A 0 13 start 0\n",
       "src.lex:8: cost index \"13\" is no number from 0 to 12"},
      {"[rules]\nstate start\nrule 0 AA\nalt 0 AB 4 1 start 0\n",
       "src.lex:8: variant mask \"4\" selects units beyond the replacement's 2"},
      {"[rules]\nstate start\nrule 0 AA\nalt 0 A 0 1 start\n",
       "src.lex:8: expected alt SPAN_MASK REPLACEMENT VARIANT_MASK COST_INDEX NEXT_STATE COMPARE_COUNT"},
      {"[rules]\nstate start\nrule 0 AA\nalt 0 A 0 1 later 0\nstate other\n",
       "src.lex:8: no state named \"later\""},
      {"[rules]\nstate start\nrule 0x100000000 AA\n",
       "src.lex:7: history mask \"0x100000000\" is no number from 0 to 4294967295"},
      {"[rules]\nstate start\nrule 0 \xC2\xAD" "A\n",
       "src.lex:7: \"\xC2\xAD" "A\": a hyphenation point (U+00AD) at the start or the end of a word"},
      {"[rules]\nstate start\nrule 0 \"\"\nalt 0 \"\" 0 4 other 0\nstate other\nrule 0 \"\"\nalt 0 \"\" 0 4 start 0\n",
       "src.lex:11: a rewrite of nothing into nothing at no cost leads back to state \"start\"; "
       "the suggestion search would not end"},
      {"[lexicon]\ncosts 8 12 10 6 1\n[rules]\nstate start\nrule 0 \"\"\nalt 0 \"\" 0 4 start 0\n", "(accepted)"},
      {"[rules]\nstate start\ngoto A\n", "src.lex:7: unknown line \"goto\"; [rules] has state, on, rule and alt lines"},
  };
  // Prints the case's source with any mismatch, so the failing row can be found.
  for (const RefusalCase& c : cases) EXPECT_EQ(Refusal(c), c.message) << c.source;
}

// Exercises a byte-order mark, CR LF and LF endings, tabs, blank and whitespace-only lines,
// comments after a header and after fields, and a last line without a line end. A '#' that begins
// a field starts a comment; one inside a field, as in "NI#not-a-comment" or "c#", belongs to the
// field.
TEST(SourceErrors, CommentsBlankLinesAndLineEndsAreNoFaults) {
  const std::string source =
      "\xEF\xBB\xBF# a byte-order mark, then a comment\r\n"
      "[lexicon]   # after a header\r\n"
      "\r\n"
      "\tlanguage\t0x043B\n"
      "[flags]\n"
      "noun NI#not-a-comment 3 4\n"  // '#' inside a field is part of it
      "[words]\n"
      "c#  noun  # a word may hold '#'\n"
      "  \n"
      "[rules]\n"
      "state start\n"
      "rule 0 \"\"\n"
      "alt 0 \"\" 0 0 start 0";
  EXPECT_EQ(Refusal({source, "", true}), "src.lex:6: flag word \"NI#not-a-comment\": unknown letter '#'");
  std::string fixed = source;
  // Drops the 14 characters of "#not-a-comment". That the rest is accepted shows none of the other
  // constructs is a fault.
  fixed.replace(fixed.find("#not-a-comment"), 14, "");
  EXPECT_EQ(Refusal({fixed, "", true}), "(accepted)");
}

// Every fault of a run, a message each, in the order found: the lines as
// they come, then what only the whole source shows.
std::vector<std::string> Faults(const std::string& source) {
  // Returns an empty list when the source is accepted.
  try {
    CompileLexiconSource(std::string(prefix) + source, "src.lex", {});
  } catch (const SourceFaultList& e) {
    std::vector<std::string> messages;
    for (const SourceError& fault : e.shown) messages.push_back(fault.what());
    return messages;
  } catch (const SourceError& e) {
    return {std::string("(stopped) ") + e.what()};
  }
  return {};
}

// A line that fails takes its place all the same, so that the lines after
// it fail only for faults of their own.
TEST(SourceErrors, EveryFaultOfARunIsNamedWithoutFaultsThatFollowFromIt) {
  // what names the case in failure output; messages lists every fault expected, in order.
  struct Case {
    const char* what;
    std::string source;  // after the prefix
    std::vector<std::string> messages;
  };
  // "a bad flag entry keeps its name and its number": verb stays entry 1 and adj entry 2, so
  // "manna verb" and "buorre 2" raise nothing. The OrEntry chain and the state reference appear
  // after the line faults because they are checked once the whole source has been read.
  const Case cases[] = {
      {"three bad lines in three sections",
       "verb VQ\n[words]\nguolle verb2\nbiila noun\n[rules]\nstate start\non A nowhere\n",
       {"src.lex:5: flag word \"VQ\": unknown letter 'Q'", "src.lex:7: no flag entry \"verb2\" above this line",
        "src.lex:11: no state named \"nowhere\""}},
      {"a bad flag entry keeps its name and its number", "verb VQ\nadj JI\n[words]\nmanna verb\nbuorre 2\n",
       {"src.lex:5: flag word \"VQ\": unknown letter 'Q'"}},
      {"an OrEntry that names no entry keeps its number", "both or noun missing\nadj JI\n[words]\nbuorre 2\n",
       {"src.lex:5: no flag entry \"missing\""}},
      {"a state defined twice still opens a state", "[rules]\nstate start\non A start\nstate start\non A start\n",
       {"src.lex:8: state \"start\" is defined twice (first at line 6)"}},
      {"a bad rule keeps its alternatives", "[rules]\nstate start\nrule 0x100000000 AA\nalt 0 A 0 1 start 0\n",
       {"src.lex:7: history mask \"0x100000000\" is no number from 0 to 4294967295"}},
      {"the lines under an unknown header wait for a good one", "[word]\nguolle noun\n[words]\nbiila noun\n",
       {"src.lex:5: unknown section [word]; the sections are [lexicon], [flags], [words] and [rules]"}},
      {"a header with more on its line opens its section", "[words] noun\nguolle noun\n",
       {"src.lex:5: a section header is a line of its own: [lexicon], [flags], [words] or [rules]"}},
      {"every later copy of a word, with the first", "[words]\nguolle noun\nguolle noun\nbiila noun\nguolle 0\n",
       {"src.lex:7: the word \"guolle\" is given twice (first at line 6)",
        "src.lex:9: the word \"guolle\" is given twice (first at line 6)"}},
      {"words given twice beside bad lines", "[words]\nguolle noun\nbiila verb\nguolle noun\n",
       {"src.lex:7: no flag entry \"verb\" above this line",
        "src.lex:8: the word \"guolle\" is given twice (first at line 6)"}},
      {"a CR alone inside a line of LF lines", "[words]\nguolle noun\rbiila noun\n",
       {"src.lex:6: a CR inside the line; lines end with LF or CR LF"}},
      {"a flag entry chain and a state reference, both found at the end",
       "one or noun two\ntwo or noun one\n[rules]\nstate start\non A later\n",
       {"src.lex:5: the OrEntry chain from entry 1 comes back to entry 1", "src.lex:9: no state named \"later\""}},
  };
  for (const Case& c : cases) EXPECT_EQ(Faults(c.source), c.messages) << c.what;
}

TEST(SourceErrors, AreShownUpToTheBoundAndTheRestCounted) {
  for (const size_t bad : {maxShownFaults, maxShownFaults + 1, maxShownFaults + 50}) {
    SCOPED_TRACE(bad);
    std::string source = std::string(prefix) + "[words]\n";
    for (size_t i = 0; i < bad; ++i) source += "word" + std::to_string(i) + " verb\n";
    try {
      CompileLexiconSource(source, "src.lex", {});
      FAIL() << "accepted";
    } catch (const SourceFaultList& e) {
      // However many faults there are, only maxShownFaults are kept, and notShown counts the rest.
      ASSERT_EQ(e.shown.size(), maxShownFaults);
      EXPECT_EQ(e.notShown, bad - maxShownFaults);
      EXPECT_STREQ(e.shown.front().what(), "src.lex:6: no flag entry \"verb\" above this line");
      const std::string text = e.what();
      // The last line of the combined text is the last shown fault when none were dropped, and
      // otherwise a count of the ones not shown.
      const std::string lastLine = text.substr(text.rfind('\n') + 1);
      EXPECT_EQ(lastLine, bad == maxShownFaults ? "src.lex:105: no flag entry \"verb\" above this line"
                                                : "src.lex: " + std::to_string(bad - maxShownFaults) +
                                                      " more errors not shown");
    }
  }
}

// Warnings do not stop the compile. 1083 in decimal is 0x043B, so it draws no warning, while 0 is
// printed in hex as 0x0000.
TEST(SourceWarnings, NameALanguageNoBuildOpensAndALexiconWithoutWords) {
  struct Case {
    std::string source;
    std::vector<std::string> warnings;
  };
  const std::string words = "[flags]\nnoun NI\n[words]\nguolle noun\n";
  // Builds the expected warning for a language number on a given source line. The language is
  // passed as the text expected in the message.
  const auto noBuild = [](const char* line, const char* language) {
    return std::string("src.lex:") + line + ": warning: no library opens language " + language +
           "; the Lule Sami builds open 0x143B, the Northern Sami builds 0x043B";
  };
  const Case cases[] = {
      {"[lexicon]\nlanguage 0x143B\n" + words, {}},
      {"[lexicon]\nlanguage 1083\n" + words, {}},
      // The Lule builds open a lexicon asked for as Lule Sami, Norway, but
      // only one whose header says 0x143B; no header says "any language".
      {"[lexicon]\nlanguage 0x103B\n" + words, {noBuild("2", "0x103B")}},
      {"[lexicon]\nlanguage 0xFFFF\n" + words, {noBuild("2", "0xFFFF")}},
      {"# English\n[lexicon]\nlanguage 0x0409\n" + words, {noBuild("3", "0x0409")}},
      {"[lexicon]\nlanguage 0x143B\n[flags]\nnoun NI\n", {"src.lex: warning: the source has no words"}},
      {"[lexicon]\nlanguage 0\n[words]\n", {noBuild("2", "0x0000"), "src.lex: warning: the source has no words"}},
  };
  for (const Case& c : cases) {
    // CompileLexicon returns warnings alongside the bytes, where CompileLexiconSource returns only
    // the bytes.
    const CompiledSource compiled = CompileLexicon(c.source, "src.lex", {});
    EXPECT_EQ(compiled.warnings, c.warnings) << c.source;
    // The same source must give identical bytes from both entry points, so a warning never alters
    // the output.
    EXPECT_EQ(compiled.bytes, CompileLexiconSource(c.source, "src.lex", {}));
  }
}

}  // namespace
