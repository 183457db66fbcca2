// A speller session opened through the exports for the length of a test.
#pragma once

#include <gtest/gtest.h>

#include "tests/host/LibraryUnderTest.h"

constexpr uint32_t ResultOk = 0;
constexpr uint32_t ResultBadArgument = 2;
constexpr uint32_t ResultUnsupported = 5;
constexpr uint32_t ResultBadHandle = 0x00810002;
constexpr uint32_t ResultBadLexiconId = 0x00830002;
constexpr uint32_t ResultNotUserList = 0x00840002;
constexpr uint32_t ResultUnknownCommand = 0x00850005;
constexpr uint32_t ResultWrongListKind = 0x00870002;
constexpr uint32_t ResultBadEntry = 0x008E0004;

// A failed Init only records a test failure; the returned id is whatever Init wrote, or -1 if it
// wrote nothing.
inline int32_t OpenSession() {
  InitParams params{0x03000000};
  int32_t session = -1;
  EXPECT_EQ(Speller().Init(&session, &params), ResultOk);
  return session;
}

class SessionTest : public testing::Test {
 protected:
  // Each test gets its own session, and TearDown ends it even when the test body failed.
  void SetUp() override { session = OpenSession(); }
  void TearDown() override { EXPECT_EQ(Speller().Terminate(session, 1), ResultOk); }

  int32_t session = -1;
};
