// What makes a whole source unreadable as the compilers read it (UTF-8,
// lines that end with LF or CR LF), named for what it is: a file saved as
// UTF-16, or with the line ends of old Mac text. Either makes every line
// wrong, so it is the one message a run gives.
#pragma once

#include <string>
#include <string_view>

// The fault, or an empty string. Looks at the start of the text only.
std::string SourceFormFault(std::string_view text);

struct Utf16Form {
  const char* order;  // "little-endian" or "big-endian"
  bool marked;        // told by a byte-order mark, else by its NUL bytes
};

// The form of a text saved as UTF-16, found from its start: its
// byte-order mark, or without one the NUL bytes of mostly ASCII text
// (UTF-8 has NUL bytes nowhere). order is null for any other text.
Utf16Form FindUtf16Form(std::string_view text);
