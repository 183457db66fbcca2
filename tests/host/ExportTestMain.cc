// Export-level test programs take the library under test as --speller=PATH
// (or from VORPEL_SPELLER) and load it once, as a host would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/host/SpellerLibrary.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--speller=", 10) == 0) {
#if defined(_WIN32)
      _putenv_s("VORPEL_SPELLER", argv[i] + 10);
#else
      setenv("VORPEL_SPELLER", argv[i] + 10, 1);
#endif
    }
  }
  if (SpellerPath().empty()) {
    std::fprintf(stderr, "name the speller library with --speller=PATH\n");
    return 2;
  }
  return RUN_ALL_TESTS();
}
