// The examples of docs/*.md, as a reader copies them: every fenced block
// marked lexsrc or hyph is a whole source that must compile, and the blocks
// after it that say what comes out hold for what it compiles into:
//
//   ```verdicts                  (after a lexsrc block)
//   accepted: word word ...      each word verified alone by the speller
//   rejected: word word ...
//   ```
//   ```breaks                    (after a hyph block)
//   bár-dni riev-ssat            each word (no hyphen of its own) on the pattern
//                                road, '-' at its breaks
//   ```
//
// The one ini block of seltavo-ini.md is samples/seltavo.ini.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ReaderWriterLock.h"
#include "hyphenator/PatternHyphenator.h"
#include "include/HyphenatorInterface.h"
#include "tests/support/EngineSession.h"
#include "tests/support/TempFolder.h"
#include "tools/lexicon-compiler/LexiconCompiler.h"
#include "tools/lexicon-writer/HostForm.h"
#include "tools/lexicon-writer/SourceError.h"
#include "tools/pattern-compiler/PatternCompiler.h"

namespace {

struct Block {
  std::string kind;  // the fence's info word
  std::string text;
  std::string where;  // FILE.md:LINE of the opening fence
};

std::vector<Block> FencedBlocks(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<Block> blocks;
  std::string line;
  bool inside = false;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!inside && line.starts_with("```")) {
      const std::string info = line.substr(3);
      blocks.push_back({info.substr(0, info.find(' ')), "", file.filename().string() + ":" + std::to_string(number)});
      inside = true;
    } else if (inside && line == "```") {
      inside = false;
    } else if (inside) {
      blocks.back().text += line + "\n";
    }
  }
  EXPECT_FALSE(inside) << file << ": a fence is not closed";
  return blocks;
}

std::map<std::string, std::vector<Block>> DocumentBlocks() {
  std::map<std::string, std::vector<Block>> documents;
  for (const auto& entry : std::filesystem::directory_iterator(VORPEL_DOCS))
    if (entry.path().extension() == ".md") documents[entry.path().filename().string()] = FencedBlocks(entry.path());
  return documents;
}

std::vector<std::string> Fields(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

size_t CountOf(const std::vector<Block>& blocks, const std::string& kind) {
  size_t count = 0;
  for (const Block& block : blocks) count += block.kind == kind;
  return count;
}

// A lexicon example loaded through the engine, which answers for a word
// whether it is accepted.
class LoadedLexicon {
 public:
  LoadedLexicon(const TempFolder& folder, const std::string& name, const Bytes& file) {
    folder.Write(name, std::string(file.begin(), file.end()));
    session.Open(folder.Wide(name));
  }

  bool Opened() const { return session.opened; }
  // The status of a verification of the word alone.
  uint32_t Status(const std::string& word) {
    const std::u16string text = DecodeUtf8(word);
    const auto length = static_cast<uint32_t>(text.size());
    CheckInput in{text.c_str(), &session.lexicon, length, 1, 0, 0, length};
    char16_t buffer[64] = {};
    SuggestionEntry entries[8] = {};
    CheckOutput out{buffer, entries, 0, 0, 0, 0, 0, 0, 8, 0, 64};
    EXPECT_EQ(session.engine.Check(CommandVerify, in, out, true), ResultOk) << word;
    return out.status;
  }

 private:
  EngineSession session;
};

// A pattern example loaded into the pattern hyphenator.
class LoadedPatterns {
 public:
  LoadedPatterns(const TempFolder& folder, const std::string& name, const std::vector<uint8_t>& file) {
    folder.Write(name, std::string(file.begin(), file.end()));
    loaded = hyphenator.LoadPatterns(folder.Wide(name).c_str()) == ResultOk;
  }
  LoadedPatterns(const LoadedPatterns&) = delete;
  LoadedPatterns& operator=(const LoadedPatterns&) = delete;

  bool Loaded() const { return loaded; }
  // The word with '-' at every break; '?' for any other break code.
  std::string Marked(const std::string& word) {
    const std::u16string units = DecodeUtf8(word);
    std::vector<uint32_t> codes(units.size() + 1, BreakNone);
    std::vector<char16_t> changes(units.size() + 1, 0);
    HyphenOutput out{codes.data(), changes.data(), static_cast<uint32_t>(codes.size()), 0};
    EXPECT_EQ(hyphenator.HyphenateByPatterns(units.c_str(), static_cast<uint32_t>(units.size()), out, lock), 0u);
    std::u16string marked;
    for (size_t j = 0; j < units.size(); ++j) {
      marked += units[j];
      if (codes[j] != BreakNone) marked += codes[j] == BreakHyphen ? u'-' : u'?';
    }
    return EncodeUtf8(marked);
  }

 private:
  PatternHyphenator hyphenator;
  ReaderWriterLock lock;
  bool loaded = false;
};

class DocumentExamples : public testing::Test {
 protected:
  const std::map<std::string, std::vector<Block>> documents = DocumentBlocks();
  TempFolder folder;
};

// A renamed marker or a dropped example must not pass unseen.
TEST_F(DocumentExamples, EachFormatDocumentHasMarkedExamples) {
  ASSERT_TRUE(documents.contains("lexicon-source.md"));
  ASSERT_TRUE(documents.contains("pattern-source.md"));
  EXPECT_GE(CountOf(documents.at("lexicon-source.md"), "lexsrc"), 1u);
  EXPECT_GE(CountOf(documents.at("lexicon-source.md"), "verdicts"), 1u);
  EXPECT_GE(CountOf(documents.at("pattern-source.md"), "hyph"), 1u);
}

// The launcher's document shows the shipped sample, not a copy that drifts.
TEST_F(DocumentExamples, TheLauncherDocumentShowsTheSampleAsItIs) {
  ASSERT_TRUE(documents.contains("seltavo-ini.md"));
  const std::vector<Block>& blocks = documents.at("seltavo-ini.md");
  ASSERT_EQ(CountOf(blocks, "ini"), 1u);
  std::ifstream sample(std::filesystem::path(VORPEL_SAMPLES) / "seltavo.ini", std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(sample), std::istreambuf_iterator<char>()};
  for (const Block& block : blocks) {
    if (block.kind == "ini") {
      EXPECT_EQ(block.text, text) << block.where;
    }
  }
}

TEST_F(DocumentExamples, LexiconSourcesCompileAndGiveTheStatedVerdicts) {
  for (const auto& [name, blocks] : documents) {
    std::unique_ptr<LoadedLexicon> lexicon;
    for (const Block& block : blocks) {
      SCOPED_TRACE(block.where);
      if (block.kind == "lexsrc") {
        lexicon.reset();
        Bytes file;
        try {
          file = CompileLexiconSource(block.text, block.where, {});
        } catch (const SourceError& error) {
          ADD_FAILURE() << error.what();
          continue;
        }
        lexicon = std::make_unique<LoadedLexicon>(folder, "example.lex", file);
        EXPECT_TRUE(lexicon->Opened()) << "the lexicon is not of this build's language (0x143B)";
      } else if (block.kind == "verdicts") {
        ASSERT_NE(lexicon, nullptr) << "verdicts without a lexsrc block before them";
        std::istringstream lines(block.text);
        for (std::string line; std::getline(lines, line);) {
          const size_t colon = line.find(':');
          const std::string verdict = line.substr(0, colon);
          ASSERT_TRUE(colon != std::string::npos && (verdict == "accepted" || verdict == "rejected")) << line;
          const uint32_t expected = verdict == "accepted" ? StatusOk : StatusUnknownWord;
          for (const std::string& word : Fields(line.substr(colon + 1)))
            EXPECT_EQ(lexicon->Status(word), expected) << word << " should be " << verdict;
        }
      }
    }
  }
}

TEST_F(DocumentExamples, PatternSourcesCompileAndGiveTheStatedBreaks) {
  for (const auto& [name, blocks] : documents) {
    std::unique_ptr<LoadedPatterns> patterns;
    for (const Block& block : blocks) {
      SCOPED_TRACE(block.where);
      if (block.kind == "hyph") {
        patterns.reset();
        std::vector<uint8_t> file;
        try {
          file = CompilePatterns(block.text, block.where);
        } catch (const SourceError& error) {
          ADD_FAILURE() << error.what();
          continue;
        }
        patterns = std::make_unique<LoadedPatterns>(folder, "example.pat", file);
        EXPECT_TRUE(patterns->Loaded());
      } else if (block.kind == "breaks") {
        ASSERT_NE(patterns, nullptr) << "breaks without a hyph block before them";
        for (const std::string& expected : Fields(block.text)) {
          std::string word = expected;
          std::erase(word, '-');
          EXPECT_EQ(patterns->Marked(word), expected);
        }
      }
    }
  }
}

}  // namespace
