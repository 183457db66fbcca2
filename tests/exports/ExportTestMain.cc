// Export-level test programs take the library under test as --speller=PATH
// or --hyphenator=PATH (or from VORPEL_SPELLER or VORPEL_HYPHENATOR) and
// load it once, as a host would.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void SetVariable(const char* name, const char* value) {
#if defined(_WIN32)
  _putenv_s(name, value);
#else
  setenv(name, value, 1);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  bool named = std::getenv("VORPEL_SPELLER") != nullptr || std::getenv("VORPEL_HYPHENATOR") != nullptr;
  for (int i = 1; i < argc; ++i) {
    for (const auto& [option, variable] : {std::pair{"--speller=", "VORPEL_SPELLER"},
                                           std::pair{"--hyphenator=", "VORPEL_HYPHENATOR"}}) {
      const size_t length = std::strlen(option);
      if (std::strncmp(argv[i], option, length) != 0) continue;
      SetVariable(variable, argv[i] + length);
      named = true;
    }
  }
  if (!named) {
    std::fprintf(stderr, "name the library under test with --speller=PATH or --hyphenator=PATH\n");
    return 2;
  }
  return RUN_ALL_TESTS();
}
