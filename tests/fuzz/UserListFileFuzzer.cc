// Arbitrary bytes as a user-list file: loaded, listed, rewritten and loaded
// again. Nothing may crash, and the rewrite must give back the same list.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/InterfaceRecords.h"
#include "engine/userlists/UserList.h"

namespace {

const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    auto path = std::filesystem::temp_directory_path() / ("vorpel-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(path);
    return path;
  }();
  return folder;
}

std::u16string Listing(const UserList& list) {
  static std::vector<char16_t> buffer(1 << 20);
  CheckOutput out{};
  out.buffer = buffer.data();
  out.bufferCapacity = static_cast<uint32_t>(buffer.size());
  if (list.ListEntries(0, out) != ResultOk) std::abort();
  return std::u16string(buffer.data(), out.bufferUsed);
}

// A code-page entry that begins like a byte-order mark would be read back
// as one; such files cannot keep their first entry.
bool StartsLikeAMark(const std::u16string& listing) {
  return listing.rfind(u"\u00ef\u00bb\u00bf", 0) == 0 || listing.rfind(u"\u00fe\u00ff", 0) == 0 ||
         listing.rfind(u"\u00ff\u00fe", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path file = Folder() / "list.txt";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const std::u16string path = file.u16string();

  UserList first(ListKindWords, true);
  if (first.Load(path.c_str(), 0) != ResultOk) return 0;
  const std::u16string listed = Listing(first);
  // Deleting a word that no file can hold (no line holds a line feed)
  // rewrites the whole file.
  if (first.DeleteEntry(u"\n") != ResultOk) std::abort();

  UserList second(ListKindWords, true);
  if (second.Load(path.c_str(), 0) != ResultOk) std::abort();
  if (StartsLikeAMark(listed)) return 0;
  // The language line is written as a signed number, and not at all for 0
  // or for no language.
  const uint32_t language = first.GetLanguage();
  const bool languageWritten = first.GetSize() > 0 && language != 0 && language != 0xFFFF && language <= INT32_MAX;
  if (languageWritten && second.GetLanguage() != language) std::abort();
  if (Listing(second) != listed) std::abort();
  return 0;
}
