#include "engine/lexicon/LayOutSiblingLists.h"

#include <memory>
#include <new>

#include "engine/lexicon/LexiconFormat.h"

namespace {

// No node has the code of a list end, so it marks a node of the stream
// whose place is taken; its next-sibling link then holds that place.
constexpr uint16_t placedMark = lexiconFormat::NodeListEnd;

}  // namespace

void LayOutSiblingLists(TrieNodePool& pool, uint32_t& root) {
  const uint32_t count = pool.NextFree();
  TrieNodePool laidOut;
  // Places whose lists are still to be placed, the next on top: each list
  // is followed by the lists below its first node, then by those below its
  // second, so that a walk down one path stays in an ever smaller stretch
  // of the pool. Every node is pending once at most, and the stack stays as
  // shallow as the trie is wide along one path, so most of it is never
  // touched.
  std::unique_ptr<uint32_t[]> pending;
  if (root != noNode && count >= 2) pending.reset(new (std::nothrow) uint32_t[count]);
  // Without the memory for it the trie keeps the layout of its stream.
  if (!pending || !laidOut.ReserveUnset(count)) {
    pool.ClearUnused();
    return;
  }

  uint32_t placed = 0;
  uint32_t pendingCount = 0;
  // A node's copy keeps the stream's first child until its own list is
  // placed; its stream node takes the mark once it has a place.
  auto place = [&](uint32_t node) {
    TrieNode& from = pool[node];
    const uint32_t at = placed++;
    TrieNode& to = laidOut[at];
    to.code = from.code;
    to.firstChild = from.firstChild;
    const uint32_t next = from.nextSibling;
    from.code = placedMark;
    from.nextSibling = at;
    return next;
  };
  auto isPlaced = [&](uint32_t node) { return pool[node].code == placedMark; };
  auto placeFrom = [&](uint32_t seed) {
    const uint32_t at = placed;
    place(seed);
    pending[pendingCount++] = at;
    while (pendingCount > 0) {
      TrieNode& parent = laidOut[pending[--pendingCount]];
      if (parent.IsTerminal() || parent.firstChild == noNode) continue;
      uint32_t child = parent.firstChild;
      if (isPlaced(child)) {
        parent.firstChild = pool[child].nextSibling;
        continue;
      }
      const uint32_t first = placed;
      parent.firstChild = first;
      for (;;) {
        const uint32_t childAt = placed;
        const uint32_t next = place(child);
        TrieNode& to = laidOut[childAt];
        if (next == noNode || isPlaced(next)) {
          to.nextSibling = next == noNode ? noNode : static_cast<uint32_t>(pool[next].nextSibling);
          break;
        }
        to.nextSibling = childAt + 1;
        child = next;
      }
      for (uint32_t i = placed; i > first; --i) pending[pendingCount++] = i - 1;
    }
    return at;
  };
  // The root first. The nodes that no walk reaches from it, the root's own
  // siblings and what lies below them, follow in stream order, so that
  // every node and every link is kept; nothing links into the root's list.
  uint32_t previous = noNode;
  for (uint32_t seed = root;;) {
    const uint32_t next = pool[seed].nextSibling;
    const uint32_t at = placeFrom(seed);
    if (previous != noNode) laidOut[previous].nextSibling = at;
    previous = at;
    if (next == noNode || isPlaced(next)) {
      laidOut[at].nextSibling = next == noNode ? noNode : static_cast<uint32_t>(pool[next].nextSibling);
      break;
    }
    seed = next;
  }
  laidOut.SetNextFree(placed);
  pool.Swap(laidOut);
  root = 0;
}
