// The parts of a check's lexicon list that the engine's own lexicons
// decide, kept from call to call: the open exclusion list and the three
// built-in lists, which every check consults before the caller's, and
// every open lexicon, which dictionary hyphenation consults. Only a writer
// of the engine's lock changes them (a lexicon opened or closed, a list
// changed, which may empty it), so the parts stay good while the lock's
// write generation is the one they were built at. The calls of a session
// share them; the first that finds them stale builds them again. Beside
// them, the leading part with the one handle that a call of the generation
// first named: a host names the same main lexicon call after call.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "engine/checking/CheckContext.h"
#include "include/ProofingInterface.h"

class LexiconTable;

struct CallListPart {
  // What building the list the usual way returned, and the list as that
  // left it; only the first count entries are set.
  ResultCode result = ResultOk;
  int32_t count = 0;
  int32_t listed = 0;
  uint64_t attachClasses = 0;
  Lexicon* lexicons[callListCapacity];

  // Into a context whose call list is empty: the part's result.
  ResultCode CopyInto(CheckContext& context) const;
};

class CallListCache {
 public:
  CallListCache() = default;
  CallListCache(const CallListCache&) = delete;
  CallListCache& operator=(const CallListCache&) = delete;

  // The caller holds the engine's lock, whose write generation it passes.
  void Refresh(const LexiconTable& lexicons, uint64_t generation);
  const CallListPart& Leading() const { return leading; }
  const CallListPart& EveryOpen() const { return everyOpen; }
  // After Refresh, under the same hold: the leading part followed by the
  // handle as the usual way adds it, or null when the generation's list is
  // kept for another handle or mode.
  const CallListPart* WithCaller(const LexiconTable& lexicons, int64_t handle, uint32_t mode) {
    if (!withCallerSet.load(std::memory_order_acquire)) KeepCaller(lexicons, handle, mode);
    return callerHandle == handle && callerMode == mode ? &withCaller : nullptr;
  }

 private:
  static constexpr uint64_t neverBuilt = UINT64_MAX;

  // Builds withCaller for the handle unless another call has meanwhile.
  void KeepCaller(const LexiconTable& lexicons, int64_t handle, uint32_t mode);

  // Set, with release, once the parts of that generation are in place.
  std::atomic<uint64_t> builtAt{neverBuilt};
  std::mutex building;
  CallListPart leading;
  CallListPart everyOpen;
  // Cleared by a rebuild before builtAt moves; set, with release, once
  // withCaller is in place for the generation.
  std::atomic<bool> withCallerSet{false};
  int64_t callerHandle = 0;
  uint32_t callerMode = 0;
  CallListPart withCaller;
};
