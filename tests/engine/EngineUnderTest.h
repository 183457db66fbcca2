// An engine object whose lexicon table and recorded language a test can
// read, and fill beyond what the open calls would.
#pragma once

#include "engine/SpellEngine.h"

class EngineUnderTest : public SpellEngine {
 public:
  Lexicon* LexiconAt(int64_t handle) const { return lexicons.At(handle); }
  int32_t LexiconTableSize() const { return lexicons.Size(); }
  int64_t BuiltinListId(uint32_t type) const { return lexicons.BuiltinListId(type); }
  int64_t ExclusionListId() const { return lexicons.ExclusionListId(); }
  uint16_t ExpectedLanguage() const { return expectedLanguage.load(); }
  // A result not below LexiconTableSize means the lexicon was not registered.
  int64_t RegisterLexicon(Lexicon* lexicon) { return lexicons.Register(lexicon); }
};
