// What every export shares: no exception leaves it, and the session's engine
// is reached only under globalLock with a validated handle.
#pragma once

#include <utility>

#include "engine/Contained.h"
#include "include/ProofingInterface.h"
#include "speller/SessionTable.h"

// Holds globalLock shared, validates the handle and runs the operation on
// the session's engine.
template <typename Result, typename Operation>
Result WithSession(int32_t session, Result invalid, Operation&& operation) {
  ReadLockGuard guard(globalLock);
  SpellEngine* engine = SessionEngine(session);
  if (engine == nullptr) return invalid;
  return std::forward<Operation>(operation)(*engine);
}

template <typename Operation>
ResultCode WithSession(int32_t session, Operation&& operation) {
  return WithSession<ResultCode>(session, ResultBadHandle, std::forward<Operation>(operation));
}
