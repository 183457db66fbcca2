#include "hyphenator/HyphenatorInstance.h"

#include <new>

#include "engine/InterfaceRecords.h"

// Nobody holds or waits for the instance's lock or its engine's: instances
// are destroyed under globalLock held exclusively.
HyphenatorInstance::~HyphenatorInstance() { delete engine; }

ResultCode HyphenatorInstance::InitEngine() {
  engine = new (std::nothrow) SpellEngine();
  if (engine == nullptr) return ResultOutOfMemory;
  const uint32_t apiVersion = InterfaceVersion;
  return engine->Init(&apiVersion);
}

ResultCode HyphenatorInstance::TerminateEngine(uint32_t force) {
  if (engine == nullptr) return ResultOk;
  const ResultCode result = engine->Terminate(force);
  // The instance goes whatever the answer: a refused terminate must not
  // leave lexicons behind in an engine that nobody can reach any more.
  if (result != ResultOk) engine->Terminate(1);
  delete engine;
  engine = nullptr;
  return result;
}

ResultCode HyphenatorInstance::OpenLexicon(const char16_t* patternPath, const LexiconOpenIn& in,
                                           LexiconOpenOut& out) {
  const std::u16string dictionaryPath = DeriveDictionaryPath(patternPath);
  LexiconOpenIn dictionary = in;
  dictionary.path = dictionaryPath.c_str();
  if (const ResultCode opened = engine->OpenLex(dictionary, out); opened != ResultOk) return opened;
  const int32_t opened = out.lexicon;
  if (const ResultCode loaded = patterns.LoadPatterns(patternPath); loaded != ResultOk) {
    engine->CloseLex(opened, 1);
    out.lexicon = -1;
    return loaded;
  }
  // One dictionary per instance: the one named before gives way.
  if (engineLexiconId > 0) engine->CloseLex(engineLexiconId, 1);
  engineLexiconId = opened;
  return ResultOk;
}

ResultCode HyphenatorInstance::CloseLexicon(uint32_t force) {
  const ResultCode closed = engine->CloseLex(engineLexiconId, force);
  engineLexiconId = 0;
  if (closed != ResultOk) return closed;
  patterns.DropPatterns();
  lexiconId.store(-1);
  return ResultOk;
}
