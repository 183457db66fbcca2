// The failure hook's state, the same on every platform. A byte limit, once
// used up, fails every later call of its kind until it is switched off, as
// a full disk or a broken medium keeps failing.
#include "platform/FailureHooks.h"
#include "tests/platform/FileFailures.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cstdint>

namespace platform::failures {

// Set by the first failure asked for and left set until Clear, so that the
// file calls never see a failure set while the flag reads false.
std::atomic<bool> armed{false};

namespace {

std::atomic<bool> openFails{false};
std::atomic<bool> replaceFails{false};
std::atomic<int64_t> readsLeft{-1};
std::atomic<int64_t> writesLeft{-1};
std::atomic<int64_t> diskFullAt{-1};
std::atomic<bool> reserveUnsupported{false};

bool Limit(std::atomic<int64_t>& left, size_t& size) {
  const int64_t bytes = left.load();
  if (bytes < 0) return true;
  if (bytes == 0) return false;
  if (static_cast<uint64_t>(bytes) < size) size = static_cast<size_t>(bytes);
  return true;
}

void Count(std::atomic<int64_t>& left, size_t moved) {
  int64_t bytes = left.load();
  while (bytes > 0) {
    const int64_t rest = bytes - static_cast<int64_t>(std::min<uint64_t>(static_cast<uint64_t>(bytes), moved));
    if (left.compare_exchange_weak(bytes, rest)) return;
  }
}

}  // namespace

bool TakeOpenFailure() { return openFails.exchange(false); }
bool TakeReplaceFailure() { return replaceFails.exchange(false); }
bool LimitReadArmed(size_t& size) { return Limit(readsLeft, size); }
bool LimitWriteArmed(size_t& size) { return Limit(writesLeft, size); }
void CountReadArmed(size_t bytes) { Count(readsLeft, bytes); }
void CountWriteArmed(size_t bytes) { Count(writesLeft, bytes); }

void LimitToDiskArmed(uint64_t position, size_t& size) {
  const int64_t full = diskFullAt.load();
  if (full < 0) return;
  const uint64_t room = position < static_cast<uint64_t>(full) ? static_cast<uint64_t>(full) - position : 0;
  if (room < size) size = static_cast<size_t>(room);
}

int ReservationArmed(uint64_t length) {
  if (reserveUnsupported.load()) return static_cast<int>(platform::Reservation::Unsupported);
  const int64_t full = diskFullAt.load();
  if (full >= 0 && length > static_cast<uint64_t>(full)) return static_cast<int>(platform::Reservation::NoSpace);
  return -1;
}

void FailNextOpen() {
  armed = true;
  openFails = true;
}

void FailReadAfter(int64_t bytes) {
  armed = true;
  readsLeft = bytes < 0 ? -1 : bytes;
}

void FailWriteAfter(int64_t bytes) {
  armed = true;
  writesLeft = bytes < 0 ? -1 : bytes;
}

void FailNextReplace() {
  armed = true;
  replaceFails = true;
}

void FillDiskAt(int64_t length) {
  armed = true;
  diskFullAt = length < 0 ? -1 : length;
}

void FailReserveAsUnsupported() {
  armed = true;
  reserveUnsupported = true;
}

void Clear() {
  diskFullAt = -1;
  reserveUnsupported = false;
  openFails = false;
  replaceFails = false;
  readsLeft = -1;
  writesLeft = -1;
  armed = false;
}

}  // namespace platform::failures
