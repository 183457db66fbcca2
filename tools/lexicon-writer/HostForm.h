// Words as a host writes them and as the engine stores them. In host form
// a soft hyphen (U+00AD) is a hyphenation point and '-' or U+2011 a real
// hyphen; in stored form a single '-' is a hyphenation point and "--" a
// real hyphen, and the apostrophe U+2019 is "'" as in every engine word.
#pragma once

#include <string>
#include <string_view>

// UTF-8 to UTF-16; throws LexiconInputError on bytes that are no UTF-8
// (overlong forms and encoded surrogates included).
std::u16string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u16string_view text);

// The stored form of a host-form word. Throws LexiconInputError for a
// control character, or for a hyphenation point that would make the stored
// form ambiguous or empty of meaning: at the start or the end of the word,
// or next to another hyphen.
std::u16string ToStoredForm(std::u16string_view hostForm);
