// Consecutive pages of their own, each with a chosen protection, for probing
// memory that cannot be touched and regions that run into such memory.
#pragma once

#include <cstddef>
#include <initializer_list>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

// If the mapping fails, base stays null: Mapped() is false and the destructor does nothing.
class MappedPages {
 public:
  enum class Access { None, ReadOnly, ReadWrite };

  // length is pageSize times the number of pages; with 4096-byte pages, {ReadWrite, None} maps
  // 8192 bytes, and the second page starts at base + 4096.
  MappedPages(std::initializer_list<Access> pages) : pageSize(SystemPageSize()), length(pageSize * pages.size()) {
#if defined(_WIN32)
    void* mapped = VirtualAlloc(nullptr, length, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    if (mapped == nullptr) return;
#else
    void* mapped = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return;
#endif
    // base is set only after the mapping succeeds, so Mapped() reflects success.
    base = static_cast<unsigned char*>(mapped);
    size_t index = 0;
    for (Access access : pages) {
      // The whole mapping starts read-write, so only the other pages need a call.
      if (access != Access::ReadWrite) Protect(index, access);
      ++index;
    }
  }
  ~MappedPages() {
    if (base == nullptr) return;
#if defined(_WIN32)
    VirtualFree(base, 0, MEM_RELEASE);
#else
    munmap(base, length);
#endif
  }
  MappedPages(const MappedPages&) = delete;
  MappedPages& operator=(const MappedPages&) = delete;

  bool Mapped() const { return base != nullptr; }
  size_t PageSize() const { return pageSize; }
  // Neither the index nor Mapped() is checked; callers stay within the pages they asked for.
  unsigned char* Page(size_t index) const { return base + index * pageSize; }
  template <typename T>
  T* As(size_t index = 0) const {
    return reinterpret_cast<T*>(Page(index));
  }

  // Gives a page another protection, as after filling it.
  void Protect(size_t index, Access access) {
#if defined(_WIN32)
    DWORD old;
    VirtualProtect(Page(index), pageSize,
                   access == Access::None       ? PAGE_NOACCESS
                   : access == Access::ReadOnly ? PAGE_READONLY
                                                : PAGE_READWRITE,
                   &old);
#else
    mprotect(Page(index), pageSize,
             access == Access::None ? PROT_NONE : access == Access::ReadOnly ? PROT_READ : PROT_READ | PROT_WRITE);
#endif
  }

 private:
  // The page size is asked of the system, since it differs between platforms.
  static size_t SystemPageSize() {
#if defined(_WIN32)
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
#else
    return static_cast<size_t>(sysconf(_SC_PAGESIZE));
#endif
  }

  // Must stay declared before length, whose initializer reads it.
  size_t pageSize;
  size_t length;
  unsigned char* base = nullptr;
};
