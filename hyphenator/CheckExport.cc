// HyphenatorCheck: the dictionary's stored breaks where it knows the word
// as written, the patterns otherwise.
#include <algorithm>
#include <iterator>

#include "engine/Contained.h"
#include "engine/Probes.h"
#include "engine/text/WideString.h"
#include "hyphenator/ExportFrame.h"
#include "hyphenator/HyphenatorApi.h"

namespace {

constexpr char16_t softHyphen = 0x00AD;

// Aligns the stored form with the word: a soft hyphen marks a break before
// the word unit that follows it. The host's arrays are written only when the
// whole word aligns; false sends the word to the patterns.
bool TakeStoredBreaks(const char16_t* word, uint32_t length, const char16_t* form, HyphenOutput& output) {
  if (length >= hyphenOutputCapacity) return false;
  // The boundaries with a break, by the word unit before them.
  uint16_t hyphens[hyphenOutputCapacity];
  uint32_t hyphenCount = 0;
  uint32_t k = 1;
  for (uint32_t i = 1; i < length; ++i) {
    if (k >= hyphenOutputCapacity || form[k] == 0) return false;
    if (form[k] == softHyphen) {
      // The unit after the soft hyphen stands for word unit i as it is.
      if (k + 1 >= hyphenOutputCapacity || form[k + 1] == 0) return false;
      hyphens[hyphenCount++] = static_cast<uint16_t>(i - 1);
      k += 2;
    } else if (form[k] == word[i]) {
      k += 1;
    } else {
      return false;
    }
  }
  const uint32_t written = std::min(length, output.count);
  std::fill_n(output.breakCodes, written, BreakNone);
  std::fill_n(output.changeBuffer, written, u' ');
  for (uint32_t h = 0; h < hyphenCount && hyphens[h] < written; ++h) output.breakCodes[hyphens[h]] = BreakHyphen;
  if (length < output.count) output.changeBuffer[length] = length == 0 ? u' ' : 0;
  return true;
}

// Whether the caller's lexicon id is still the instance's. Opens and closes
// change the id under the instance's lock, which only the pattern road
// takes; on the dictionary road the engine asks under its own lock. That is
// enough there: a close retires the id only after the engine has dropped
// its dictionary, and a re-open's dictionary comes after that.
class CallersLexicon final : public LexiconsInForce {
 public:
  CallersLexicon(const HyphenatorInstance& instance, int32_t lexicon) : instance(instance), lexicon(lexicon) {}
  bool Holds() const override { return instance.HoldsLexicon(lexicon); }

 private:
  const HyphenatorInstance& instance;
  int32_t lexicon;
};

}  // namespace

uint32_t VORPEL_CALL HyphenatorCheck(int32_t instance, const HyphenInput* input, HyphenOutput* output) {
  return Contained(ResultBadArgument, [&]() -> ResultCode {
    if (input == nullptr || output == nullptr) return ResultBadArgument;
    // The output record is only read here; the one field the call may write
    // into it, the case class, is probed with the buffers, and its failure
    // counts only where it is written.
    platform::CallProbes callProbes;
    const platform::MemoryProbe records[] = {{input, false}, {output, false}};
    if (callProbes.FirstInaccessible(records, std::size(records)) != std::size(records)) return ResultBadArgument;
    const HyphenInput in = *input;
    if (in.lexicons == nullptr) return ResultBadArgument;
    // The other buffers are probed with the lexicon array, in the order in
    // which their failures are reported, in one batch: each batch may cost
    // a system call.
    const platform::MemoryProbe probes[] = {{in.lexicons, false},
                                            {in.word, false},
                                            {output->breakCodes, true},
                                            {output->changeBuffer, true},
                                            {&output->caseClass, true}};
    const size_t firstInaccessible = callProbes.FirstInaccessible(probes, std::size(probes));
    if (firstInaccessible == 0) return ResultBadArgument;

    return WithInstance<InstanceHold::Shared>(instance, [&](HyphenatorInstance& found) -> ResultCode {
      if (in.lexiconCount != 1) return ResultBadArgument;
      const CallersLexicon callers(found, in.lexicons[0]);
      if (!callers.Holds()) return ResultBadLexiconId;
      if (in.word == nullptr || output->breakCodes == nullptr || output->changeBuffer == nullptr)
        return ResultBadArgument;
      if (output->count > hyphenOutputCapacity) return ResultBadArgument;
      if (output->count == 0) return ResultNoRoom;
      if (firstInaccessible < 4) return ResultBadArgument;

      const auto length = static_cast<uint32_t>(WideLength(in.word));
      char16_t form[hyphenOutputCapacity];
      const HyphenationAnswer looked =
          found.Engine()->HyphenateWord(in.word, length, form, hyphenOutputCapacity, &callers);
      if (looked.result != ResultOk) return looked.result;
      if (looked.found && TakeStoredBreaks(in.word, length, form, *output)) return ResultOk;
      return found.Patterns().HyphenateByPatterns(in.word, length, *output, found.lock, &callers,
                                                  firstInaccessible == 5);
    });
  });
}
