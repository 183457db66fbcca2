#include "engine/lexicon/ParameterSections.h"

#include "engine/lexicon/CostTable.h"
#include "engine/lexicon/LexiconFormat.h"
#include "engine/lexicon/LexiconReaders.h"
#include "engine/lexicon/SuggestLimits.h"

namespace {

constexpr uint32_t maxCostSectionSize = 1 + 2 * costCount;
constexpr uint32_t limitSectionSize = 1 + 2 * suggestLimitCount;

// A version byte that cannot be read (the section starts at the end of the
// file) reads as 0 and is refused like a wrong one.
bool VersionIsRight(FileStream& stream) {
  const int version = stream.ReadByte();
  return version == lexiconFormat::parameterVersion;
}

}  // namespace

ResultCode LoadParameterSection(FileStream& stream, uint32_t size) {
  if (!VersionIsRight(stream)) return ResultBadLexiconFile;
  // Unsigned: a size of 0 wraps and is refused too.
  if (size - 1 > maxCostSectionSize - 1) return ResultBadSectionSize;
  CostValues costs = costDefaults;
  const uint32_t given = (size - 1) / 2;
  for (uint32_t k = 0; k < given; ++k) costs[k] = static_cast<int32_t>(ReadUInt16BE(stream));
  if (stream.Failed()) return ResultLexiconReadError;
  PublishCostTable(costs);
  return ResultOk;
}

ResultCode LoadLimitSection(FileStream& stream, uint32_t size) {
  if (!VersionIsRight(stream)) return ResultBadLexiconFile;
  if (size != limitSectionSize) return ResultBadSectionSize;
  SuggestLimitValues values{};
  for (int32_t& value : values) value = static_cast<int32_t>(ReadUInt16BE(stream));
  if (stream.Failed()) return ResultLexiconReadError;
  PublishSuggestLimits(ToLimits(values));
  return ResultOk;
}
