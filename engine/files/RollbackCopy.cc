// A copy is "VRLBCK01", the file's full path (32-bit count of UTF-16
// units, then the units), the 64-bit length of the old content and the
// content, all little-endian. It is written beside its name and renamed
// into place, so a copy under its name is always whole.
#include "engine/files/RollbackCopy.h"

#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>

#include "engine/files/FileSystem.h"
#include "platform/Platform.h"

namespace {

constexpr char magic[8] = {'V', 'R', 'L', 'B', 'C', 'K', '0', '1'};

// The copy's name for the file at path, and the file's full path.
bool CopyName(const char16_t* path, std::u16string& name, std::u16string& fullPath) {
  std::u16string folder;
  if (!platform::FullPathWide(path, fullPath) || !platform::TemporaryFolderWide(folder)) return false;
  uint64_t hash = 0xcbf29ce484222325ull;
  for (const char16_t unit : fullPath) {
    hash = (hash ^ (unit & 0xFF)) * 0x100000001b3ull;
    hash = (hash ^ (unit >> 8)) * 0x100000001b3ull;
  }
  name = folder + u"vorpel-rollback-";
  for (int shift = 60; shift >= 0; shift -= 4) name += static_cast<char16_t>("0123456789abcdef"[(hash >> shift) & 0xF]);
  return true;
}

bool WriteBytes(FileStream& stream, const void* data, size_t size) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i)
    if (!stream.WriteByte(bytes[i])) return false;
  return true;
}

template <class Number>
bool WriteNumber(FileStream& stream, Number value) {
  for (size_t i = 0; i < sizeof value; ++i)
    if (!stream.WriteByte(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)))) return false;
  return true;
}

template <class Number>
bool ReadNumber(FileStream& stream, Number& value) {
  uint64_t read = 0;
  for (size_t i = 0; i < sizeof value; ++i) {
    const int byte = stream.ReadByte();
    if (byte < 0) return false;
    read |= static_cast<uint64_t>(byte) << (8 * i);
  }
  value = static_cast<Number>(read);
  return true;
}

enum class CopyRead { Ours, Others, Failed };

// The old content of the copy at name, when it is the copy of fullPath. A
// copy that cannot be read may still be ours: it is never taken for
// another file's, whose name only shares the hash.
CopyRead ReadCopy(const std::u16string& name, const std::u16string& fullPath, std::string& content) {
  std::unique_ptr<FileStream> stream = OpenFileStream(name.c_str(), OpenRead | OpenBinary);
  if (!stream) return CopyRead::Failed;
  const auto notOurs = [&stream] { return stream->Broken() ? CopyRead::Failed : CopyRead::Others; };
  char header[sizeof magic];
  uint32_t units = 0;
  if (stream->ReadBlock(header, sizeof header) != sizeof header || std::memcmp(header, magic, sizeof magic) != 0 ||
      !ReadNumber(*stream, units) || units != fullPath.size())
    return notOurs();
  for (const char16_t unit : fullPath) {
    uint16_t read = 0;
    if (!ReadNumber(*stream, read) || read != unit) return notOurs();
  }
  uint64_t length = 0;
  if (!ReadNumber(*stream, length)) return notOurs();
  const int64_t fileLength = stream->Length();
  if (fileLength < 0) return CopyRead::Failed;
  if (static_cast<int64_t>(length) != fileLength - static_cast<int64_t>(stream->Position())) return notOurs();
  content.resize(static_cast<size_t>(length));
  return stream->ReadBlock(content.data(), content.size()) == content.size() ? CopyRead::Ours : CopyRead::Failed;
}

}  // namespace

bool RollbackCopy::Keep(const char16_t* path, const std::string& oldBytes) {
  try {
    std::u16string copyName, fullPath, made;
    if (!CopyName(path, copyName, fullPath)) return false;
    // What a rewrite killed while it kept its copy left beside the name.
    RemoveLeftoversBeside(copyName.c_str());
    std::unique_ptr<FileStream> stream = CreateFileBeside(copyName.c_str(), made);
    if (!stream) return false;
    bool written = WriteBytes(*stream, magic, sizeof magic) &&
                   WriteNumber(*stream, static_cast<uint32_t>(fullPath.size()));
    for (size_t i = 0; written && i < fullPath.size(); ++i)
      written = WriteNumber(*stream, static_cast<uint16_t>(fullPath[i]));
    written = written && WriteNumber(*stream, static_cast<uint64_t>(oldBytes.size())) &&
              WriteBytes(*stream, oldBytes.data(), oldBytes.size()) && stream->Commit();
    written = stream->Close() && written;
    stream.reset();
    if (!written || !ReplaceFile(made.c_str(), copyName.c_str())) {
      RemoveFile(made.c_str());
      return false;
    }
    name = std::move(copyName);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool RollbackCopy::Discard() {
  const bool removed = name.empty() || RemoveFile(name.c_str());
  name.clear();
  return removed;
}

bool RollbackCopy::Exists(const char16_t* path) {
  try {
    std::u16string copyName, fullPath;
    return CopyName(path, copyName, fullPath) && FileExists(copyName.c_str());
  } catch (const std::exception&) {
    return false;
  }
}

bool RollbackCopy::PutBack(const char16_t* path) {
  try {
    std::u16string copyName, fullPath;
    if (!CopyName(path, copyName, fullPath) || !FileExists(copyName.c_str())) return true;
    std::string content;
    // Another file's copy (the names are hashes) is not touched.
    const CopyRead read = ReadCopy(copyName, fullPath, content);
    if (read != CopyRead::Ours) return read == CopyRead::Others;
    std::unique_ptr<FileStream> stream = OpenFileStream(path, OpenRead | OpenWrite | OpenBinary);
    if (!stream) {
      // The file is gone since: nothing left to put back into.
      if (FileExists(path)) return false;
      return RemoveFile(copyName.c_str());
    }
    const bool written = WriteBytes(*stream, content.data(), content.size()) && stream->SetLength(content.size()) &&
                         stream->Commit();
    if (!(stream->Close() && written)) return false;
    return RemoveFile(copyName.c_str());
  } catch (const std::exception&) {
    return false;
  }
}
