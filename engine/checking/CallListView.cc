#include "engine/checking/CallListView.h"

#include "engine/lexicon/Lexicon.h"
#include "engine/lexicon/LexiconTable.h"

namespace {

// The usual slots of the built-in word list and the two replacement lists.
constexpr int64_t builtinSlots[] = {3, 2, 1};

}  // namespace

void CallListView::Append(Lexicon* lexicon) const {
  ++listed;
  // A list that holds nothing answers nothing; no lexicon changes while a
  // call holds the engine's lock.
  if (lexicon->IsEmpty()) return;
  lexicons[count++] = lexicon;
  if (lexicon->IsMainLexicon() != 0) attachClasses |= lexicon->AttachClasses();
}

ResultCode CallListView::AddHandle(const LexiconTable& table, int64_t handle, uint32_t mode) const {
  Lexicon* lexicon = table.At(handle);
  if (lexicon == nullptr) return ResultBadArgument;
  if (listed >= callListCapacity) return ResultTooManyLexicons;
  if (mode == 0 && lexicon->IsFileBacked() != 0) return ResultOk;
  Append(lexicon);
  return ResultOk;
}

ResultCode CallListView::AddLeading(const LexiconTable& table) const {
  if (const int64_t exclusion = table.ExclusionListId(); exclusion >= 0)
    if (const ResultCode added = AddHandle(table, exclusion, 1); added != ResultOk) return added;
  // Slots, not the remembered ids: whatever a slot holds now is consulted.
  for (const int64_t slot : builtinSlots)
    if (const ResultCode added = AddHandle(table, slot, 1); added != ResultOk) return added;
  return ResultOk;
}

ResultCode CallListView::AddEveryOpen(const LexiconTable& table) const {
  if (table.Size() > callListCapacity) return ResultTooManyLexicons;
  for (int32_t slot = 0; slot < table.Size(); ++slot)
    if (Lexicon* lexicon = table.At(slot)) Append(lexicon);
  return ResultOk;
}
