// The demonstration hosts' input: a text file's bytes, or standard input's
// for an empty name or "-".
#pragma once

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

inline bool ReadText(const std::string& file, std::string& bytes) {
  if (file.empty() || file == "-") {
    bytes.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    return !std::cin.bad();
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}
