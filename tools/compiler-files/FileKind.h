// The name of what a path leads to when it is no regular file, for the
// compilers' refusals.
#pragma once

#include <filesystem>
#include <string>

inline std::string FileKind(std::filesystem::file_type type) {
  switch (type) {
    case std::filesystem::file_type::directory:
      return "a directory";
    case std::filesystem::file_type::fifo:
      return "a FIFO";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
      return "a device";
    case std::filesystem::file_type::socket:
      return "a socket";
    default:
      return "no regular file";
  }
}
