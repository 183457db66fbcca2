// Runs the vorpel-lexc binary as a build would.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <sys/wait.h>

#include "tests/support/TempFolder.h"
#include "tests/tools/lexicon-compiler/LexiconFileView.h"
#include "tests/tools/lexicon-writer/NodeStreamDecoder.h"

#ifndef VORPEL_LEXC
#error "VORPEL_LEXC names the compiler binary"
#endif

namespace {

// Touches every section of the source format. The soft hyphen (UTF-8 C2 AD) and the written hyphen
// in "bi-la" give the stored forms "gu-olli" and "bi--la" expected below. A word naming a number
// ("1") refers to a flag entry by its index, not by name.
const std::string compilerSource =
    "# A small lexicon\n"
    "[lexicon]\n"
    "language 0x143B\n"
    "costs 8 12 10 6\n"
    "limits 14 3 60 9 1 10\n"
    "combination\n"
    "combination 1 2 3 4\n"
    "[flags]\n"
    "noun NI 3 4\n"
    "open N-/N! 0 1\n"
    "both or noun open\n"
    "[words]\n"
    "guolle noun\n"
    "guolli noun\n"
    "gu\xC2\xADolli noun\n"  // a hyphenation point: another stored form
    "bi-la both\n"
    "\xC3\xA1hkku 1\n"
    "[rules]\n"
    "state start\n"
    "on AEIOU start\n"
    "on \xC3\x81 vowel\n"
    "rule 0 AA\n"
    "alt 0 A 1 6 start 0\n"
    "alt 3 \"\" 0 2 vowel 1\n"
    "state vowel\n";

// exitCode is -1 when the process did not exit normally, for example when a signal killed it.
// errors holds everything it wrote to stderr.
struct CompileRun {
  int exitCode;
  std::string errors;
};

class CompilerRun : public testing::Test {
 protected:
  // Runs the compiler through the shell with stderr redirected into a file of the temp folder.
  // std::system returns a wait status, which WIFEXITED/WEXITSTATUS turn into the exit code. The
  // arguments are passed as one string, so the shell splits them at spaces: "a b c" arrives as
  // three arguments.
  CompileRun Compile(const std::string& arguments) {
    const std::string command = std::string(VORPEL_LEXC) + " " + arguments + " 2>" + folder.Path("errors").string();
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, folder.Read("errors")};
  }
  // Absolute path of a file inside the temp folder, used to build command lines.
  std::string In(const char* name) const { return folder.Path(name).string(); }
  // A file the compiler wrote, read back as raw bytes for LexiconFileView.
  std::vector<uint8_t> Output(const char* name) const {
    const std::string bytes = folder.Read(name);
    return {bytes.begin(), bytes.end()};
  }

  TempFolder folder;
};

TEST_F(CompilerRun, WritesTheContainerAndEverySection) {
  folder.Write("source.lex", compilerSource);
  const CompileRun run = Compile(In("source.lex") + " " + In("main.lex"));
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.errors, "");

  const std::vector<uint8_t> file = Output("main.lex");
  const LexiconFileView view(file);
  EXPECT_EQ(view.magic, lexiconFormat::magic);
  EXPECT_EQ(view.version, 23u);
  EXPECT_EQ(view.language, 0x143B);
  EXPECT_EQ(view.banner, lexiconFormat::engineBanner);
  ASSERT_EQ(view.Tags(), (std::vector<std::string>{"WRDT", "SGRH", "SPNV", "SPLM", "CMBI", "CMBI", "ENDS"}));
  // The sections follow the header back to back; the directory follows them.
  EXPECT_EQ(view.sections[0].offset, 124u);
  // The ENDS entry points at the directory itself, so the last real section ends where the
  // directory begins.
  EXPECT_EQ(view.sections.back().offset, view.directory);
  // Each directory entry takes 8 bytes, a tag and an offset, and nothing follows the directory:
  // with seven sections the file is directory + 56 bytes long.
  EXPECT_EQ(file.size(), view.directory + 8 * view.sections.size());

  // Sections by position in the order asserted above: 0 words, 1 rule graph, then the two settings
  // sections and the two combination sections.
  const auto& s = view.sections;
  EXPECT_EQ(view.Bytes(s[2]), (std::vector<uint8_t>{1, 0, 8, 0, 12, 0, 10, 0, 6}));
  EXPECT_EQ(view.Bytes(s[3]), (std::vector<uint8_t>{1, 0, 14, 0, 3, 0, 60, 0, 9, 0, 1, 0, 10}));
  EXPECT_EQ(view.Bytes(s[4]), (std::vector<uint8_t>{1, 0, 1, 0, 1, 0, 1, 0, 1, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A}));
  EXPECT_EQ(view.Bytes(s[5]), (std::vector<uint8_t>{1, 0, 1, 0, 1, 0, 1, 0, 1, 0x5B, 0x58, 0x59, 0x5E, 0x5A}));

  // Rule graph: two states, one rule, two alternatives, six targets, and
  // the pool "AEIOUÁ", "AA", "A", "" (13 units with their zeros).
  const std::vector<uint8_t> rules = view.Bytes(s[1]);
  EXPECT_EQ(std::vector<uint8_t>(rules.begin(), rules.begin() + 16),
            (std::vector<uint8_t>{1, 0, 0, 2, 0, 0, 1, 0, 0, 2, 0, 0, 6, 0, 0, 13}));
  // The expected length is built from the counts named in the comment above, so adding a state,
  // rule or string to the source changes this sum.
  EXPECT_EQ(rules.size(), 16u + 2 * 13 + 3 * 6 + 22 * 2 + 13 * 1 + 9 * 2);

  // Words: version, three entries, then the node stream.
  const std::vector<uint8_t> words = view.Bytes(s[0]);
  // More than 30 bytes are needed so that the node count at bytes 27 to 29 and a node stream from
  // byte 30 exist.
  ASSERT_GT(words.size(), 30u);
  EXPECT_EQ(words[0], '2');
  EXPECT_EQ(std::vector<uint8_t>(words.begin() + 1, words.begin() + 27),
            (std::vector<uint8_t>{0, 3,                                   // count
                                  0, 0, 0x01, 0x01, 3, 0, 4, 0,           // NI, 3, 4
                                  0x01, 0x10, 0x01, 0x10, 0, 0, 1, 0,     // N-/N!, 0, 1
                                  0x06, 0, 0x02, 0, 0, 0, 0, 0}));        // or noun open
  // Decodes the node stream from byte 30 to the end of the section. A non-empty failure means the
  // stream did not parse.
  const NodeStreamDecoder trie(words, 30, words.size());
  ASSERT_EQ(trie.failure, "");
  // The node count is stored in three bytes, high byte first: bytes 0, 1, 2 would give 0x000102 =
  // 258 nodes.
  EXPECT_EQ(trie.nodes.size(), (uint32_t{words[27]} << 16) | (words[28] << 8) | words[29]);
  const std::map<std::u16string, uint16_t> expected = {
      {u"guolle", 0}, {u"guolli", 0}, {u"gu-olli", 0}, {u"bi--la", 2}, {u"\u00E1hkku", 1}};
  EXPECT_EQ(trie.Words(), expected);
}

// Compiles the same source with and without --no-share. Both outputs must hold the same words, and
// the shared trie must have fewer nodes.
TEST_F(CompilerRun, NoShareWritesTheSameWordsInFull) {
  folder.Write("source.lex", compilerSource);
  ASSERT_EQ(Compile(In("source.lex") + " " + In("shared.lex")).exitCode, 0);
  ASSERT_EQ(Compile("--no-share " + In("source.lex") + " " + In("full.lex")).exitCode, 0);
  const std::vector<uint8_t> sharedFile = Output("shared.lex"), fullFile = Output("full.lex");
  const LexiconFileView shared(sharedFile), full(fullFile);
  ASSERT_EQ(shared.Tags(), full.Tags());
  const std::vector<uint8_t> sharedWords = shared.Bytes(shared.sections[0]);
  const std::vector<uint8_t> fullWords = full.Bytes(full.sections[0]);
  const NodeStreamDecoder sharedTrie(sharedWords, 30, sharedWords.size());
  const NodeStreamDecoder fullTrie(fullWords, 30, fullWords.size());
  ASSERT_EQ(sharedTrie.failure, "");
  ASSERT_EQ(fullTrie.failure, "");
  EXPECT_EQ(sharedTrie.Words(), fullTrie.Words());
  EXPECT_LT(sharedTrie.nodes.size(), fullTrie.nodes.size());
  // Skips index 0, the words, and the last entry, ENDS, since only the word section may differ
  // between the two outputs.
  for (size_t i = 1; i < shared.sections.size() - 1; ++i)
    EXPECT_EQ(shared.Bytes(shared.sections[i]), full.Bytes(full.sections[i])) << shared.sections[i].tag;
}

TEST_F(CompilerRun, RefusesBadSourceWithFileAndLineAndWritesNothing) {
  folder.Write("bad.lex", "[lexicon]\nlanguage 0x143B\n[flags]\nnoun NQ\n");
  const CompileRun run = Compile(In("bad.lex") + " " + In("out.lex"));
  EXPECT_EQ(run.exitCode, 1);
  // A refusal is reported as path:line: message on stderr, with exit code 1.
  EXPECT_EQ(run.errors, In("bad.lex") + ":4: flag word \"NQ\": unknown letter 'Q'\n");
  // A refused compile leaves no output file behind.
  EXPECT_FALSE(folder.Exists("out.lex"));

  const CompileRun missing = Compile(In("absent.lex") + " " + In("out.lex"));
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_NE(missing.errors.find(In("absent.lex") + ": cannot be read"), std::string::npos) << missing.errors;

  // Zero, one or three arguments, or an option before the two paths, are usage errors with exit
  // code 2, unlike exit code 1 for bad input.
  for (const char* arguments : {"", "one", "a b c", "--share a b"}) {
    const CompileRun usage = Compile(arguments);
    EXPECT_EQ(usage.exitCode, 2) << arguments;
    EXPECT_NE(usage.errors.find("usage: vorpel-lexc"), std::string::npos) << arguments;
  }
}

}  // namespace
