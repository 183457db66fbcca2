#include "hyphenator/InstanceTable.h"

// globalLock's destructor, registered when the library loads, runs when
// it unloads; that is all unloading frees: instances the host left open
// stay allocated.
ReaderWriterLock globalLock;
HyphenatorInstance* instanceTable[instanceSlots] = {};
std::atomic<uint32_t> lexiconIdCounter{0};

int32_t AllocateInstance() {
  for (int32_t id = 1; id < instanceSlots; ++id) {
    if (instanceTable[id] != nullptr) continue;
    instanceTable[id] = new HyphenatorInstance();
    return id;
  }
  return -1;
}

HyphenatorInstance* LookupInstance(int32_t id) { return id >= 1 && id < instanceSlots ? instanceTable[id] : nullptr; }

void DestroyInstance(int32_t id) {
  delete instanceTable[id];
  instanceTable[id] = nullptr;
}
