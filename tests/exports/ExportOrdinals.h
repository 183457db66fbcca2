// Export ordinals as a Windows host binds them, and a call into an export
// as a 32-bit host makes it, to see that it follows the stdcall convention.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

#include "tools/host-loader/LoadedModule.h"

#if defined(_WIN32)
#define SKIP_WITHOUT_ORDINALS()
#else
#define SKIP_WITHOUT_ORDINALS() GTEST_SKIP() << "export ordinals exist only in the Windows build"
#endif

struct NamedOrdinal {
  unsigned ordinal;
  const char* name;
};

// Each ordinal of the table resolves to the function of its name.
inline void ExpectOrdinalsNameTheirFunctions(const LoadedModule& library, std::initializer_list<NamedOrdinal> table) {
  for (const NamedOrdinal& entry : table) {
    void* byName = library.Symbol(entry.name);
    ASSERT_NE(byName, nullptr) << entry.name;
    EXPECT_EQ(library.Ordinal(entry.ordinal), byName) << entry.ordinal << " " << entry.name;
  }
}

#if defined(_WIN32) && !defined(_WIN64)
// Calls function with the 32-bit arguments pushed right to left, as a 32-bit
// host does, and reports the bytes of arguments the callee left on the
// stack: 0 when it cleans up after itself as a stdcall function must.
inline uint32_t CallAndMeasure(void* function, const uint32_t* arguments, uint32_t count, uint32_t& leftOnStack) {
  uint32_t result;
  uint32_t left = count;
  // esi and edi survive the call in either convention; ebx holds the target.
  asm volatile(
      "movl %%esp, %%esi\n\t"
      "1:\n\t"
      "testl %%ecx, %%ecx\n\t"
      "jz 2f\n\t"
      "pushl -4(%%edi,%%ecx,4)\n\t"
      "decl %%ecx\n\t"
      "jmp 1b\n\t"
      "2:\n\t"
      "call *%%ebx\n\t"
      "movl %%esi, %%ecx\n\t"
      "subl %%esp, %%ecx\n\t"
      "movl %%esi, %%esp\n\t"
      : "=a"(result), "+c"(left)
      : "b"(function), "D"(arguments)
      : "esi", "edx", "memory", "cc");
  leftOnStack = left;
  return result;
}

// A call through an ordinal with its 32-bit arguments and the result it
// must give.
struct OrdinalCall {
  unsigned ordinal;
  const uint32_t* arguments;
  uint32_t count;
  uint32_t result;
};

// Each call gives its result and leaves no argument on the stack.
inline void ExpectCallsCleanTheStack(const LoadedModule& library, std::initializer_list<OrdinalCall> calls) {
  for (const OrdinalCall& c : calls) {
    void* function = library.Ordinal(c.ordinal);
    ASSERT_NE(function, nullptr) << c.ordinal;
    uint32_t leftOnStack = 0xFFFFFFFFu;
    EXPECT_EQ(CallAndMeasure(function, c.arguments, c.count, leftOnStack), c.result) << c.ordinal;
    EXPECT_EQ(leftOnStack, 0u) << c.ordinal;
  }
}
#endif
