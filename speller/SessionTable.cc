#include "speller/SessionTable.h"

#include <new>

// Load order: costTable and charClasses are constant-initialised in the
// image; globalLock is the one object built when the library loads, and
// its destructor, registered then, runs when the library unloads. That is
// all unloading frees: sessions the host left open, and the table, stay
// allocated.
ReaderWriterLock globalLock;

SpellEngine** sessionTable = nullptr;
int32_t sessionCapacity = 0;

bool IsValidSession(int32_t handle) {
  return handle >= 0 && handle < sessionCapacity && sessionTable[handle] != nullptr;
}

SpellEngine* SessionEngine(int32_t handle) { return IsValidSession(handle) ? sessionTable[handle] : nullptr; }

bool GrowSessionTable() {
  const int32_t grown = sessionCapacity + 16;
  auto** table = new (std::nothrow) SpellEngine*[grown];
  if (table == nullptr) return false;
  for (int32_t i = 0; i < grown; ++i) table[i] = i < sessionCapacity ? sessionTable[i] : nullptr;
  delete[] sessionTable;
  sessionTable = table;
  sessionCapacity = grown;
  return true;
}

int32_t AllocateSession() {
  for (int growths = 0;; ++growths) {
    for (int32_t slot = 1; slot < sessionCapacity; ++slot) {
      if (sessionTable[slot] != nullptr) continue;
      sessionTable[slot] = new (std::nothrow) SpellEngine;
      return sessionTable[slot] != nullptr ? slot : -1;
    }
    if (growths == 2 || !GrowSessionTable()) return -1;
  }
}

void RemoveSession(int32_t handle) {
  delete sessionTable[handle];
  sessionTable[handle] = nullptr;
}
