// A buffered byte stream over an open file, owned by whoever opened it;
// deleting it closes the file. Reading past the end sets both the end and
// the failed state; while failed, reads report the end and moves do nothing
// until the state is cleared. A read or write error sets the failed state
// and marks the stream broken, without the end, so the callers can tell a
// damaged file from its end; broken stays set for the life of the stream
// (ClearState leaves it), and a broken stream reads, writes and moves no
// more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/Platform.h"

class FileStream {
 public:
  explicit FileStream(platform::File* file);
  // A stream over no file that takes every byte written and only counts
  // them (Position): how long a file that content makes.
  struct CountOnly {};
  explicit FileStream(CountOnly) : file(nullptr), countOnly(true) {}
  ~FileStream();
  FileStream(const FileStream&) = delete;
  FileStream& operator=(const FileStream&) = delete;

  // The next byte, or -1 at the end or on a failure.
  int ReadByte();
  // Up to size bytes into out: the number read, fewer only at the end or on
  // a failure, which set the state as ReadByte does.
  size_t ReadBlock(void* out, size_t size);
  // False when the byte could not be written (the stream is then broken).
  bool WriteByte(uint8_t byte);
  // Moves the position by delta bytes from where it stands.
  bool Move(int64_t delta);
  uint64_t Position() const { return bufferStart + position; }
  bool Seek(uint64_t target) { return Move(static_cast<int64_t>(target) - static_cast<int64_t>(Position())); }

  bool AtEnd() const { return atEnd; }
  bool Failed() const { return failed; }
  bool Broken() const { return broken; }
  void ClearState();

  // Writes out what is buffered and makes it durable; false when anything
  // written so far failed.
  bool Commit();
  // Closes the file; false when a write, the flush or the close failed.
  bool Close();

  // The file's length, -1 when unknown; what is buffered counts once
  // written out.
  int64_t Length();
  // Room on the disk for the first length bytes (platform::ReserveFile).
  platform::Reservation Reserve(uint64_t length);
  // Writes out what is buffered, then cuts or extends the file at length.
  bool SetLength(uint64_t length);

 private:
  bool FillBuffer();
  // Reads from the file where the buffer's content ends; the buffer is
  // then empty and starts there. The bytes read, 0 at the end, -1 on a
  // failure, with the states set as ReadByte sets them.
  int64_t ReadFromFile(void* out, size_t size);
  bool FlushBuffer();

  bool Fail();

  platform::File* file;
  uint64_t bufferStart = 0;   // file position of buffer[0]
  uint64_t filePosition = 0;  // where the platform file stands
  size_t readEnd = 0;         // bytes of the buffer that hold the file's content
  size_t position = 0;        // read or write position inside the buffer
  size_t writeEnd = 0;        // bytes at the start of the buffer still to be written
  bool atEnd = false;
  bool failed = false;
  bool broken = false;
  bool writeFailed = false;
  bool countOnly = false;
  unsigned char buffer[4096];
};
