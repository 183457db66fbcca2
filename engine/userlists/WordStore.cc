/*
 * Resets the chain, then gives the flag table one default entry.
 */
#include "engine/userlists/WordStore.h"

WordStore::WordStore(FlagTable& flagTable, uint32_t capacity) : WordTrie(flagTable, capacity) {
  ResetChain();
  flagTable.Reserve(1);
  flagTable.SetDefault();
}
