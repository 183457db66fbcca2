/*
 * Builds the benchmark's machine line on Linux from /proc/cpuinfo, the kernel's cache folders
 * under /sys and sysconf: the processor's model name, the online core count, the L1 data, L2 and
 * L3 sizes, and whether a heap buffer is probed by a hardware transaction or by a system call a
 * page. Each cache size falls back to the C library's figure when the kernel lists none.
 */
#include "benchmarks/MachineInfo.h"

#include <unistd.h>

#include <fstream>

#include "platform/TransactionalTouch.h"

namespace {

std::string ProcessorName() {
  std::ifstream info("/proc/cpuinfo");
  for (std::string line; std::getline(info, line);) {
    if (line.rfind("model name", 0) != 0) continue;
    const size_t colon = line.find(':');
    // Only the first "model name" line is read, and its text after the colon is returned without
    // its leading spaces.
    if (colon != std::string::npos) return line.substr(line.find_first_not_of(' ', colon + 1));
  }
  return "an unknown processor";
}

// The kernel's account of the first processor's caches ("32K"), which a
// virtual machine's processor identification may not match; the C
// library's where there is none.
std::string CacheSize(int level, long fallback) {
  for (int index = 0; index < 8; ++index) {
    const std::string folder = "/sys/devices/system/cpu/cpu0/cache/index" + std::to_string(index) + "/";
    std::ifstream levelFile(folder + "level"), typeFile(folder + "type"), sizeFile(folder + "size");
    int found = 0;
    std::string type, size;
    if (!(levelFile >> found) || !(typeFile >> type) || !(sizeFile >> size)) break;
    // The scan stops at the first index folder it cannot read. Instruction caches and sizes not
    // given in K are skipped: "32K" gives 32 * 1024 = 32768 bytes, shown as "32 KiB".
    if (found != level || type == "Instruction" || size.empty() || size.back() != 'K') continue;
    return CacheSizeText(std::stoull(size.substr(0, size.size() - 1)) * 1024);
  }
  return fallback > 0 ? CacheSizeText(static_cast<unsigned long long>(fallback)) : "?";
}

}  // namespace

std::string MachineLine() {
  return ProcessorName() + ", " + std::to_string(::sysconf(_SC_NPROCESSORS_ONLN)) + " cores; caches: L1d " +
         CacheSize(1, ::sysconf(_SC_LEVEL1_DCACHE_SIZE)) + ", L2 " + CacheSize(2, ::sysconf(_SC_LEVEL2_CACHE_SIZE)) +
         ", L3 " + CacheSize(3, ::sysconf(_SC_LEVEL3_CACHE_SIZE)) + "; a heap buffer's probe: " +
         (platform::TransactionsAvailable() ? "a hardware transaction" : "a system call a page");
}
