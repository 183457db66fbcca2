// The loaded nodes laid out again so that the nodes of each sibling list
// follow one another in code order: a walk then scans a list through
// neighbouring memory instead of following a link into another part of the
// pool for every sibling. The node stream lists a node's whole subtree
// before its next sibling, so in stream order siblings lie far apart.
//
// A tail that several lists share is placed once, with the first list that
// reaches it, and the others keep their link to it. Codes, values and the
// shape of the graph do not change, so neither does any walk's result.
#include <algorithm>
#include <memory>
#include <new>

#include "engine/lexicon/WordTrie.h"

void WordTrie::LayOutLists() {
  const uint32_t count = pool.NextFree();
  if (root == noNode || count < 2) return;
  // Without the memory for it the trie keeps the layout of its stream.
  std::unique_ptr<uint32_t[]> placedAt(new (std::nothrow) uint32_t[count]);
  std::unique_ptr<uint32_t[]> order(new (std::nothrow) uint32_t[count]);
  std::unique_ptr<uint32_t[]> pending(new (std::nothrow) uint32_t[count]);
  TrieNodePool laidOut;
  if (!placedAt || !order || !pending || !laidOut.Reserve(count)) return;

  std::fill_n(placedAt.get(), count, noNode);
  uint32_t placed = 0;
  // Nodes placed whose own lists are still to be placed, the next on top:
  // each list is followed by the lists below its first node, then by those
  // below its second, so that a walk down one path stays in an ever
  // smaller stretch of the pool. Every node is pending once at most.
  uint32_t pendingCount = 0;
  auto place = [&](uint32_t node) {
    placedAt[node] = placed;
    order[placed++] = node;
  };
  auto placeFrom = [&](uint32_t seed) {
    place(seed);
    pending[pendingCount++] = seed;
    while (pendingCount > 0) {
      const TrieNode& parent = pool[pending[--pendingCount]];
      if (parent.IsTerminal()) continue;
      const uint32_t first = placed;
      for (uint32_t child = parent.firstChild; child != noNode && placedAt[child] == noNode;
           child = pool[child].nextSibling)
        place(child);
      for (uint32_t i = placed; i > first; --i) pending[pendingCount++] = order[i - 1];
    }
  };
  // The root first; nodes that no walk reaches from it (the root's own
  // siblings, say) follow in stream order, so that every node and every
  // link is kept.
  placeFrom(root);
  for (uint32_t seed = 0; seed < count; ++seed)
    if (placedAt[seed] == noNode) placeFrom(seed);

  auto moved = [&](uint32_t index) { return index == noNode ? noNode : placedAt[index]; };
  for (uint32_t i = 0; i < placed; ++i) {
    const TrieNode& from = pool[order[i]];
    TrieNode& to = laidOut[i];
    to.code = from.code;
    to.firstChild = from.IsTerminal() ? static_cast<uint32_t>(from.firstChild) : moved(from.firstChild);
    to.nextSibling = moved(from.nextSibling);
  }
  laidOut.SetNextFree(placed);
  pool.Swap(laidOut);
  root = 0;
}
