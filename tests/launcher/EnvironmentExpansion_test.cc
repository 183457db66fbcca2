// The launcher's expansion of environment variables.
#include "launcher/EnvironmentExpansion.h"

#include <gtest/gtest.h>

#include "tests/launcher/ScopedVariable.h"

namespace {

// Four forms are covered: %name%, $name, ${name} and $(name). Any reference that cannot be
// resolved is left exactly as written, never removed.
TEST(ExpandVariables, EveryFormOfSetAndUnsetVariables) {
  const ScopedVariable a("SELTAVO_TEST_A", "alpha");
  const ScopedVariable empty("SELTAVO_TEST_EMPTY", "");
  const ScopedVariable dollar("SELTAVO_TEST_DOLLAR", "$SELTAVO_TEST_A%SELTAVO_TEST_A%");
  // This name is given no value, so every form that uses it must come through untouched.
  const ScopedVariable unset("SELTAVO_TEST_UNSET", std::nullopt);
  // Rules these rows pin down: a lone '$' or '%' stays, so "$$X" gives "$" plus the value and "50%
  // of" keeps its '%'. A bare $name takes the longest run of name characters, so
  // "$SELTAVO_TEST_Ab" stays. The closing '%' of an unset reference does not open a new one. A
  // backslash right before a reference is dropped and stops the expansion; in "\\$X" only the
  // second backslash is used, so "\$X" comes out. Any other backslash stays.
  const struct {
    const char* text;
    const char* expanded;
  } cases[] = {
      {"%SELTAVO_TEST_A%", "alpha"},
      {"$SELTAVO_TEST_A", "alpha"},
      {"${SELTAVO_TEST_A}", "alpha"},
      {"$(SELTAVO_TEST_A)", "alpha"},
      {"x%SELTAVO_TEST_A%\\setup.exe /q", "xalpha\\setup.exe /q"},
      {"$SELTAVO_TEST_A.exe", "alpha.exe"},
      {"$SELTAVO_TEST_A$SELTAVO_TEST_A", "alphaalpha"},
      {"$SELTAVO_TEST_A\xC3\xA1", "alpha\xC3\xA1"},  // names are ASCII
      {"$$SELTAVO_TEST_A", "$alpha"},
      {"$SELTAVO_TEST_Ab", "$SELTAVO_TEST_Ab"},  // the longest name counts
      {"%SELTAVO_TEST_EMPTY%|$SELTAVO_TEST_EMPTY|", "||"},
      {"%SELTAVO_TEST_DOLLAR%", "$SELTAVO_TEST_A%SELTAVO_TEST_A%"},  // values are not expanded again
      {"%SELTAVO_TEST_UNSET%", "%SELTAVO_TEST_UNSET%"},
      {"$SELTAVO_TEST_UNSET", "$SELTAVO_TEST_UNSET"},
      {"${SELTAVO_TEST_UNSET}", "${SELTAVO_TEST_UNSET}"},
      {"$(SELTAVO_TEST_UNSET)", "$(SELTAVO_TEST_UNSET)"},
      {"%SELTAVO_TEST_UNSET%SELTAVO_TEST_A%", "%SELTAVO_TEST_UNSET%SELTAVO_TEST_A%"},
      {"\\%SELTAVO_TEST_A%", "%SELTAVO_TEST_A%"},
      {"\\$SELTAVO_TEST_A \\${SELTAVO_TEST_A}", "$SELTAVO_TEST_A ${SELTAVO_TEST_A}"},
      {"\\\\$SELTAVO_TEST_A", "\\$SELTAVO_TEST_A"},
      {"C:\\Setup\\sub\\", "C:\\Setup\\sub\\"},
      {"50% of %SELTAVO_TEST_A%", "50% of alpha"},
      {"%%", "%%"},
      {"$", "$"},
      {"${}", "${}"},
      {"$()", "$()"},
      {"%SELTAVO_TEST_A", "%SELTAVO_TEST_A"},
      {"${SELTAVO_TEST_A", "${SELTAVO_TEST_A"},
      {"$(SELTAVO_TEST_A}", "$(SELTAVO_TEST_A}"},
      {"${SELTAVO-TEST}", "${SELTAVO-TEST}"},
      {"", ""},
  };
  // The text goes in as UTF-8 and comes back as UTF-8, so the row with a non-ASCII byte pair is
  // compared byte for byte.
  for (const auto& c : cases)
    EXPECT_EQ(ExpandVariables(wxString::FromUTF8(c.text)).utf8_string(), c.expanded) << c.text;
}

}  // namespace
