#include "hyphenator/InstanceTable.h"

ReaderWriterLock globalLock;
HyphenatorInstance* instanceTable[instanceSlots] = {};
std::atomic<uint32_t> lexiconIdCounter{0};

namespace {
// Unloading destroys globalLock and nothing else: instances the host left
// open stay allocated.
struct GlobalLockRelease {
  ~GlobalLockRelease() { globalLock.Destroy(); }
} globalLockRelease;
}  // namespace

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
