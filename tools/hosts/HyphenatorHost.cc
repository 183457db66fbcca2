// A small host: loads a built hyphenator library by path, exactly as a word
// processor does, opens a pattern file (with the dictionary beside it) and
// prints each word of a text with the places where a line may break.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "hyphenator/DictionaryPath.h"
#include "tools/host-loader/HyphenatorLibrary.h"
#include "tools/hosts/CommandLine.h"
#include "tools/hosts/LanguageNotes.h"
#include "tools/hosts/ResultNames.h"
#include "tools/hosts/TextInput.h"
#include "tools/lexicon-writer/HostForm.h"

namespace {

constexpr uint32_t LexiconHyphenation = 4;
constexpr uint32_t outputEntries = 512;

void Usage(std::FILE* to, const char* program) {
  std::fprintf(to,
               "usage: %s HYPHENATOR-LIBRARY PATTERN-FILE [TEXT-FILE | -]\n"
               "Opens the pattern file and its dictionary (the file's name with its first \"pat\"\n"
               "made \"dic\", else \"-dic\" added before its last '.', else at its end) and prints\n"
               "every word of the UTF-8 text (standard input without TEXT-FILE) with '-' where a\n"
               "hyphen may be added at a line break and '|' where a line may break after the word's\n"
               "own hyphen, and whether the breaks came from the dictionary or from the patterns.\n"
               "Exit codes: 0 every call succeeded, 1 a call failed, 2 a wrong command line.\n",
               program);
}

bool IsWordUnit(char16_t c) {
  return c == u'-' || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

// The runs of letters and hyphens, without hyphens at their edges.
std::vector<std::u16string> Words(const std::u16string& text) {
  std::vector<std::u16string> words;
  std::u16string word;
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && IsWordUnit(text[i])) {
      word += text[i];
      continue;
    }
    while (!word.empty() && word.back() == u'-') word.pop_back();
    while (!word.empty() && word.front() == u'-') word.erase(0, 1);
    if (!word.empty()) words.push_back(word);
    word.clear();
  }
  return words;
}

// The text padded with blanks to a width in characters, not bytes.
std::string Padded(const std::u16string& text, size_t width) {
  return EncodeUtf8(text) + std::string(text.size() < width ? width - text.size() : 1, ' ');
}

// Why the host itself cannot open a file for reading; empty when it can.
std::string OpenFault(const std::string& path) {
  errno = 0;
  if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
    std::fclose(file);
    return {};
  }
  return errno == 0 ? "it cannot be opened" : std::strerror(errno);
}

// The lines below a refused open: the library opens the dictionary first,
// so only the pattern file's own refusal has the pattern file's code, and
// a dictionary that failed leaves the pattern file untried.
void ExplainRefusal(uint32_t result, const char* library, const std::string& patterns, const std::string& dictionary) {
  if (result == ResultPatternFileError) {
    std::fprintf(stderr, "  the dictionary, which it did open: %s\n", dictionary.c_str());
    return;
  }
  std::fprintf(stderr, "  the dictionary it looked for: %s\n", dictionary.c_str());
  if (result == ResultLanguageMismatch)
    std::fprintf(stderr, "%s\n", LanguageMismatchNote("the dictionary", dictionary, library, LanguageAny).c_str());
  if (const std::string fault = OpenFault(patterns); !fault.empty())
    std::fprintf(stderr, "  the pattern file cannot be opened either: %s\n", fault.c_str());
}

int Run(int argc, char** argv) {
  if (HelpAsked(argc, argv)) {
    Usage(stdout, argv[0]);
    return 0;
  }
  for (int i = 1; i < argc; ++i)
    if (IsOption(argv[i])) return RefuseCommandLine(argv[0], std::string("unknown option ") + argv[i], Usage);
  if (argc < 3 || argc > 4)
    return RefuseCommandLine(argv[0], argc < 3 ? "a library and a pattern file are needed" : "too many arguments",
                             Usage);
  HyphenatorLibrary hyphenator;
  std::string error;
  if (!hyphenator.Load(argv[1], error)) {
    std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::u16string path, text;
  std::string problem;
  if (!WideName(argv[2], path, problem) || !ReadUtf8Text(argc == 4 ? argv[3] : "", text, problem)) {
    std::fprintf(stderr, "%s\n", problem.c_str());
    return 1;
  }

  const InitParams params{0x03000000};
  int32_t instance = -1;
  if (const uint32_t result = hyphenator.Init(&instance, &params); result != 0) {
    std::fprintf(stderr, "HyphenatorInit failed: result %s\n", DescribeResult(result).c_str());
    return 1;
  }
  const std::string dictionary = EncodeUtf8(DeriveDictionaryPath(path));
  const LexiconOpenIn in{path.c_str(), 0, LexiconHyphenation, LanguageAny};
  LexiconOpenOut out{nullptr, 0, 0, 0, 0, 0};
  if (const uint32_t result = hyphenator.OpenLex(instance, &in, &out); result != 0) {
    std::fprintf(stderr, "HyphenatorOpenLex %s failed: result %s\n", argv[2], DescribeResult(result).c_str());
    ExplainRefusal(result, argv[1], argv[2], dictionary);
    hyphenator.Terminate(instance, 1);
    return 1;
  }
  std::printf("%s with %s and its dictionary %s (lexicon %d, language 0x%04X)\n", argv[1], argv[2],
              dictionary.c_str(), out.lexicon, out.language & 0xFFFF);

  int status = 0;
  for (const std::u16string& word : Words(text)) {
    uint32_t codes[outputEntries] = {};
    char16_t changes[outputEntries] = {};
    const int32_t lexicons[] = {out.lexicon};
    const HyphenInput input{word.c_str(), lexicons, 1};
    HyphenOutput output{codes, changes, outputEntries, 0};
    const uint32_t result = hyphenator.Check(instance, &input, &output);
    if (result != 0) {
      std::printf("  %s: HyphenatorCheck failed: result %s\n", EncodeUtf8(word).c_str(), DescribeResult(result).c_str());
      status = 1;
      continue;
    }
    std::u16string marked;
    for (size_t j = 0; j < word.size(); ++j) {
      marked += word[j];
      if (j + 1 < word.size() && codes[j] == BreakHyphen) marked += u'-';
      if (j + 1 < word.size() && codes[j] == BreakAfterHyphen) marked += u'|';
    }
    // The dictionary's answer fills the change buffer with spaces.
    std::printf("  %s%s%s\n", Padded(word, 24).c_str(), Padded(marked, 28).c_str(),
                changes[0] == u' ' ? "dictionary" : "patterns");
  }
  if (const uint32_t result = hyphenator.Terminate(instance, 0); result != 0) {
    std::fprintf(stderr, "HyphenatorTerminate failed: result %s\n", DescribeResult(result).c_str());
    status = 1;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) { return RunHost(argc, argv, Run); }
