// The result codes of the public interfaces as the hosts print them: the
// code, the name it has in the headers and what it means to the user.
#pragma once

#include <cstdint>
#include <string>

struct ResultName {
  uint32_t code;
  const char* name;     // as in include/*Interface.h
  const char* meaning;  // a few words for the user
};

// The entry of a code; nullptr for a code that no interface defines.
const ResultName* FindResultName(uint32_t code);

// "0x00960003 (ResultLanguageMismatch: the lexicon is for another
// language)"; a code without a name is told by its class (the low word).
std::string DescribeResult(uint32_t code);
