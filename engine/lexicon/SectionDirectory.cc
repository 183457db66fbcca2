/*
 * Reads one directory entry per call. Open seeks to the header, takes the directory's start and
 * reads the first entry. Each Next seeks to the stored position, reads that entry's tag and
 * offset, then reads the following entry's offset as the section's end. It leaves the stream at
 * the section's start.
 */
#include "engine/lexicon/SectionDirectory.h"

#include <cstring>

#include "engine/lexicon/LexiconFormat.h"
#include "engine/lexicon/LexiconReaders.h"

ResultCode SectionDirectory::Open(FileStream& from, uint32_t headerPosition, char* tag, uint32_t& size) {
  stream = &from;
  size = 0;
  if (!stream->Seek(headerPosition)) return ResultLexiconReadError;
  position = ReadUInt32BE(*stream);
  if (stream->Failed()) return ResultLexiconReadError;
  return Next(from, tag, size);
}

ResultCode SectionDirectory::Next(FileStream& from, char* tag, uint32_t& size) {
  stream = &from;
  size = 0;
  if (!stream->Seek(position)) return ResultLexiconReadError;
  uint32_t offset = 0;
  if (const ResultCode read = ReadTag(tag, 4, offset); read != ResultOk) return read;
  // Moves past this entry only; the following entry, read just below, is read again by the next
  // call.
  position += 8;

  uint64_t end = offset;
  // For "ENDS", end equals offset, so its size is 0.
  if (std::memcmp(tag, "ENDS", 4) != 0) {
    char following[5];
    uint32_t nextOffset = 0;
    if (const ResultCode read = ReadTag(following, 4, nextOffset); read != ResultOk) return read;
    end = nextOffset;
  }
  // A section that starts or ends outside the file, or ends before it
  // starts, is no section.
  if (offset > fileSize || end > fileSize || end < offset) return ResultBadLexiconFile;
  if (!stream->Seek(offset)) return ResultLexiconReadError;
  size = static_cast<uint32_t>(end - offset);
  return stream->Failed() ? ResultLexiconReadError : ResultOk;
}

ResultCode SectionDirectory::ReadTag(char* tag, int n, uint32_t& offset) {
  for (int i = 0; i < n; ++i) {
    const int byte = stream->ReadByte();
    // A missing byte is masked as 0; the failure is reported after the offset is read.
    tag[i] = static_cast<char>((byte < 0 ? 0 : byte) ^ lexiconFormat::tagMask);
  }
  tag[n] = 0;
  offset = ReadUInt32BE(*stream);
  return stream->Failed() ? ResultLexiconReadError : ResultOk;
}
