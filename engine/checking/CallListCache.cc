/*
 * Keeps the parts of check call lists that the lexicon table alone decides: the leading part, the
 * every-open list and one list with a single caller handle. They are rebuilt when the lock's write
 * generation moves, under a mutex with a second look, and copied into a call's context.
 */
#include "engine/checking/CallListCache.h"

#include "engine/checking/CallListView.h"

namespace {

CallListView ViewOf(CallListPart& part) { return {part.lexicons, part.count, part.listed, part.attachClasses}; }

void Rebuild(CallListPart& part, ResultCode (CallListView::*add)(const LexiconTable&) const,
             const LexiconTable& lexicons) {
  part.count = 0;
  part.listed = 0;
  part.attachClasses = 0;
  // The part is cleared first, so a part whose add failed keeps what was added before the failure
  // along with that result.
  part.result = (ViewOf(part).*add)(lexicons);
}

}  // namespace

ResultCode CallListPart::CopyInto(CheckContext& context) const {
  for (int32_t i = 0; i < count; ++i) context.callList[i] = lexicons[i];
  context.callListCount = count;
  context.listedCount = listed;
  context.attachClasses = attachClasses;
  return result;
}

void CallListCache::Refresh(const LexiconTable& lexicons, uint64_t generation) {
  // The generation cannot move while the caller holds the lock, so parts
  // that were built at it are complete and nobody writes them.
  if (builtAt.load(std::memory_order_acquire) == generation) return;
  std::lock_guard<std::mutex> guard(building);
  if (builtAt.load(std::memory_order_relaxed) == generation) return;
  Rebuild(leading, &CallListView::AddLeading, lexicons);
  Rebuild(everyOpen, &CallListView::AddEveryOpen, lexicons);
  withCallerSet.store(false, std::memory_order_relaxed);
  // Stored last with release, so a caller that sees this generation through the acquire load sees
  // finished parts.
  builtAt.store(generation, std::memory_order_release);
}

void CallListCache::KeepCaller(const LexiconTable& lexicons, int64_t handle, uint32_t mode) {
  std::lock_guard<std::mutex> guard(building);
  // Only the first caller handle after a rebuild is kept; later calls leave it as it is.
  if (withCallerSet.load(std::memory_order_relaxed)) return;
  withCaller = leading;
  // A failed leading part is copied with its result and gets no caller handle.
  if (leading.result == ResultOk) withCaller.result = ViewOf(withCaller).AddHandle(lexicons, handle, mode);
  callerHandle = handle;
  callerMode = mode;
  withCallerSet.store(true, std::memory_order_release);
}
