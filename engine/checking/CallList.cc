// The lexicons one check consults, in the order in which it consults them:
// the open exclusion list, the three built-in lists, then the caller's.
#include "engine/InterfaceRecords.h"
#include "engine/checking/CheckContext.h"
#include "engine/checking/CheckDriver.h"
#include "engine/lexicon/Lexicon.h"

namespace {

// The usual slots of the built-in word list and the two replacement lists.
constexpr int64_t builtinSlots[] = {3, 2, 1};

}  // namespace

void CheckContext::AddToCallList(Lexicon* lexicon) {
  ++listedCount;
  // A list that holds nothing answers nothing; no lexicon changes while a
  // call holds the engine's lock.
  if (lexicon->IsEmpty()) return;
  callList[callListCount++] = lexicon;
  if (lexicon->IsMainLexicon() != 0) attachClasses |= lexicon->AttachClasses();
}

ResultCode CheckDriver::BuildCallList(CheckContext& context, const CheckInput* input, uint32_t mode) {
  context.callListCount = 0;
  context.listedCount = 0;
  context.attachClasses = 0;
  if (input == nullptr) return ResultBadArgument;
  if (input->lexicons == nullptr && input->lexiconCount == 1) {
    // Every open lexicon, as dictionary hyphenation asks.
    if (lexicons.Size() > callListCapacity) return ResultTooManyLexicons;
    for (int32_t slot = 0; slot < lexicons.Size(); ++slot)
      if (Lexicon* lexicon = lexicons.At(slot)) context.AddToCallList(lexicon);
    return ResultOk;
  }
  if (input->lexicons == nullptr || !context.lexiconsReadable) return ResultBadArgument;
  if (const int64_t exclusion = lexicons.ExclusionListId(); exclusion >= 0)
    if (const ResultCode added = AddToCallList(context, exclusion, 1); added != ResultOk) return added;
  // Slots, not the remembered ids: whatever a slot holds now is consulted.
  for (const int64_t slot : builtinSlots)
    if (const ResultCode added = AddToCallList(context, slot, 1); added != ResultOk) return added;
  for (uint32_t i = 0; i < input->lexiconCount; ++i)
    if (const ResultCode added = AddToCallList(context, input->lexicons[i], mode); added != ResultOk) return added;
  return ResultOk;
}

ResultCode CheckDriver::AddToCallList(CheckContext& context, int64_t handle, uint32_t mode) {
  Lexicon* lexicon = lexicons.At(handle);
  if (lexicon == nullptr) return ResultBadArgument;
  if (context.listedCount >= callListCapacity) return ResultTooManyLexicons;
  if (mode == 0 && lexicon->IsFileBacked() != 0) return ResultOk;
  context.AddToCallList(lexicon);
  return ResultOk;
}
