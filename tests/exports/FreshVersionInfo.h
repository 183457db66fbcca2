// A VersionInfo whose every field but the notice buffer and its capacity
// holds 0xCC bytes, so that a test sees which fields a call wrote.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/InterfaceRecords.h"

inline VersionInfo FreshInfo(char16_t* buffer, int32_t capacity) {
  VersionInfo info;
  std::memset(&info, 0xCC, sizeof info);
  info.noticeBuffer = buffer;
  info.noticeCapacity = capacity;
  return info;
}
