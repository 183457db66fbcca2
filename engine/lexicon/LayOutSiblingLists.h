// The loaded nodes of a trie laid out again so that the nodes of each
// sibling list follow one another in code order: a walk then scans a list
// through neighbouring memory instead of following a link into another
// part of the pool for every sibling. The node stream lists a node's whole
// subtree before its next sibling, so in stream order siblings lie far
// apart.
//
// A tail that several lists share is placed once, with the first list that
// reaches it, and the others keep their link to it. Codes, values and the
// shape of the graph do not change, so neither does any walk's result.
#pragma once

#include <cstdint>

#include "engine/lexicon/TrieNodePool.h"

// The pool's nodes in use, from root on, laid out so; root becomes 0.
// Without the memory for it the pool keeps the layout of its stream (and
// its unused nodes are zeroed).
void LayOutSiblingLists(TrieNodePool& pool, uint32_t& root);
