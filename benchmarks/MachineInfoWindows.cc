#include <windows.h>

#include <cpuid.h>

#include <cstring>
#include <string>
#include <vector>

#include "benchmarks/MachineInfo.h"

namespace {

// The processor's own name from its brand string.
std::string ProcessorName() {
  unsigned brand[12] = {};
  for (unsigned leaf = 0; leaf < 3; ++leaf)
    if (__get_cpuid(0x80000002 + leaf, &brand[4 * leaf], &brand[4 * leaf + 1], &brand[4 * leaf + 2],
                    &brand[4 * leaf + 3]) == 0)
      return "an unknown processor";
  char text[sizeof brand + 1] = {};
  std::memcpy(text, brand, sizeof brand);
  std::string name = text;
  const size_t first = name.find_first_not_of(' ');
  const size_t last = name.find_last_not_of(' ');
  return first == std::string::npos ? "an unknown processor" : name.substr(first, last - first + 1);
}

// The processor's own cache descriptors, for a system that tells none
// (wine where the kernel lists no caches): leaf 4, AMD's 0x8000001D of the
// same layout, or AMD's older size leaves.
unsigned long CacheBytesByProcessor(unsigned level) {
  unsigned a = 0, b = 0, c = 0, d = 0;
  __get_cpuid(0, &a, &b, &c, &d);
  const bool amd = b == 0x68747541;  // "Auth(enticAMD)"
  unsigned extended = 0;
  __get_cpuid(0x80000000, &extended, &b, &c, &d);
  const unsigned leaf = amd ? 0x8000001D : 4;
  for (unsigned index = 0; index < 16 && (!amd || extended >= leaf); ++index) {
    if (__get_cpuid_count(leaf, index, &a, &b, &c, &d) == 0 || (a & 0x1F) == 0) break;
    if (((a >> 5) & 7) != level || (a & 0x1F) == 2) continue;
    const unsigned long ways = (b >> 22) + 1, partitions = ((b >> 12) & 0x3FF) + 1, line = (b & 0xFFF) + 1;
    return ways * partitions * line * (static_cast<unsigned long>(c) + 1);
  }
  if (!amd || extended < 0x80000006) return 0;
  if (level == 1) return __get_cpuid(0x80000005, &a, &b, &c, &d) ? (c >> 24) * 1024ul : 0;
  __get_cpuid(0x80000006, &a, &b, &c, &d);
  return level == 2 ? (c >> 16) * 1024ul : level == 3 ? (d >> 18) * 512ul * 1024ul : 0;
}

// The system's account of the caches of the first processor that has one
// of this level, else the processor's.
std::string CacheSize(BYTE level) {
  DWORD bytes = 0;
  GetLogicalProcessorInformation(nullptr, &bytes);
  std::vector<SYSTEM_LOGICAL_PROCESSOR_INFORMATION> entries(bytes / sizeof(SYSTEM_LOGICAL_PROCESSOR_INFORMATION));
  if (!entries.empty() && GetLogicalProcessorInformation(entries.data(), &bytes))
    for (const auto& entry : entries)
      if (entry.Relationship == RelationCache && entry.Cache.Level == level && entry.Cache.Type != CacheInstruction)
        return CacheSizeText(entry.Cache.Size);
  const unsigned long byProcessor = CacheBytesByProcessor(level);
  return byProcessor > 0 ? CacheSizeText(byProcessor) : "?";
}

// Which system answers the probes: wine's ntdll names its version.
std::string SystemName() {
  using VersionCall = const char*(__cdecl*)();
  const auto version = reinterpret_cast<VersionCall>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")));
  return version != nullptr ? std::string("wine ") + version() : std::string("Windows");
}

}  // namespace

std::string MachineLine() {
  SYSTEM_INFO system;
  GetSystemInfo(&system);
  return ProcessorName() + ", " + std::to_string(system.dwNumberOfProcessors) + " cores; caches: L1d " + CacheSize(1) +
         ", L2 " + CacheSize(2) + ", L3 " + CacheSize(3) + "; " + std::to_string(8 * sizeof(void*)) +
         "-bit Windows build under " + SystemName() + "; a buffer's probe: the system's pointer checks";
}
