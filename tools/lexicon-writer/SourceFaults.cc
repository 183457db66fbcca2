/*
 * Collects a run's faults, keeping the first maxShownFaults and only counting the rest, and throws
 * them as one SourceFaultList.
 */
#include "tools/lexicon-writer/SourceFaults.h"

#include <utility>

SourceFaultList::SourceFaultList(const std::string& sourceName, std::vector<SourceError> shownFaults, size_t notShown)
    : SourceError(shownFaults.front()), shown(std::move(shownFaults)), notShown(notShown) {
  for (const SourceError& fault : shown) text += (text.empty() ? "" : "\n") + std::string(fault.what());
  if (notShown != 0) text += "\n" + SourcePlace(sourceName, 0, std::to_string(notShown) + " more errors not shown");
}

void SourceFaults::Add(const SourceError& fault) {
  if (count++ < maxShownFaults) shown.push_back(fault);
}

void SourceFaults::Append(const SourceFaults& later) {
  for (const SourceError& fault : later.shown) Add(fault);
  // Faults of later beyond its shown ones are only counted, so count stays the total of both.
  count += later.count - later.shown.size();
}

void SourceFaults::ThrowIfAny() const {
  if (count != 0) throw SourceFaultList(sourceName, shown, count - shown.size());
}
