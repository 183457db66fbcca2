// Failure injection, for tests of the paths that a full disk or a broken
// medium would take. Setting any failure puts a layer in front of the
// platform's file calls (see platform/FileCalls.h) that fails them as asked;
// Clear takes it away again. Process-wide; every call resets what it sets.
#pragma once

#include <cstdint>
#include <string>

namespace platform::failures {

// The next open (or create) of a file fails.
void FailNextOpen();
// Reading fails once this many more bytes were read: a read that asks for
// more gets what is left, and every read after it fails (-1) until the limit
// is switched off again with -1 or Clear.
void FailReadAfter(int64_t bytes);
// Writing fails once this many more bytes were written: a write that asks
// for more writes what is left and reports failure, as on a full disk, and
// so does every write after it until -1 or Clear.
void FailWriteAfter(int64_t bytes);
// The next replace fails, leaving both files as they are.
void FailNextReplace();
// The disk is full for any file past this many bytes: a write that reaches
// past it writes what fits and fails, and reserving past it finds no space;
// for every file until -1 or Clear.
void FillDiskAt(int64_t length);
// No new file can be made beside target (its folder takes none), so that
// saves of target rewrite it in place; until Clear.
void RefuseNewFilesBeside(const char16_t* target);
// Reserving space reports that the file system cannot reserve, until Clear.
void FailReserveAsUnsupported();

// The calls of FileCalls by what they do, either route of a name alike.
enum class FileCall { Open, CreateBeside, Read, Write, Seek, Length, Reserve, SetLength, Sync, Close, Replace, Remove, Status };
constexpr FileCall everyFileCall[] = {FileCall::Open,   FileCall::CreateBeside, FileCall::Read,      FileCall::Write,
                                      FileCall::Seek,   FileCall::Length,       FileCall::Reserve,   FileCall::SetLength,
                                      FileCall::Sync,   FileCall::Close,        FileCall::Replace,   FileCall::Remove,
                                      FileCall::Status};
const char* FileCallName(FileCall call);
// The layer counts every call that passes it, from the first failure
// asked for, or from here, until Clear.
void CountFileCalls();
int64_t FileCallCount(FileCall call);
// The occurrence-th call of the kind from now on (1 is the next) fails as
// the system fails it, doing nothing: no file, -1 bytes, no write, no
// space, status -1 with size -1. A failing close still closes the file.
void FailFileCall(FileCall call, int64_t occurrence);

void Clear();

}  // namespace platform::failures
