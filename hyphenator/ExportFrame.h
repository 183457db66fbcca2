// What every export that names an instance shares: the instance is reached
// only under globalLock with a validated id, and an id that names none
// gives ResultBadHandle. The exports keep their own catch-all (Contained)
// around the frame, so the guards below are released as the stack unwinds.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "hyphenator/InstanceTable.h"
#include "include/ProofingInterface.h"

// How an export holds the locks while it runs on the instance.
enum class InstanceHold {
  // globalLock shared: calls on other instances, and checks on this one,
  // run beside it, and no instance is created or destroyed meanwhile.
  Shared,
  // The instance's own lock as well, exclusively: for the calls that
  // change what the instance holds.
  Owned,
  // globalLock exclusively: no call runs on any instance, so the operation
  // may destroy this one.
  Alone,
};

// Takes the locks of the hold, looks the instance up and runs the operation
// on it.
template <InstanceHold hold, typename Operation>
ResultCode WithInstance(int32_t id, Operation&& operation) {
  using GlobalGuard = std::conditional_t<hold == InstanceHold::Alone, WriteLockGuard, ReadLockGuard>;
  GlobalGuard global(globalLock);
  HyphenatorInstance* instance = LookupInstance(id);
  if (instance == nullptr) return ResultBadHandle;
  if constexpr (hold == InstanceHold::Owned) {
    WriteLockGuard own(instance->lock);
    return std::forward<Operation>(operation)(*instance);
  } else {
    return std::forward<Operation>(operation)(*instance);
  }
}
