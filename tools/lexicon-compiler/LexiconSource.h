// A lexicon source as read, before it is written out: everything a main
// lexicon file holds, with the source lines that faults found later are
// reported on.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/lexicon-writer/FlagTableWriter.h"
#include "tools/lexicon-writer/ParameterSections.h"
#include "tools/lexicon-writer/RuleGraphWriter.h"
#include "tools/lexicon-writer/SourceFaults.h"
#include "tools/lexicon-writer/TrieWriter.h"

struct LexiconSource {
  uint16_t language = 0;
  uint32_t languageLine = 0;  // 0: none given
  std::vector<uint16_t> costs;  // none: the engine's defaults
  LimitValues limits = defaultLimits;
  std::vector<std::array<uint8_t, 4>> combinations;

  FlagTableWriter flags;
  std::vector<uint32_t> flagLines;  // per entry

  std::vector<TrieWord> words;
  std::vector<uint32_t> wordLines;         // per word
  std::vector<std::string_view> wordTexts;  // per word, as written (views into the source text)

  std::vector<RuleGraphState> states;
};

// Adds every fault of the source to faults and leaves out what failed;
// throws SourceError only for a text that is not in the source's form.
// The word texts point into text.
LexiconSource ParseLexiconSource(std::string_view text, SourceFaults& faults);
