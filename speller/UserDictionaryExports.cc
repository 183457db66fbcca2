// The user-dictionary calls: add, add a replacement pair, delete, clear,
// count and list.
#include "engine/Probes.h"
#include "speller/ExportFrame.h"
#include "include/SpellerInterface.h"

uint32_t VORPEL_CALL SpellerAddUdr(int32_t session, int32_t lexicon, const char16_t* word) {
  return Contained(ResultBadArgument, [&]() -> ResultCode {
    if (session == 0) return ResultBadHandle;
    // Lexicon 0 is refused here, unlike in the delete, clear, count and list calls, which pass it
    // on.
    if (lexicon == 0) return ResultBadArgument;
    // The probe touches only the first unit, so for a word of several units the rest is not probed
    // here.
    if (word == nullptr || ProbeReadable(word, sizeof *word) != ResultOk) return ResultBadArgument;
    return WithSession(session, [&](SpellEngine& engine) { return engine.Dictionary().AddUdr(lexicon, word); });
  });
}

uint32_t VORPEL_CALL SpellerAddChangeUdr(int32_t session, uint32_t listType, const char16_t* word,
                                         const char16_t* replacement) {
  return Contained(ResultBadArgument, [&]() -> ResultCode {
    if (session == 0) return ResultBadHandle;
    // listType, not a lexicon handle, picks the list, and it reaches the dictionary without
    // checks.
    if (word == nullptr || replacement == nullptr) return ResultBadArgument;
    if (ProbeReadable(word, sizeof *word) != ResultOk || ProbeReadable(replacement, sizeof *replacement) != ResultOk)
      return ResultBadArgument;
    return WithSession(session, [&](SpellEngine& engine) { return engine.Dictionary().AddChangeUdr(listType, word, replacement); });
  });
}

uint32_t VORPEL_CALL SpellerDelUdr(int32_t session, int32_t lexicon, const char16_t* word) {
  return Contained(ResultBadArgument, [&]() -> ResultCode {
    if (session == 0) return ResultBadHandle;
    if (word == nullptr || ProbeReadable(word, sizeof *word) != ResultOk) return ResultBadArgument;
    // An empty word gives ResultBadEntry before the session is looked up. So an unknown handle
    // paired with an empty word reports ResultBadEntry, not ResultBadHandle.
    if (word[0] == 0) return ResultBadEntry;
    return WithSession(session, [&](SpellEngine& engine) { return engine.Dictionary().DelUdr(lexicon, word); });
  });
}

uint32_t VORPEL_CALL SpellerClearUdr(int32_t session, int32_t lexicon) {
  return Contained(ResultBadArgument, [&]() -> ResultCode {
    if (session == 0) return ResultBadHandle;
    // No arguments are checked here, and the lexicon handle is left for the dictionary to judge.
    return WithSession(session, [&](SpellEngine& engine) { return engine.Dictionary().ClearUdr(lexicon); });
  });
}

uint32_t VORPEL_CALL SpellerGetSizeUdr(int32_t session, int32_t lexicon, uint32_t* countOut) {
  return Contained(ResultBadArgument, [&]() -> ResultCode {
    if (session == 0) return ResultBadHandle;
    // countOut must pass a write probe before the dictionary is asked to store the count in it.
    if (countOut == nullptr || ProbeWritable(countOut, sizeof *countOut) != ResultOk) return ResultBadArgument;
    return WithSession(session, [&](SpellEngine& engine) { return engine.Dictionary().GetSizeUdr(lexicon, countOut); });
  });
}

uint32_t VORPEL_CALL SpellerGetListUdr(int32_t session, int32_t lexicon, int32_t startIndex, CheckOutput* output) {
  return Contained(ResultBadArgument, [&]() -> ResultCode {
    if (session == 0) return ResultBadHandle;
    if (output == nullptr || ProbeWritable(output, sizeof *output) != ResultOk) return ResultBadArgument;
    // The record is probed before its fields are read. Then its buffer's first unit must be
    // writable and its capacity at least 2, so a capacity of 1 gives ResultBadArgument.
    if (output->buffer == nullptr || ProbeWritable(output->buffer, sizeof *output->buffer) != ResultOk ||
        output->bufferCapacity < 2)
      return ResultBadArgument;
    // startIndex is passed on without checks, and the record is passed by reference.
    return WithSession(session, [&](SpellEngine& engine) { return engine.Dictionary().GetListUdr(lexicon, startIndex, *output); });
  });
}
