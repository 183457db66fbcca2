// The hyphenator in a transcript: a built hyphenator library loaded by path
// hyphenates words by both roads. The patterns are the hyphen benchmark's,
// the English patterns of hyphen-en-us made into our pattern source and
// compiled, beside an empty dictionary (every word takes the pattern road)
// and beside a dictionary of sampled words with libhyphen's breaks on the
// kept patterns (the dictionary road). Each call is one line: the word, the
// result, every break code, the change buffer and the case class.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// plain: the words of plain letters; whole: every word of the list. False,
// with the reason on stderr, when the library or the patterns cannot be had.
bool HyphenationTranscript(const std::string& library, const std::string& patternFile,
                           const std::vector<std::string>& plain, const std::vector<std::string>& whole,
                           const std::filesystem::path& folder, std::FILE* out);
