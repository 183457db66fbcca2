// The engine's file calls by UTF-16 path. Each goes by the wide route or,
// while wideFileApi is off, through WideToAnsi and the 8-bit route.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/files/FileStream.h"
#include "platform/Platform.h"

// windows.h names one of its own calls ReplaceFile by a macro; in a file
// that includes both, the name below must stay the engine's.
#ifdef ReplaceFile
#undef ReplaceFile
#endif

// Open-mode bits of OpenFileStream.
constexpr uint32_t OpenRead = 0x01;
constexpr uint32_t OpenWrite = 0x02;
constexpr uint32_t OpenTruncate = 0x10;
constexpr uint32_t OpenBinary = 0x20;

// Null when the file cannot be opened (missing, locked, no permission, a
// folder, a path that cannot be converted) or memory runs out.
std::unique_ptr<FileStream> OpenFileStream(const char16_t* path, uint32_t modeBits);
// The path in the ANSI code page, zero-terminated; null when it cannot be
// converted or needs more than 4096 bytes.
std::unique_ptr<char[]> WideToAnsi(const char16_t* path);
// 0, or negative with status.size -1.
int GetFileStatus(const char16_t* path, platform::FileStatus& status);
// 0 when allowed, -1 when not; mode 2 asks for write access.
int TestFileAccess(const char16_t* path, int mode);
// Whether a file of that name exists, whatever its access.
bool FileExists(const char16_t* path);

// Where a save of path must write: the end of its chain of symbolic links,
// or path itself. False when the chain leads to no name that can be
// written beside (a loop, for one).
bool FinalPath(const char16_t* path, std::u16string& final);
// For saving a file whole: a new file beside path under an unpredictable
// name (its name goes to created), then put in place of path in one step.
std::unique_ptr<FileStream> CreateFileBeside(const char16_t* path, std::u16string& created);
bool ReplaceFile(const char16_t* replacement, const char16_t* target);
bool RemoveFile(const char16_t* path);
// Removes what killed saves of path left beside it (CreateFileBeside's
// names); only while holding path's FileChangeLock.
void RemoveLeftoversBeside(const char16_t* path);
