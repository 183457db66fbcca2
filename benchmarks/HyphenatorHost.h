// A hyphenator instance with one hyphenation lexicon, called as a host
// calls it: for the benchmarks, which link the hyphenator's export objects.
// The call records live on the caller's stack; the word and the output
// arrays where the caller keeps them.
#pragma once

#include <cstdint>
#include <string>

#include "hyphenator/HyphenatorApi.h"

class HyphenatorHost {
 public:
  explicit HyphenatorHost(const std::u16string& patternPath) {
    const InitParams params{InterfaceVersion};
    if (HyphenatorInit(&instance, &params) != 0) return;
    const LexiconOpenIn in{patternPath.c_str(), 0, 4, 0xFFFF};
    LexiconOpenOut out{nullptr, 0, 0, 0, 0, 0};
    opened = HyphenatorOpenLex(instance, &in, &out) == 0;
    lexicon = out.lexicon;
  }
  ~HyphenatorHost() { HyphenatorTerminate(instance, 1); }
  HyphenatorHost(const HyphenatorHost&) = delete;
  HyphenatorHost& operator=(const HyphenatorHost&) = delete;

  // One call for the zero-terminated word: count entries of each array.
  uint32_t Check(const char16_t* word, uint32_t* breakCodes, char16_t* changeBuffer, uint32_t count) const {
    const int32_t lexicons[] = {lexicon};
    const HyphenInput input{word, lexicons, 1};
    HyphenOutput output{breakCodes, changeBuffer, count, 0};
    return HyphenatorCheck(instance, &input, &output);
  }

  bool opened = false;

 private:
  int32_t instance = 0;
  int32_t lexicon = 0;
};
