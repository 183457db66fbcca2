// The scan of a sibling list for a code: lists are sorted by code, and laid
// out so that most siblings are neighbours in the node array. Where the
// processor compares many values at once, four nodes are read and judged
// together, so that the walk of a short list takes no branch whose way
// depends on the list's length.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/lexicon/TrieNode.h"

// Nodes that a pool keeps, zeroed, beyond its last one, so that a scan may
// read four nodes from any node in use.
constexpr uint32_t siblingScanPadding = 3;

// The first sibling from child on whose code is at least c, or noNode,
// following one link at a time: neighbouring siblings are passed without
// waiting for each link, since the next address is known.
inline uint32_t FirstSiblingAtLeastByLinks(const TrieNode* nodes, uint32_t child, char16_t c) {
  const TrieNode* n = nodes + child;
  for (;;) {
    for (; n->code < c && n->nextSibling == child + 1; ++n) ++child;
    if (n->code >= c) return child;
    child = n->nextSibling;
    if (child == noNode) return noNode;
    n = nodes + child;
  }
}

#if defined(__SSE2__)
// The same, four nodes at a time. Every node that stops the scalar walk
// (a code at least c, or the end of a run of neighbours) stops this one at
// the same node: the first lane where the walk would not step on.
inline uint32_t FirstSiblingAtLeastWide(const TrieNode* nodes, uint32_t child, char16_t c) {
  static_assert(sizeof(TrieNode) == 8, "a node is two 32-bit lanes: code and links, links");
  const __m128i key = _mm_set1_epi32(c);
  const __m128i codeMask = _mm_set1_epi32(0xFFFF);
  const __m128i steps = _mm_set_epi32(4, 3, 2, 1);
  for (;;) {
    const __m128i pair0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(nodes + child));
    const __m128i pair1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(nodes + child + 2));
    // The low halves of the four nodes (code, the low byte of firstChild)
    // and the high ones (the rest of firstChild, nextSibling).
    const __m128 low = _mm_shuffle_ps(_mm_castsi128_ps(pair0), _mm_castsi128_ps(pair1), _MM_SHUFFLE(2, 0, 2, 0));
    const __m128 high = _mm_shuffle_ps(_mm_castsi128_ps(pair0), _mm_castsi128_ps(pair1), _MM_SHUFFLE(3, 1, 3, 1));
    const __m128i codes = _mm_and_si128(_mm_castps_si128(low), codeMask);
    const __m128i next = _mm_srli_epi32(_mm_castps_si128(high), 8);
    const __m128i below = _mm_cmplt_epi32(codes, key);
    const __m128i neighbour = _mm_cmpeq_epi32(next, _mm_add_epi32(_mm_set1_epi32(static_cast<int>(child)), steps));
    const int stop = ~_mm_movemask_ps(_mm_castsi128_ps(_mm_and_si128(below, neighbour))) & 0xF;
    if (stop == 0) {
      child += 4;
      continue;
    }
    child += static_cast<uint32_t>(__builtin_ctz(static_cast<unsigned>(stop)));
    const TrieNode& n = nodes[child];
    if (n.code >= c) return child;
    child = n.nextSibling;
    if (child == noNode) return noNode;
  }
}
#endif

inline uint32_t FirstSiblingAtLeast(const TrieNode* nodes, uint32_t child, char16_t c) {
#if defined(__SSE2__)
  // Below the first letters most lists stop at their first node.
  if (nodes[child].code >= c) return child;
  return FirstSiblingAtLeastWide(nodes, child, c);
#else
  return FirstSiblingAtLeastByLinks(nodes, child, c);
#endif
}
