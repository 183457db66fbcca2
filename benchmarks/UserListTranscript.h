// The user lists in a transcript: the built-in word and replacement lists
// edited through the user-dictionary exports, a word list and an exclusion
// list opened from files in the folder, and what verification, suggestions
// and listing make of them.
#pragma once

#include <filesystem>

#include "benchmarks/PeerLexicon.h"
#include "benchmarks/SpellerTranscript.h"

// On a session of its own with the lexicon as its main lexicon.
void UserListTranscript(SpellerTranscript& transcript, const PeerLexicon& lexicon,
                        const std::filesystem::path& folder);
