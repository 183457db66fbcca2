// A small host: loads a built speller library by path, exactly as a word
// processor does, and reports what it answers.
#include <cstdio>
#include <string>

#include "tests/host/SpellerLibrary.h"

namespace {

// Keeps each UTF-16 unit below 0x80 as its ASCII byte and turns any other unit into '?', so "Sámi"
// prints as "S?mi"; the text must end with a zero unit.
std::string Narrow(const char16_t* text) {
  std::string out;
  for (; *text != 0; ++text) out += *text < 0x80 ? static_cast<char>(*text) : '?';
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s SPELLER-LIBRARY...\n", argv[0]);
    return 2;
  }
  int failures = 0;
  for (int i = 1; i < argc; ++i) {
    SpellerLibrary speller;
    std::string error;
    if (!speller.Load(argv[i], error)) {
      std::fprintf(stderr, "%s: %s\n", argv[i], error.c_str());
      ++failures;
      continue;
    }
    // Zeroed so that Narrow finds an end inside the buffer even if the call writes no notice.
    char16_t notice[64] = {};
    VersionInfo info{notice, 0, 0, 0, 64, 0};
    const uint32_t version = speller.Version(&info);
    InitParams params{0x03000000};
    // Stays -1 in the report when Init does not set it.
    int32_t session = -1;
    const uint32_t init = speller.Init(&session, &params);
    std::printf("%s\n  version call %u: interface %08X, vendor version %08X, vendor %u, capabilities %X\n"
                "  notice: %s\n  session %d (init %u); built-in lists %d %d %d\n",
                argv[i], version, info.apiVersion, info.vendorVersion, info.vendorId, info.capabilities,
                Narrow(notice).c_str(), session, init, speller.BuiltinUdr(session, 0), speller.BuiltinUdr(session, 1),
                speller.BuiltinUdr(session, 2));
    const uint32_t terminated = speller.Terminate(session, 0);
    std::printf("  terminate %u\n", terminated);
    // A nonzero answer from Version, Init or Terminate counts the library as failed, as a failed
    // load does; the built-in list results are only printed.
    if (version != 0 || init != 0 || terminated != 0) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
