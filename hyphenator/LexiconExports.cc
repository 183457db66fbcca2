// HyphenatorOpenLex and HyphenatorCloseLex.
#include "engine/Contained.h"
#include "engine/Probes.h"
#include "hyphenator/CopyrightText.h"
#include "hyphenator/ExportFrame.h"
#include "hyphenator/HyphenatorApi.h"
#include "hyphenator/InstanceTable.h"

namespace {

constexpr uint32_t lexiconTypeHyphenation = 4;
constexpr uint32_t maxNoticeCapacity = 0x800000;
// A pattern file's path holds at most this many units before its terminator.
constexpr size_t maxPathUnits = 1023;

// Looks for the terminator among units 0 to 1023: a path of 1023 units passes, one of 1024 fails,
// and no unit past index 1023 is read.
bool PathFits(const char16_t* path) {
  for (size_t i = 0; i <= maxPathUnits; ++i)
    if (path[i] == 0) return true;
  return false;
}

}  // namespace

uint32_t VORPEL_CALL HyphenatorOpenLex(int32_t instance, const LexiconOpenIn* input, LexiconOpenOut* output) {
  return Contained(ResultBadArgument, [&]() -> ResultCode {
    if (output == nullptr || input == nullptr) return ResultBadArgument;
    if (ProbeReadable(input, sizeof *input) != ResultOk || ProbeWritable(output, sizeof *output) != ResultOk)
      return ResultBadArgument;
    // Checks that need no instance come first, so a bad argument is refused whatever the instance
    // id.
    if (output->noticeCapacity > maxNoticeCapacity) return ResultBadArgument;
    if (input->lexiconType != lexiconTypeHyphenation) return ResultUnsupported;

    return WithInstance<InstanceHold::Owned>(instance, [&](HyphenatorInstance& found) -> ResultCode {
      const char16_t* path = input->path;
      if (path == nullptr || ProbeReadable(path, sizeof *path) != ResultOk || path[0] == 0) return ResultBadArgument;
      if (!PathFits(path)) return ResultBadArgument;

      // The output fields are written before OpenLexicon, so they are filled even when the open
      // fails.
      output->reserved = 0x01000000;
      StoreLanguage(*output, static_cast<uint16_t>(input->language));
      output->readOnly = 1;
      // A null notice buffer is allowed only with capacity 0; a buffer with capacity 0 gets no
      // notice, and only its first unit is probed before the copy.
      if (output->noticeBuffer != nullptr) {
        if (output->noticeCapacity > 0) {
          if (ProbeWritable(output->noticeBuffer, sizeof(char16_t)) != ResultOk) return ResultBadArgument;
          CopyCopyrightText(output->noticeBuffer, output->noticeCapacity);
        }
      } else if (output->noticeCapacity != 0) {
        return ResultBadArgument;
      }

      if (const ResultCode opened = found.OpenLexicon(path, *input, *output); opened != ResultOk) return opened;
      // fetch_add returns the counter before the increment, so with the counter at 0 the id is 1;
      // the instance keeps it so HyphenatorCloseLex can match it.
      const uint32_t id = lexiconIdCounter.fetch_add(1) + 1;
      found.lexiconId.store(static_cast<int32_t>(id));
      output->lexicon = static_cast<int32_t>(id);
      return ResultOk;
    });
  });
}

uint32_t VORPEL_CALL HyphenatorCloseLex(int32_t instance, int32_t lexicon, uint32_t force) {
  return Contained(ResultBadArgument, [&]() -> ResultCode {
    return WithInstance<InstanceHold::Owned>(instance, [&](HyphenatorInstance& found) -> ResultCode {
      // An id from an earlier open of this instance no longer matches after a re-open and is
      // refused.
      if (lexicon != static_cast<int32_t>(found.lexiconId.load())) return ResultBadLexiconId;
      return found.CloseLexicon(force);
    });
  });
}
