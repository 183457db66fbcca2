// Suggestions and anagrams (check commands 3 and 7) on arbitrary words:
// nothing may crash or hang, and every answer must be a well-formed list.
//
// The first input byte chooses the lexicon: even, a fixed lexicon with
// hyphens, compound parts and a rule graph, and the rest of the input is
// the word (each byte one unit of a small alphabet, so that words come
// near the lexicon's); odd, the input up to its first 0xFF byte is the rule
// graph section of an otherwise fixed lexicon, and what follows is the
// word. A graph that the loader refuses ends the run.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/BuildLanguage.h"
#include "include/SpellerInterface.h"
#include "tests/support/EngineSession.h"
#include "tools/lexicon-writer/FlaggedLexicons.h"
#include "tools/lexicon-writer/LexiconFiles.h"
#include "tools/lexicon-writer/RuleGraphWriter.h"

namespace {

namespace fs = std::filesystem;

class ScratchFolder {
 public:
  ScratchFolder() : path(fs::temp_directory_path() / ("vorpel-fuzz-suggest-" + std::to_string(getpid()))) {
    fs::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
  const fs::path path;
};

const fs::path& Folder() {
  static const ScratchFolder folder;
  return folder.path;
}

const std::vector<FlaggedWord>& Words() {
  static const std::vector<FlaggedWord> words = {
      {u"guolle"},       {u"guo-lle"},    {u"bivdu", "NE"},   {u"guolle", "NnB"}, {u"sabme"},    {u"S\u00e1bmi"},
      {u"e--mail"},      {u"huus"},       {u"hus"},           {u"ba"},            {u"ab"},       {u"ka", "NnB"},
      {u"lo", "NnO"},    {u"mi", "NnE"},  {u"ve", "NnE/!"},   {u"dd", "Nn+/VtE"}, {u"\u00e1hkk\u00e1"},
      {u"a--b--c--d"},   {u"x-y-z"},      {u"mannat", "VtI"}, {u"gg", "Nn-/JtI"}, {u"\u014bu\u0161\u017e\u010d"},
  };
  return words;
}

Bytes FixedRules() {
  RuleGraphState start, vowel;
  start.letters = u"AEIOU\u00c1";
  start.targets = {1, 1, 1, 1, 1, 1};
  start.rules.push_back({0, u"AA", {{0, u"\u00e1", 1, 8, 0, 0}, {0, u"a", 1, 6, 1, 1}}});
  start.rules.push_back({0, u"", {{0, u"-", 0, 4, 0, 0}, {0, u"", 0, 11, 1, 0}}});
  start.rules.push_back({0x3, u"SS", {{0x1, u"\u0161", 0x1, 9, 0, 2}}});
  vowel.rules.push_back({0, u"U", {{0, u"uu", 0x3, 7, 1, 3}}});
  return WriteRuleGraphSection({start, vowel});
}

// A session with the lexicon open, or none when the lexicon is refused.
struct Session : EngineSession {
  explicit Session(const Bytes& rules) {
    std::vector<LexiconSection> sections = lexiconFiles::RequiredSections(FlaggedWordTrie(UniqueWords()));
    for (LexiconSection& section : sections)
      if (section.tag == "SGRH") section.content = rules;
    const Bytes file = WriteLexiconFile(lexiconFiles::HeaderFor(BuildLanguage), sections);
    const fs::path path = Folder() / "main.lex";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    Open(path.u16string());
  }

  static std::vector<FlaggedWord> UniqueWords() {
    std::vector<FlaggedWord> unique;
    for (const FlaggedWord& word : Words()) {
      bool seen = false;
      for (const FlaggedWord& kept : unique) seen = seen || kept.form == word.form;
      if (!seen) unique.push_back(word);
    }
    return unique;
  }
};

// Words up to `longest` units: the search's cost grows steeply with the
// word's length and the graph's cheap rewrites.
std::u16string WordOf(const uint8_t* data, size_t size, size_t longest) {
  static const std::u16string alphabet = u"aábcdeghijklmnoprstuvyzŋšžčđ-' ABGSU\u00c1.";
  std::u16string word;
  for (size_t i = 0; i < size && word.size() < longest; ++i) word += alphabet[data[i] % alphabet.size()];
  return word;
}

// The strings of a list: each entry's text where the last one ended, no
// empty one, zero-terminated before the end mark, which the used units
// count last.
void CheckList(const CheckOutput& output, const std::vector<char16_t>& buffer,
               const std::vector<SuggestionEntry>& entries) {
  if (output.entryCount > output.entryCapacity || output.bufferUsed == 0 || output.bufferUsed > output.bufferCapacity)
    std::abort();
  const uint32_t end = output.bufferUsed - 1;
  if (buffer[end] != 0) std::abort();
  uint32_t at = 0;
  for (uint32_t i = 0; i < output.entryCount; ++i) {
    if (entries[i].text != buffer.data() + at || buffer[at] == 0) std::abort();
    while (at < end && buffer[at] != 0) ++at;
    if (at >= end) std::abort();
    ++at;
  }
  if (at != end) std::abort();
}

void Run(Session& session, const std::u16string& word, bool ratings) {
  session.engine.SetOptions(0, ratings ? 0x400u : 0u);
  for (const uint32_t command : {CommandSuggest, CommandAnagrams}) {
    for (const uint32_t capacity : {256u, 12u}) {
      std::vector<char16_t> buffer(capacity, u'#');
      std::vector<SuggestionEntry> entries(8, SuggestionEntry{nullptr, 0, 0, 7});
      const CheckInput input{word.c_str(), &session.lexicon, static_cast<uint32_t>(word.size()), 1, 0, 0,
                             static_cast<uint32_t>(word.size())};
      CheckOutput output{buffer.data(), entries.data(), 0, 0, 0, 0, 0, 0, 8, 0, capacity};
      const ResultCode result = session.engine.Check(command, input, output, true);
      if (result != ResultOk) std::abort();
      CheckList(output, buffer, entries);
      for (uint32_t i = 0; i < output.entryCount; ++i)
        if (ratings && command == CommandSuggest && (entries[i].rating < 128 || entries[i].rating > 255)) std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  if (data[0] % 2 == 0) {
    static Session fixed(FixedRules());
    if (!fixed.opened) std::abort();
    Run(fixed, WordOf(data + 1, size - 1, 24), data[0] % 4 == 0);
    return 0;
  }
  size_t end = 1;
  while (end < size && data[end] != 0xFF) ++end;
  Session session(Bytes(data + 1, data + end));
  if (!session.opened) return 0;
  const std::u16string word = end < size ? WordOf(data + end + 1, size - end - 1, 8) : u"guoll";
  Run(session, word, true);
  Run(session, u"aaussi", false);
  return 0;
}
