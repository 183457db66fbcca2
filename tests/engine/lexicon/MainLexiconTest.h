// A fixture for tests of main lexicon files: a folder for the files, the
// failure hooks off, and the process-wide tables at their initial values
// before and after every test.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/lexicon/CostTable.h"
#include "engine/lexicon/MainLexicon.h"
#include "engine/lexicon/SuggestLimits.h"
#include "tests/engine/files/FileTest.h"
#include "tools/lexicon-writer/LexiconFiles.h"

class MainLexiconTest : public FileTest {
 protected:
  void SetUp() override {
    FileTest::SetUp();
    ResetTables();
  }
  void TearDown() override {
    ResetTables();
    FileTest::TearDown();
  }

  static void ResetTables() {
    PublishCostTable(costDefaults);
    PublishSuggestLimits(suggestLimitDefaults);
  }

  std::u16string Put(const Bytes& bytes, const std::string& name = "main.lex") {
    folder.Write(name, lexiconFiles::AsString(bytes));
    return folder.Wide(name);
  }

  // Loads the bytes as a main lexicon file into a lexicon of its own.
  ResultCode LoadBytes(const Bytes& bytes) {
    MainLexicon lexicon;
    return LoadInto(lexicon, bytes);
  }
  ResultCode LoadInto(MainLexicon& lexicon, const Bytes& bytes) {
    const std::u16string path = Put(bytes);
    const ResultCode result = lexicon.Load(path.c_str(), 0);
    EXPECT_FALSE(lexicon.HoldsFile());
    return result;
  }
};
