// A speller session with one main lexicon, called as a host calls it: for
// the benchmarks, which link the speller's export objects.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "benchmarks/HostCaller.h"
#include "include/SpellerInterface.h"

class HostSession {
 public:
  explicit HostSession(const std::u16string& lexiconPath) {
    InitParams params{0x03000000};
    if (SpellerInit(&session, &params) == 0) {
      LexiconOpenIn in{lexiconPath.c_str(), 0, 4, 0xFFFF};
      LexiconOpenOut out{nullptr, 0, 0, 0, 0, 0};
      opened = SpellerOpenLex(session, &in, &out) == 0;
      lexicon = out.lexicon;
    }
    caller = std::make_unique<HostCaller>(session, lexicon);
  }
  ~HostSession() { SpellerTerminate(session, 1); }
  HostSession(const HostSession&) = delete;
  HostSession& operator=(const HostSession&) = delete;

  long CheckRange(const char16_t* text, uint32_t textLength, uint32_t start, uint32_t length, bool first) {
    return caller->CheckRange(text, textLength, start, length, first);
  }

  std::vector<std::u16string> Suggest(const std::u16string& word) { return caller->Suggest(word); }

  HostCaller& Caller() { return *caller; }

  // Another caller of this session, for a thread of its own.
  std::unique_ptr<HostCaller> NewCaller() const { return std::make_unique<HostCaller>(session, lexicon); }

  bool opened = false;

 private:
  int32_t session = -1;
  int32_t lexicon = -1;
  std::unique_ptr<HostCaller> caller;
};
