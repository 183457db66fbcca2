// A small host: loads a built speller library by path, exactly as a word
// processor does, and reports what it answers. Given a main lexicon it also
// verifies a text with it, word by word, as a word processor would.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tools/host-loader/SpellerLibrary.h"
#include "tools/hosts/CommandLine.h"
#include "tools/hosts/LanguageNotes.h"
#include "tools/hosts/ResultNames.h"
#include "tools/hosts/TextInput.h"
#include "tools/hosts/VerifyRun.h"
#include "tools/lexicon-writer/HostForm.h"

namespace {

// Exit codes beyond 0 (all calls succeeded), 1 (a call failed), 2 (usage).
constexpr int exitVerifyUnavailable = 3;

// CheckText refuses a text of this many UTF-16 units or more before it loads any library.
constexpr uint32_t sizeLimit = 0x800000;

// Filled by Parse. Without --lexicon, libraries holds every positional path. With it, libraries
// holds exactly one, and textFile holds the optional second positional.
struct Arguments {
  std::vector<std::string> libraries;
  std::string lexicon;
  // These are kept in command-line order, which is the order VerifyWith opens them and the order
  // of the ids after the main lexicon in each check.
  std::vector<std::pair<std::string, uint32_t>> userLists;  // path and list type
  std::string textFile;  // empty or "-": standard input
  // Stays LanguageAny unless --language is given. Every OpenLex gets it.
  uint32_t language = LanguageAny;
  bool anagrams = false;
};

// Prints to stdout for a help request. Otherwise it goes to RefuseCommandLine along with the
// problem.
void Usage(std::FILE* to, const char* program) {
  std::fprintf(to,
               "usage: %s SPELLER-LIBRARY...\n"
               "       %s SPELLER-LIBRARY --lexicon FILE [--user FILE]... [--exclude FILE]...\n"
               "          [--language NUMBER] [--anagrams] [TEXT-FILE | -]\n"
               "The first form prints what each library answers about itself; the second\n"
               "verifies a UTF-8 text (standard input without TEXT-FILE) against the main\n"
               "lexicon and the user lists and prints every word the library reports, with\n"
               "the suggestions for an unknown word (and its anagrams with --anagrams).\n"
               "A user list (--user) or exclusion list (--exclude) is a text file, one word a\n"
               "line, in UTF-8 or UTF-16 after a byte-order mark, else in code page 1252.\n"
               "--language is the Windows language identifier the lexicons must have\n"
               "(0x143B Lule Sami, 0x043B Northern Sami; default 0xFFFF, any).\n"
               "Exit codes: 0 every call succeeded, 1 a call failed, 2 a wrong command line,\n"
               "3 the library cannot verify yet.\n",
               program, program);
}

// A file that is there and does not begin as a shared library does (ELF, or
// a Windows module's "MZ"): a text given without --lexicon, which the
// loader would only fail to load.
bool IsText(const std::string& path) {
  // A filesystem error is dropped, so a path that cannot be examined counts as no regular file and
  // so as no text.
  std::error_code ignored;
  if (!std::filesystem::is_regular_file(path, ignored)) return false;
  char start[4] = {};
  std::ifstream in(path, std::ios::binary);
  // A file shorter than four bytes cannot hold either signature and counts as text.
  if (!in.read(start, sizeof start)) return true;
  // The literal is split because "\x7FELF" would be read as one longer hex escape, since E and F
  // are hex digits. Only the first two bytes are compared for "MZ".
  return std::memcmp(start, "\x7F" "ELF", 4) != 0 && std::memcmp(start, "MZ", 2) != 0;
}

// Empty when the command line is good, else what is wrong with it.
std::string Parse(int argc, char** argv, Arguments& out) {
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // This is checked before any ++i, so a value option given last is refused rather than read
    // past argv.
    const bool hasValue = i + 1 < argc;
    if ((arg == "--lexicon" || arg == "--user" || arg == "--exclude" || arg == "--language") && !hasValue)
      return arg + " needs a value";
    if (arg == "--lexicon") {
      // A repeated --lexicon replaces the earlier value.
      out.lexicon = argv[++i];
    } else if (arg == "--user") {
      out.userLists.emplace_back(argv[++i], LexiconTypeWordList);
    } else if (arg == "--exclude") {
      out.userLists.emplace_back(argv[++i], LexiconTypeExclusionList);
    } else if (arg == "--anagrams") {
      out.anagrams = true;
    } else if (arg == "--language") {
      const std::string number = argv[++i];
      size_t used = 0;
      try {
        // Base 0 takes "0x143B" as hex, a leading 0 as octal and anything else as decimal. stoul
        // throws when there are no digits or the number is out of range, and that is treated as
        // used 0. Example: "12ab" uses 2 of 4 characters and is refused.
        out.language = static_cast<uint32_t>(std::stoul(number, &used, 0));
      } catch (const std::exception&) {
        used = 0;
      }
      if (used == 0 || used != number.size()) return "--language takes a number, not \"" + number + "\"";
      // A number that parses but exceeds 16 bits, such as 0x10000, is refused.
      if (out.language > 0xFFFF)
        return "--language takes a 16-bit language identifier (0 to 0xFFFF), not \"" + number + "\"";
    } else if (IsOption(arg)) {
      return "unknown option " + arg;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.empty()) return "no library given";
  // Without --lexicon every positional is described as a library. A "-" or a text file there is
  // refused early with a hint, since loading it would only fail.
  if (out.lexicon.empty()) {
    if (!out.userLists.empty()) return "--user and --exclude need --lexicon";
    for (const std::string& path : positional)
      if (path == "-" || IsText(path))
        return (path == "-" ? std::string("standard input") : path) +
               " is no library but a text; a text is verified with --lexicon MAIN-LEXICON";
    out.libraries = positional;
    return "";
  }
  // With --lexicon, the first positional is the library and the optional second is the text.
  if (positional.size() > 2) return "with --lexicon, one library and at most one text file";
  out.libraries = {positional[0]};
  if (positional.size() == 2) out.textFile = positional[1];
  return "";
}

std::string Narrow(const char16_t* text) {
  std::string out;
  for (; *text != 0; ++text) out += *text < 0x80 ? static_cast<char>(*text) : '?';
  return out;
}

// Prints the library's own answers; false when one of them is not 0.
bool Describe(const SpellerLibrary& speller, const std::string& path) {
  // Zero-filled, so Narrow finds a zero unit when the library writes nothing.
  char16_t notice[64] = {};
  VersionInfo info{notice, 0, 0, 0, 64, 0};
  const uint32_t version = speller.Version(&info);
  InitParams params{InterfaceVersion};
  // Stays -1 in the printout when Init does not set it.
  int32_t session = -1;
  const uint32_t init = speller.Init(&session, &params);
  std::printf("%s\n  SpellerVersion: %s\n"
              "    interface version 0x%08X (speller interface %u), vendor version 0x%08X, vendor %u,\n"
              "    capabilities 0x%X; notice \"%s\"\n",
              path.c_str(), DescribeResult(version).c_str(), info.apiVersion, info.apiVersion >> 24,
              info.vendorVersion, info.vendorId, info.capabilities, Narrow(notice).c_str());
  std::printf("  SpellerInit: %s\n    session %d\n", DescribeResult(init).c_str(), session);
  // The three ids are queried and printed whatever Init answered, and they do not affect the
  // return value.
  std::printf("  SpellerBuiltinUdr: the built-in user lists (replacements offered, replacements made,\n"
              "    the user's own words) have the lexicon ids %d, %d and %d\n",
              speller.BuiltinUdr(session, 0), speller.BuiltinUdr(session, 1), speller.BuiltinUdr(session, 2));
  // Terminate runs even after a failed Init.
  const uint32_t terminated = speller.Terminate(session, 0);
  std::printf("  SpellerTerminate: %s\n", DescribeResult(terminated).c_str());
  return version == 0 && init == 0 && terminated == 0;
}

// Opens one lexicon into the session; -1 (with a message) when it fails.
int32_t Open(const SpellerLibrary& speller, const Arguments& args, int32_t session, const std::string& path,
             uint32_t type) {
  std::u16string widePath;
  // The problem from WideName already names the file.
  if (std::string problem; !WideName(path, widePath, problem)) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return -1;
  }
  LexiconOpenIn in{widePath.c_str(), 0, type, args.language};
  // The language field is read back even on refusal, because a list reports its language then too.
  LexiconOpenOut out{nullptr, -1, 0, 0, 0, 0};
  const uint32_t result = speller.OpenLex(session, &in, &out);
  if (result != 0) {
    std::fprintf(stderr, "%s: cannot open: result %s\n", path.c_str(), DescribeResult(result).c_str());
    if (result == ResultLanguageMismatch)
      std::fprintf(stderr, "%s\n", LanguageMismatchNote("the lexicon", path, args.libraries[0], args.language).c_str());
    // A list tells its language even when it is refused.
    if (result == ResultUserListLanguageMismatch)
      std::fprintf(stderr, "  the list is for %s; --language asks for %s\n", LanguageName(out.language & 0xFFFF).c_str(),
                   LanguageName(args.language).c_str());
    return -1;
  }
  // Only the low 16 bits are shown as the language.
  std::printf("opened %s: handle %d, language 0x%04X\n", path.c_str(), out.lexicon, out.language & 0xFFFF);
  return out.lexicon;
}

// Where a text index lies, as line:column, both from 1, columns in characters.
std::string Position(const std::u16string& text, uint32_t index) {
  // Lines are counted by '\n'. Columns count UTF-16 units except low surrogates. Example: in
  // "a\nb😀c", index 5 ('c') gives 2:3. An index past the end stops at the text's end.
  unsigned line = 1, column = 1;
  for (uint32_t i = 0; i < index && i < text.size(); ++i) {
    if (text[i] == u'\n') {
      ++line;
      column = 1;
    } else if (text[i] < 0xDC00 || text[i] > 0xDFFF) {
      ++column;  // the second half of a surrogate pair is no character of its own
    }
  }
  return std::to_string(line) + ":" + std::to_string(column);
}

void Print(const std::u16string& text, const VerifyReport& report) {
  // substr cuts a length that runs past the end of the text.
  const std::string word = EncodeUtf8(std::u16string_view(text).substr(report.start, report.length));
  std::printf("%s %s \"%s\"", Position(text, report.start).c_str(), StatusName(report.status).c_str(), word.c_str());
  if (!report.replacement.empty()) std::printf(" -> \"%s\"", EncodeUtf8(report.replacement).c_str());
  std::printf("\n");
}

void PrintList(const char* what, const std::vector<std::u16string>& list) {
  std::printf("    %s:", what);
  if (list.empty()) std::printf(" none");
  // A comma goes before every entry but the first.
  for (size_t i = 0; i < list.size(); ++i) std::printf("%s \"%s\"", i == 0 ? "" : ",", EncodeUtf8(list[i]).c_str());
  std::printf("\n");
}

// Opens the lexicons into `lexicons` (the caller closes them) and verifies.
int VerifyWith(const SpellerLibrary& speller, int32_t session, const Arguments& args, const std::u16string& text,
               std::vector<int32_t>& lexicons) {
  // The main lexicon is opened first, then the lists in command-line order. Only successful opens
  // enter lexicons, so the caller closes exactly those even when a later Open fails.
  const int32_t main = Open(speller, args, session, args.lexicon, LexiconTypeMain);
  if (main < 0) return 1;
  lexicons.push_back(main);
  for (const auto& [path, type] : args.userLists) {
    const int32_t list = Open(speller, args, session, path, type);
    if (list < 0) return 1;
    lexicons.push_back(list);
  }
  // The options are set once per session, before any verify call.
  if (const uint32_t set = speller.SetOptions(session, 0, OptionRepeatedWords); set != 0) {
    std::fprintf(stderr, "setting the options failed: result %s\n", DescribeResult(set).c_str());
    return 1;
  }
  // The callback runs inside the verify loop. Suggestion and anagram calls use the same session
  // and lexicons between verify calls, and only for StatusUnknownWord.
  const VerifyTotals totals = VerifyText(speller, session, lexicons, text, [&](const VerifyReport& report) {
    Print(text, report);
    if (report.status != StatusUnknownWord) return;
    PrintList("suggestions",
              SuggestFor(speller, session, lexicons, text, report.start, report.length, CommandSuggest));
    if (args.anagrams)
      PrintList("anagrams", SuggestFor(speller, session, lexicons, text, report.start, report.length, CommandAnagrams));
  });
  // ResultUnsupported gets its own exit code, 3, so a library that cannot verify is told apart
  // from a failing one.
  if (totals.result == ResultUnsupported) {
    std::printf("verification is not available in this library yet: result %s\n",
                DescribeResult(totals.result).c_str());
    return exitVerifyUnavailable;
  }
  if (totals.result != 0) {
    std::printf("SpellerCheck failed in call %u: result %s\n", totals.calls, DescribeResult(totals.result).c_str());
    return 1;
  }
  std::printf("%zu UTF-16 units checked in %u SpellerCheck calls (each call stops at a word it reports): "
              "%u words reported\n",
              text.size(), totals.calls, totals.reports);
  return 0;
}

int CheckText(const Arguments& args) {
  std::u16string text;
  // The text is read and checked before the library is loaded, so a bad text fails without loading
  // anything.
  if (std::string problem; !ReadUtf8Text(args.textFile, text, problem)) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
  }
  if (text.size() >= sizeLimit) {
    std::fprintf(stderr, "the text has %zu UTF-16 units; the interface takes fewer than %u\n", text.size(),
                 sizeLimit);
    return 1;
  }

  SpellerLibrary speller;
  std::string error;
  if (!speller.Load(args.libraries[0], error)) {
    std::fprintf(stderr, "%s: %s\n", args.libraries[0].c_str(), error.c_str());
    return 1;
  }
  InitParams params{InterfaceVersion};
  int32_t session = -1;
  // On a failed Init, nothing has been opened and Terminate is not called.
  if (const uint32_t init = speller.Init(&session, &params); init != 0) {
    std::fprintf(stderr, "%s: SpellerInit failed: result %s\n", args.libraries[0].c_str(),
                 DescribeResult(init).c_str());
    return 1;
  }
  std::printf("%s: session %d\n", args.libraries[0].c_str(), session);
  std::vector<int32_t> lexicons;
  // Whatever VerifyWith returns (0, 1 or 3), the lexicons it opened are closed and the session is
  // terminated afterwards.
  int outcome = VerifyWith(speller, session, args, text, lexicons);
  for (const int32_t lexicon : lexicons) {
    // A failed close turns the outcome into 1, even after a successful verification or exit code
    // 3.
    if (const uint32_t closed = speller.CloseLex(session, lexicon, 0); closed != 0) {
      std::fprintf(stderr, "SpellerCloseLex(%d) failed: result %s\n", lexicon, DescribeResult(closed).c_str());
      outcome = 1;
    }
  }
  // A failed Terminate gives 1 whatever the outcome was.
  if (const uint32_t terminated = speller.Terminate(session, 0); terminated != 0) {
    std::fprintf(stderr, "SpellerTerminate failed: result %s\n", DescribeResult(terminated).c_str());
    return 1;
  }
  return outcome;
}

int Run(int argc, char** argv) {
  // Help is checked before parsing, so it wins over a bad command line.
  if (HelpAsked(argc, argv)) {
    Usage(stdout, argv[0]);
    return 0;
  }
  Arguments args;
  if (const std::string problem = Parse(argc, argv, args); !problem.empty())
    return RefuseCommandLine(argv[0], problem, Usage);
  if (!args.lexicon.empty()) return CheckText(args);
  int failures = 0;
  // Each library gets its own SpellerLibrary. A load failure is counted and the loop goes on to
  // the next path.
  for (const std::string& path : args.libraries) {
    SpellerLibrary speller;
    std::string error;
    if (!speller.Load(path, error)) {
      std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
      ++failures;
      continue;
    }
    if (!Describe(speller, path)) ++failures;
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) { return RunHost(argc, argv, Run); }
