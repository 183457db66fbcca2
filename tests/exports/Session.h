// A speller session opened through the exports for the length of a test.
#pragma once

#include <gtest/gtest.h>

#include "tests/exports/LibraryUnderTest.h"


inline int32_t OpenSession() {
  InitParams params{0x03000000};
  int32_t session = -1;
  EXPECT_EQ(Speller().Init(&session, &params), ResultOk);
  return session;
}

class SessionTest : public testing::Test {
 protected:
  void SetUp() override { session = OpenSession(); }
  void TearDown() override { EXPECT_EQ(Speller().Terminate(session, 1), ResultOk); }

  int32_t session = -1;
};
