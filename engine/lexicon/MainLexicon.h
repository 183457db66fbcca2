// The read-only main lexicon of a language: loaded once from a main lexicon
// file into its word trie (with the flag table of the Lexicon part) and its
// suggestion rule graph, then only read, by the walks that checking/ and
// suggestions/ run over them. It keeps no open file.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>

#include "engine/files/FileStream.h"
#include "engine/lexicon/Lexicon.h"
#include "engine/lexicon/RuleGraph.h"
#include "engine/lexicon/WordTrie.h"

class MainLexicon : public Lexicon {
 public:
  MainLexicon();
  ~MainLexicon() override;

  // Reads the whole file and closes it again, whatever the outcome;
  // createIfMissing is not used. Called once, right after construction.
  ResultCode Load(const char16_t* path, uint32_t createIfMissing) override;

  uint32_t GetKind() const override { return 1; }
  uint32_t IsMainLexicon() const override { return 1; }
  uint32_t IsFileBacked() const override { return 0; }
  uint32_t GetLanguage() const override { return language; }
  bool IsReadOnly() const override { return true; }

  const WordTrie& Trie() const { return wordTrie; }
  const RuleGraph& Rules() const { return ruleGraph; }
  const FlagTable& Flags() const { return flagTable; }
  // Whether the file of the last load is still open: never, once Load returned.
  bool HoldsFile() const { return stream != nullptr; }
  // Whether some node of the trie has the unit. A walk takes a unit of the
  // word only at a node of that unit, so no word that holds a unit the trie
  // lacks is found in it. Until a load has told, every unit may be held.
  bool MayHoldUnit(char16_t unit) const { return !unitsKnown || heldUnits[unit]; }

 private:
  // The section counts of one load: each required section exactly once.
  struct SectionCounts {
    int wordTrie = 0;
    int ruleGraph = 0;
    int costs = 0;
    int limits = 0;
  };

  ResultCode ReadFile(uint64_t fileSize);
  ResultCode CheckHeader();
  ResultCode DispatchSection(const char* tag, uint32_t size, SectionCounts& counts);
  ResultCode LoadWordTrieSection(int& count);
  ResultCode LoadRuleGraphSection(int& count);
  static ResultCode CheckCombinationSection(FileStream& stream, uint32_t size);
  void NoteHeldUnits();

  std::unique_ptr<FileStream> stream;  // only while Load runs
  uint32_t language = 0;
  WordTrie wordTrie;
  RuleGraph ruleGraph;
  std::bitset<0x10000> heldUnits;
  bool unitsKnown = false;
};

// The main lexicon behind a lexicon that says it is one, or null.
inline const MainLexicon* AsMainLexicon(const Lexicon& lexicon) {
  return lexicon.IsMainLexicon() != 0 ? static_cast<const MainLexicon*>(&lexicon) : nullptr;
}
