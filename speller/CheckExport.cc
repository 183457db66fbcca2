// SpellerCheck: every field of both records is checked, in a fixed order,
// before globalLock is taken.
#include <iterator>

#include "engine/Probes.h"
#include "speller/ExportFrame.h"
#include "include/SpellerInterface.h"

namespace {

constexpr uint32_t sizeLimit = 0x800000;

// lexiconsReadable: whether the caller's lexicon array passed its probe,
// which is made here with the others but reported where the engine first
// reads the array, so that every result code stays what it was.
ResultCode CheckRecords(const CheckInput* input, CheckOutput* output, bool& lexiconsReadable) {
  if (input == nullptr || output == nullptr) return ResultBadArgument;
  platform::CallProbes callProbes;
  // The output is written, so it must be writable, not only readable.
  const platform::MemoryProbe records[] = {{input, false}, {output, true}};
  if (callProbes.FirstInaccessible(records, std::size(records)) != std::size(records)) return ResultBadArgument;
  if (input->text == nullptr || input->lexicons == nullptr || input->lexiconCount == 0) return ResultBadArgument;
  // Never adds start and length, so nothing can wrap.
  if (input->rangeStart > input->textLength || input->rangeLength > input->textLength - input->rangeStart)
    return ResultBadArgument;
  if (output->entryCapacity == 0 || output->bufferCapacity < 2) return ResultBadArgument;
  if (output->entries == nullptr || output->buffer == nullptr) return ResultBadArgument;
  if (input->lexiconCount >= sizeLimit || input->textLength >= sizeLimit || output->bufferCapacity >= sizeLimit ||
      output->entryCapacity >= sizeLimit)
    return ResultBadArgument;
  if ((input->state & (StateContinue | StateKeep)) == (StateContinue | StateKeep)) return ResultBadArgument;
  if ((input->state & ~StateKnownBits) != 0) return ResultBadArgument;
  // Every failure up to here gives the same result, so the probes of the
  // entries (read, then written) are made together with the others, and
  // with the one of the lexicon array, placed last so that its failure
  // alone can be told apart.
  const platform::MemoryProbe probes[] = {
      {output->entries, true}, {input->text, false}, {output->buffer, true}, {input->lexicons, false}};
  const size_t failed = callProbes.FirstInaccessible(probes, std::size(probes));
  lexiconsReadable = failed == std::size(probes);
  return failed + 1 >= std::size(probes) ? ResultOk : ResultBadArgument;
}

}  // namespace

uint32_t VORPEL_CALL SpellerCheck(int32_t session, uint32_t command, const CheckInput* input, CheckOutput* output) {
  return Contained(ResultBadArgument, [&]() -> ResultCode {
    if (session == 0) return ResultBadHandle;
    bool lexiconsReadable = false;
    if (const ResultCode checked = CheckRecords(input, output, lexiconsReadable); checked != ResultOk) return checked;
    return WithSession(session,
                       [&](SpellEngine& engine) { return engine.Check(command, *input, *output, lexiconsReadable); });
  });
}
