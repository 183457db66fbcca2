// The process-wide state of the hyphenator library: 23 instance slots (id
// 0 is never used), the counter of lexicon ids and the library's own lock,
// held exclusively to create or destroy an instance and shared otherwise.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/ReaderWriterLock.h"
#include "hyphenator/HyphenatorInstance.h"

constexpr int32_t instanceSlots = 24;

extern ReaderWriterLock globalLock;
extern HyphenatorInstance* instanceTable[instanceSlots];
extern std::atomic<uint32_t> lexiconIdCounter;

// Creates an instance in the first empty slot and returns its id, or -1
// when every slot is taken. An instance that cannot be allocated raises.
int32_t AllocateInstance();
// The instance of an id, or null.
HyphenatorInstance* LookupInstance(int32_t id);
void DestroyInstance(int32_t id);
