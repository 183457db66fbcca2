// The process-wide table that turns a session handle into its engine. Slot 0
// is never filled; the table grows by 16 slots and is never freed. Only
// touched while globalLock is held (exclusively to change it).
#pragma once

#include <cstdint>

#include "engine/ReaderWriterLock.h"
#include "engine/SpellEngine.h"

extern ReaderWriterLock globalLock;
extern SpellEngine** sessionTable;
extern int32_t sessionCapacity;

bool IsValidSession(int32_t handle);
// The engine of a valid handle, or null.
SpellEngine* SessionEngine(int32_t handle);
// The handle of a new session, or -1.
int32_t AllocateSession();
bool GrowSessionTable();
// Deletes the session's engine and empties its slot.
void RemoveSession(int32_t handle);
