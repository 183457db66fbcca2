// A fixture for tests of files: a folder of its own, and every test starts
// and ends with the failure hook off and the wide file route on (both are
// process-wide).
#pragma once

#include <gtest/gtest.h>

#include "engine/files/FileSystem.h"
#include "engine/files/WideFileApi.h"
#include "platform/Platform.h"
#include "tests/support/TempFolder.h"
#include "tests/platform/FileFailures.h"

// The modes that most file tests open with.
inline constexpr uint32_t readMode = OpenRead | OpenBinary;
inline constexpr uint32_t writeMode = OpenWrite | OpenTruncate | OpenBinary;

class FileTest : public testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  TempFolder folder;

 private:
  static void Reset() {
    platform::failures::Clear();
    wideFileApi = true;
  }
};
