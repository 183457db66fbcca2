// A session of the engine with one file-backed word list open, created
// when its file is missing, as a host opens a user's list.
#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/InterfaceRecords.h"
#include "engine/SpellEngine.h"

class ListSession {
 public:
  explicit ListSession(const std::u16string& path) {
    static const uint32_t interfaceVersion = 0x03000000;
    EXPECT_EQ(engine.Init(&interfaceVersion), ResultOk);
    LexiconOpenIn in{path.c_str(), 1, LexiconTypeWordList, 0xFFFF};
    LexiconOpenOut out{};
    EXPECT_EQ(engine.OpenLex(in, out), ResultOk);
    handle = out.lexicon;
  }

  SpellEngine engine;
  int32_t handle = -1;
};
