// A page of memory with a chosen protection, for probing how the exports
// treat pointers the host cannot or may not touch.
#pragma once

#include <cstddef>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#endif

class ProtectedPage {
 public:
  enum class Access { None, ReadOnly };

  explicit ProtectedPage(Access access) {
#if defined(_WIN32)
    page = VirtualAlloc(nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    DWORD old;
    VirtualProtect(page, size, access == Access::None ? PAGE_NOACCESS : PAGE_READONLY, &old);
#else
    page = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    mprotect(page, size, access == Access::None ? PROT_NONE : PROT_READ);
#endif
  }
  ~ProtectedPage() {
#if defined(_WIN32)
    VirtualFree(page, 0, MEM_RELEASE);
#else
    munmap(page, size);
#endif
  }
  ProtectedPage(const ProtectedPage&) = delete;
  ProtectedPage& operator=(const ProtectedPage&) = delete;

  template <typename T>
  T* As() const {
    return static_cast<T*>(page);
  }

 private:
  static constexpr size_t size = 4096;
  void* page;
};
