// The replaced allocation functions of the test program, and a check that
// they fail exactly where an AllocationLimit says, so that the tests of
// running out of memory test what they claim.
#include "tests/engine/AllocationLimit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

thread_local long allocationsLeft = -1;

void* Allocate(std::size_t size) noexcept {
  if (allocationsLeft == 0) return nullptr;
  if (allocationsLeft > 0) --allocationsLeft;
  return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}

}  // namespace

void testing_memory::SetAllocationsLeft(long allowed) { allocationsLeft = allowed; }

// Every plain form is replaced, so that each allocation is given back by its
// own kind of release, also under AddressSanitizer.
void* operator new(std::size_t size) { return AllocateOrThrow(size); }
void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {

using testing_memory::AllocationLimit;

TEST(AllocationLimit, FailsAfterTheAllowedAllocationsOnlyWhileItExists) {
  void* volatile first = nullptr;
  void* volatile second = nullptr;
  void* volatile refused = reinterpret_cast<void*>(1);
  bool threw = false;
  {
    AllocationLimit limit(2);
    first = ::operator new(8);
    second = ::operator new(8, std::nothrow);
    refused = ::operator new(8, std::nothrow);
    try {
      ::operator delete(::operator new(8));
    } catch (const std::bad_alloc&) {
      threw = true;
    }
  }
  EXPECT_NE(first, nullptr);
  EXPECT_NE(second, nullptr);
  EXPECT_EQ(refused, nullptr);
  EXPECT_TRUE(threw);
  ::operator delete(first);
  ::operator delete(second);
  void* after = ::operator new(8);
  EXPECT_NE(after, nullptr);
  ::operator delete(after);
}

}  // namespace
