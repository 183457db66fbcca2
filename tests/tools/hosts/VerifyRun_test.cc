// The demonstration host's walk over a text: each call resumes where the
// previous one stopped, continues the sentence state, and reports what the
// library flagged.
#include "tools/hosts/VerifyRun.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One scripted reply of the fake checker: ScriptedCheck copies the status and error fields into
// the output and returns result as the call's code.
struct Answer {
  uint32_t result, status, errorStart, errorLength, processedLength;
};

// Shared by the stub and the tests. Each test fills answers before the run, and reply n goes to
// call n. VerifyScripted clears calls, which also keeps the reply index starting at zero.
std::vector<Answer> answers;
std::vector<CheckInput> calls;

// Records each input and picks the answer whose index is the number of calls so far. vector::at
// throws if the host makes more calls than answers were scripted. processedStart always echoes the
// input's rangeStart, so only processedLength moves the host forward.
uint32_t VORPEL_CALL ScriptedCheck(int32_t, uint32_t command, const CheckInput* input, CheckOutput* output) {
  EXPECT_EQ(command, CommandVerify);
  calls.push_back(*input);
  const Answer answer = answers.at(calls.size() - 1);
  output->status = answer.status;
  output->errorStart = answer.errorStart;
  output->errorLength = answer.errorLength;
  output->processedStart = input->rangeStart;
  output->processedLength = answer.processedLength;
  return answer.result;
}

// Installs the stub in a fresh SpellerLibrary and collects every report that VerifyText hands to
// the callback, in order.
VerifyTotals VerifyScripted(const std::u16string& text, std::vector<VerifyReport>& reports) {
  SpellerLibrary speller;
  speller.Check = ScriptedCheck;
  calls.clear();
  return VerifyText(speller, 1, {4}, text, [&](const VerifyReport& report) { reports.push_back(report); });
}

TEST(VerifyRun, ResumesAfterEachReportedWordWithTheStateContinued) {
  // "aa bb bb cc": bb repeated at 6, cc unknown at 9.
  answers = {{0, 11, 6, 2, 8}, {0, 1, 9, 2, 3}};
  std::vector<VerifyReport> reports;
  // Trace: the first call covers 0 to 11 and reports 8 units processed, so the second call starts
  // at 8 with the remaining 11 - 8 = 3 units.
  const VerifyTotals totals = VerifyScripted(u"aa bb bb cc", reports);
  EXPECT_EQ(totals.result, 0u);
  EXPECT_EQ(totals.calls, 2u);
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].status, 11u);
  EXPECT_EQ(reports[0].start, 6u);
  EXPECT_EQ(reports[1].status, 1u);
  EXPECT_EQ(reports[1].length, 2u);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].state, 0u);
  EXPECT_EQ(calls[0].rangeStart, 0u);
  EXPECT_EQ(calls[0].rangeLength, 11u);
  EXPECT_EQ(calls[1].state, StateContinue);
  EXPECT_EQ(calls[1].rangeStart, 8u);
  EXPECT_EQ(calls[1].rangeLength, 3u);
}

TEST(VerifyRun, AcceptedRangesReportNothing) {
  answers = {{0, 6, 5, 0, 5}};
  std::vector<VerifyReport> reports;
  EXPECT_EQ(VerifyScripted(u"aa b.", reports).calls, 1u);
  EXPECT_TRUE(reports.empty());
}

TEST(VerifyRun, AResultCodeEndsTheRun) {
  // The second answer would let the run go on; calls == 1 shows that it is never asked for.
  answers = {{5, 0, 0, 0, 0}, {0, 0, 0, 0, 2}};
  std::vector<VerifyReport> reports;
  const VerifyTotals totals = VerifyScripted(u"aa", reports);
  EXPECT_EQ(totals.result, 5u);
  EXPECT_EQ(totals.calls, 1u);
}

TEST(VerifyRun, ACallThatTakesNothingEndsTheRun) {
  // The report is still delivered, but with 0 units processed the host stops instead of calling
  // again at the same place.
  answers = {{0, 1, 0, 2, 0}, {0, 0, 0, 0, 2}};
  std::vector<VerifyReport> reports;
  EXPECT_EQ(VerifyScripted(u"aa", reports).calls, 1u);
  EXPECT_EQ(reports.size(), 1u);
}

}  // namespace
