// The lexicons one check consults, in the order in which it consults them:
// the open exclusion list, the three built-in lists, then the caller's.
#include "engine/InterfaceRecords.h"
#include "engine/checking/CallListCache.h"
#include "engine/checking/CheckContext.h"
#include "engine/checking/CheckDriver.h"
#include "engine/lexicon/Lexicon.h"

namespace {

// The usual slots of the built-in word list and the two replacement lists.
constexpr int64_t builtinSlots[] = {3, 2, 1};

// A call list, whether a context's or a kept part's.
struct CallListView {
  Lexicon** lexicons;
  int32_t& count;
  int32_t& listed;
  uint64_t& attachClasses;
};

CallListView ViewOf(CheckContext& context) {
  return {context.callList, context.callListCount, context.listedCount, context.attachClasses};
}

CallListView ViewOf(CallListPart& part) { return {part.lexicons, part.count, part.listed, part.attachClasses}; }

// The list must have room.
void Append(const CallListView& list, Lexicon* lexicon) {
  ++list.listed;
  // A list that holds nothing answers nothing; no lexicon changes while a
  // call holds the engine's lock.
  if (lexicon->IsEmpty()) return;
  list.lexicons[list.count++] = lexicon;
  if (lexicon->IsMainLexicon() != 0) list.attachClasses |= lexicon->AttachClasses();
}

ResultCode AddHandle(const CallListView& list, const LexiconTable& lexicons, int64_t handle, uint32_t mode) {
  Lexicon* lexicon = lexicons.At(handle);
  if (lexicon == nullptr) return ResultBadArgument;
  if (list.listed >= callListCapacity) return ResultTooManyLexicons;
  if (mode == 0 && lexicon->IsFileBacked() != 0) return ResultOk;
  Append(list, lexicon);
  return ResultOk;
}

ResultCode AddLeading(const CallListView& list, const LexiconTable& lexicons) {
  if (const int64_t exclusion = lexicons.ExclusionListId(); exclusion >= 0)
    if (const ResultCode added = AddHandle(list, lexicons, exclusion, 1); added != ResultOk) return added;
  // Slots, not the remembered ids: whatever a slot holds now is consulted.
  for (const int64_t slot : builtinSlots)
    if (const ResultCode added = AddHandle(list, lexicons, slot, 1); added != ResultOk) return added;
  return ResultOk;
}

// Every open lexicon, as dictionary hyphenation asks.
ResultCode AddEveryOpen(const CallListView& list, const LexiconTable& lexicons) {
  if (lexicons.Size() > callListCapacity) return ResultTooManyLexicons;
  for (int32_t slot = 0; slot < lexicons.Size(); ++slot)
    if (Lexicon* lexicon = lexicons.At(slot)) Append(list, lexicon);
  return ResultOk;
}

void Rebuild(CallListPart& part, ResultCode (*add)(const CallListView&, const LexiconTable&),
             const LexiconTable& lexicons) {
  part.count = 0;
  part.listed = 0;
  part.attachClasses = 0;
  part.result = add(ViewOf(part), lexicons);
}

}  // namespace

void CheckContext::AddToCallList(Lexicon* lexicon) { Append(ViewOf(*this), lexicon); }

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
  Rebuild(leading, AddLeading, lexicons);
  Rebuild(everyOpen, AddEveryOpen, lexicons);
  withCallerSet.store(false, std::memory_order_relaxed);
  builtAt.store(generation, std::memory_order_release);
}

void CallListCache::KeepCaller(const LexiconTable& lexicons, int64_t handle, uint32_t mode) {
  std::lock_guard<std::mutex> guard(building);
  if (withCallerSet.load(std::memory_order_relaxed)) return;
  withCaller = leading;
  if (leading.result == ResultOk) withCaller.result = AddHandle(ViewOf(withCaller), lexicons, handle, mode);
  callerHandle = handle;
  callerMode = mode;
  withCallerSet.store(true, std::memory_order_release);
}

ResultCode CheckDriver::BuildCallList(CheckContext& context, const CheckInput* input, uint32_t mode) {
  context.callListCount = 0;
  context.listedCount = 0;
  context.attachClasses = 0;
  if (input == nullptr) return ResultBadArgument;
  callLists.Refresh(lexicons, engineLock.WriteGeneration());
  // No handle array and one handle: every open lexicon.
  if (input->lexicons == nullptr && input->lexiconCount == 1) return callLists.EveryOpen().CopyInto(context);
  if (input->lexicons == nullptr || !context.lexiconsReadable) return ResultBadArgument;
  if (input->lexiconCount == 1)
    if (const CallListPart* kept = callLists.WithCaller(lexicons, input->lexicons[0], mode)) return kept->CopyInto(context);
  if (const ResultCode leading = callLists.Leading().CopyInto(context); leading != ResultOk) return leading;
  for (uint32_t i = 0; i < input->lexiconCount; ++i)
    if (const ResultCode added = AddToCallList(context, input->lexicons[i], mode); added != ResultOk) return added;
  return ResultOk;
}

ResultCode CheckDriver::AddToCallList(CheckContext& context, int64_t handle, uint32_t mode) {
  return AddHandle(ViewOf(context), lexicons, handle, mode);
}
