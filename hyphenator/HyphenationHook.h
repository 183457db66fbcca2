// The pattern road's callback for letters and breaks that ask for it. Every
// selector gets the null hook, so no hook changes a letter, a value or a
// change byte; the calls are kept where a language's hook would come in.
#pragma once

#include <cstdint>
#include <memory>

class HyphenationHook {
 public:
  virtual ~HyphenationHook() = default;
  virtual void OnBreak(uint32_t /*position*/, uint8_t* /*changeByte*/, uint32_t* /*breakCode*/) {}
  virtual void OnLetter(uint32_t /*position*/, uint8_t* /*value*/, uint8_t* /*letter*/) {}
};

class NullHyphenationHook : public HyphenationHook {
 public:
  void OnLetter(uint32_t, uint8_t*, uint8_t*) override {}
};

// Null (no hook) only when the allocation fails.
std::unique_ptr<HyphenationHook> CreateHyphenationHook(uint8_t selector);
