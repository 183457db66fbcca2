// An engine with one main lexicon file open, as a host's session holds it.
// The engine's lock is freed by its owner, as the host's terminate does.
#pragma once

#include <cstdint>
#include <string>

#include "engine/InterfaceRecords.h"
#include "engine/SpellEngine.h"

struct EngineSession {
  SpellEngine engine;
  int32_t lexicon = -1;
  bool opened = false;

  EngineSession() = default;
  explicit EngineSession(const std::u16string& path) { Open(path); }
  ~EngineSession() { engine.Terminate(1); }
  EngineSession(const EngineSession&) = delete;
  EngineSession& operator=(const EngineSession&) = delete;

  // opened stays false when the engine or the file is refused.
  void Open(const std::u16string& path) {
    const uint32_t version = InterfaceVersion;
    if (engine.Init(&version) != ResultOk) return;
    LexiconOpenIn in{path.c_str(), 0, 4, 0xFFFF};
    LexiconOpenOut out{nullptr, 0, 0, 0, 0, 0};
    opened = engine.OpenLex(in, out) == ResultOk;
    lexicon = out.lexicon;
  }
};
