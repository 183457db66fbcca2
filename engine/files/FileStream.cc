// One buffer serves reading and writing. It holds a window of the file:
// readEnd bytes of content from bufferStart on, of which the first writeEnd
// may differ from the file and are written out before the window moves. A
// write may rewrite unchanged bytes in front of it, which costs nothing but
// the bytes. The platform file is moved only when it does not already stand
// where the next system call needs it.
#include "engine/files/FileStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

FileStream::FileStream(platform::File* file) : file(file) {}

FileStream::~FileStream() {
  if (file != nullptr) Close();
}

bool FileStream::Fail() {
  failed = true;
  broken = true;
  return false;
}

int FileStream::ReadByte() {
  if (failed || broken) {
    failed = true;
    return -1;
  }
  if (position == readEnd && !FillBuffer()) return -1;
  return buffer[position++];
}

size_t FileStream::ReadBlock(void* out, size_t size) {
  auto* bytes = static_cast<unsigned char*>(out);
  size_t done = 0;
  while (done < size) {
    if (failed || broken) {
      failed = true;
      break;
    }
    if (position == readEnd) {
      // What fills the buffer or more goes straight to the caller: one
      // system call, and no copy.
      if (size - done >= sizeof buffer) {
        const int64_t count = ReadFromFile(bytes + done, size - done);
        if (count <= 0) break;
        bufferStart += static_cast<uint64_t>(count);
        done += static_cast<size_t>(count);
        continue;
      }
      if (!FillBuffer()) break;
    }
    const size_t n = std::min(readEnd - position, size - done);
    std::memcpy(bytes + done, buffer + position, n);
    position += n;
    done += n;
  }
  return done;
}

bool FileStream::FillBuffer() {
  const int64_t count = ReadFromFile(buffer, sizeof buffer);
  if (count <= 0) return false;
  readEnd = static_cast<size_t>(count);
  return true;
}

int64_t FileStream::ReadFromFile(void* out, size_t size) {
  if (!FlushBuffer()) return -1;
  bufferStart += position;
  position = readEnd = 0;
  if (file == nullptr) {
    Fail();
    return -1;
  }
  if (filePosition != bufferStart) {
    if (!platform::SeekFile(file, bufferStart)) {
      Fail();
      return -1;
    }
    filePosition = bufferStart;
  }
  const int64_t count = platform::ReadFile(file, out, size);
  if (count < 0) {
    Fail();
    return -1;
  }
  if (count == 0) {
    atEnd = true;
    failed = true;
    return 0;
  }
  filePosition += static_cast<uint64_t>(count);
  return count;
}

bool FileStream::FlushBuffer() {
  if (writeEnd == 0) return true;
  if (countOnly) {
    filePosition = bufferStart + writeEnd;
    writeEnd = 0;
    return true;
  }
  // Once anything failed, what is still buffered is lost, not retried.
  bool written = !broken && file != nullptr;
  if (written && filePosition != bufferStart) {
    written = platform::SeekFile(file, bufferStart);
    filePosition = bufferStart;
  }
  if (written) written = platform::WriteFile(file, buffer, writeEnd);
  if (!written) {
    writeFailed = true;
    return Fail();
  }
  filePosition += writeEnd;
  writeEnd = 0;
  return true;
}

bool FileStream::WriteByte(uint8_t byte) {
  if (broken || (file == nullptr && !countOnly)) {
    writeFailed = true;
    return Fail();
  }
  if (position == sizeof buffer) {
    if (!FlushBuffer()) return false;
    bufferStart += position;
    position = readEnd = 0;
  }
  buffer[position++] = byte;
  writeEnd = std::max(writeEnd, position);
  readEnd = std::max(readEnd, position);
  return true;
}

bool FileStream::Move(int64_t delta) {
  if (failed || broken) return false;
  const uint64_t current = bufferStart + position;
  uint64_t target;
  if (delta < 0) {
    const uint64_t back = static_cast<uint64_t>(-(delta + 1)) + 1;
    if (back > current) return false;
    target = current - back;
  } else {
    target = current + static_cast<uint64_t>(delta);
    if (target < current || target > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
  }
  if (target >= bufferStart && target - bufferStart <= readEnd) {
    position = static_cast<size_t>(target - bufferStart);
    return true;
  }
  if (!FlushBuffer()) return false;
  bufferStart = target;
  position = readEnd = 0;
  return true;
}

void FileStream::ClearState() {
  atEnd = false;
  failed = false;
}

bool FileStream::Commit() {
  if (file == nullptr || writeFailed) return false;
  if (!FlushBuffer()) return false;
  if (!platform::SyncFile(file)) {
    writeFailed = true;
    return Fail();
  }
  return true;
}

bool FileStream::Close() {
  if (file == nullptr) return false;
  const bool flushed = FlushBuffer();
  const bool closed = platform::CloseFile(file);
  file = nullptr;
  if (!closed) broken = true;
  return flushed && closed && !writeFailed;
}

int64_t FileStream::Length() {
  if (file == nullptr || !FlushBuffer()) return -1;
  return platform::FileLength(file);
}

platform::Reservation FileStream::Reserve(uint64_t length) {
  if (file == nullptr || !FlushBuffer()) return platform::Reservation::NoSpace;
  return platform::ReserveFile(file, length);
}

bool FileStream::SetLength(uint64_t length) {
  if (file == nullptr || !FlushBuffer()) return false;
  if (!platform::SetFileLength(file, length)) {
    writeFailed = true;
    return Fail();
  }
  return true;
}
