/*
 * Drives one session through user-dictionary edits and writes each step to the transcript. Begin
 * opens the main lexicon, the four built-in lists are looked up, and a text of six misspellings
 * and three known words is verified and suggested on before and after adds, change entries,
 * deletions and a clear. A word list and an exclusion list are then opened from files, edited,
 * closed and dumped byte by byte, and the word list is reopened to show what the library kept.
 * transcript.Lexicons() grows with each file lexicon opened and is cut back to its first entry
 * once they close.
 */
#include "benchmarks/UserListTranscript.h"


#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/lexicon-writer/HostForm.h"

namespace {

// A file's bytes, a unit each, so that its encoding shows as written.
std::u16string FileBytes(const std::filesystem::path& path) {
  // A file that does not open reads as no bytes, so its line shows an empty string.
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return std::u16string(bytes.begin(), bytes.end());
}

}  // namespace

void UserListTranscript(SpellerTranscript& transcript, const PeerLexicon& lexicon,
                        const std::filesystem::path& folder) {
  transcript.Note("== user lists on " + lexicon.key);
  // Begin has already written why it failed, and nothing below works without the session.
  if (!transcript.Begin(lexicon.ours)) return;
  const SpellerLibrary& speller = transcript.Speller();
  const int32_t session = transcript.Session();
  std::vector<int32_t> builtin;
  // Types 0 to 3 in order; builtin[2] takes the word adds, builtin[1] is cleared, and only the
  // first three are listed.
  for (uint32_t type = 0; type <= 3; ++type) builtin.push_back(speller.BuiltinUdr(session, type));
  transcript.Note("built-in " + std::to_string(builtin[0]) + " " + std::to_string(builtin[1]) + " " +
                  std::to_string(builtin[2]) + " " + std::to_string(builtin[3]));

  // Indices 0 to 5 of wrong are each used below for a different case, so the call asks for six.
  const std::vector<Misspelling> wrong = MakeMisspellings(lexicon.words, 6);
  std::vector<std::u16string> known;
  for (size_t i = 0; i < 3 && i < lexicon.words.size(); ++i) known.push_back(DecodeUtf8(lexicon.words[i]));
  std::u16string text;
  // The text is the six misspellings, then the known words, each followed by a space, so one Walk
  // sees every case.
  for (const Misspelling& m : wrong) text += m.wrongUnits + u" ";
  for (const std::u16string& word : known) text += word + u" ";
  const Text::Range whole{0, static_cast<uint32_t>(text.size())};
  // The suggestion runs on wrong[5] alone, whose right form plus "s" is added below, so its line
  // shows whether user words reach suggestions.
  const auto verify = [&](const std::string& label) {
    transcript.Walk(label, CommandVerify, text, whole, 0);
    transcript.Call(label + " suggest", CommandSuggest, wrong[5].wrongUnits,
                    {0, static_cast<uint32_t>(wrong[5].wrongUnits.size())}, 0);
  };
  const auto sizes = [&](const std::string& label) {
    std::string line = label + " sizes";
    for (const int32_t list : builtin) {
      // The count starts nonzero, so a call that leaves it unwritten is not mistaken for an empty
      // list.
      uint32_t count = 0x5A5A5A5Au;
      const uint32_t result = speller.GetSizeUdr(session, list, &count);
      line += " " + Hex(result) + ":" + std::to_string(count);
    }
    transcript.Note(line);
    for (size_t i = 0; i < 3; ++i) {
      transcript.List(label + " list " + std::to_string(builtin[i]), builtin[i], 0);
      // Starting at index 1 with an 8-unit buffer shows what a partial, cut-short listing returns.
      transcript.List(label + " list " + std::to_string(builtin[i]) + " from 1 in 8", builtin[i], 1, 8);
    }
  };
  const auto result = [&](const std::string& what, uint32_t code) { transcript.Note(what + " " + Hex(code)); };

  verify("before");
  result("add", speller.AddUdr(session, builtin[2], wrong[0].wrongUnits.c_str()));
  // A second identical add records how a duplicate is answered.
  result("add again", speller.AddUdr(session, builtin[2], wrong[0].wrongUnits.c_str()));
  result("add capitalised", speller.AddUdr(session, builtin[2], (u"X" + wrong[1].wrongUnits).c_str()));
  result("add empty", speller.AddUdr(session, builtin[2], u""));
  // Adding to the main lexicon, Lexicons()[0], rather than a user list.
  result("add to main", speller.AddUdr(session, transcript.Lexicons()[0], wrong[1].wrongUnits.c_str()));
  result("offer", speller.AddChangeUdr(session, 0, wrong[2].wrongUnits.c_str(), wrong[2].rightUnits.c_str()));
  result("final", speller.AddChangeUdr(session, 1, wrong[3].wrongUnits.c_str(), wrong[3].rightUnits.c_str()));
  // A known word as the wrong form, and below kind 2, record how the library answers cases outside
  // plain offered and final changes.
  result("offer known", speller.AddChangeUdr(session, 0, known[0].c_str(), wrong[4].rightUnits.c_str()));
  result("change kind 2", speller.AddChangeUdr(session, 2, wrong[4].wrongUnits.c_str(), known[1].c_str()));
  result("add similar", speller.AddUdr(session, builtin[2], (wrong[5].rightUnits + u"s").c_str()));
  verify("added");
  transcript.SetOptions(OptionSuggestFromUserFiles);
  verify("added, user files");
  // Options go back to 0 so later steps run without suggestions from user files.
  transcript.SetOptions(0);
  sizes("added");
  result("delete", speller.DelUdr(session, builtin[2], wrong[0].wrongUnits.c_str()));
  // Deleting what is already gone, then an empty word, records both results.
  result("delete absent", speller.DelUdr(session, builtin[2], wrong[0].wrongUnits.c_str()));
  result("delete empty", speller.DelUdr(session, builtin[2], u""));
  verify("deleted");
  result("clear", speller.ClearUdr(session, builtin[1]));
  sizes("cleared");

  // A word list and an exclusion list in files, which the library rewrites.
  const std::filesystem::path userPath = folder / "user-words.dic", excludedPath = folder / "excluded.dic";
  // Removed first so that opening with create 1 makes a new, empty word list.
  std::filesystem::remove(userPath);
  // The exclusion file starts with known[1] on a CRLF-ended line.
  std::ofstream(excludedPath, std::ios::binary) << EncodeUtf8(known[1]) << "\r\n";
  const auto open = [&](const std::filesystem::path& path, uint32_t type, uint32_t create) {
    const std::u16string name = path.u16string();
    LexiconOpenIn in{name.c_str(), create, type, LanguageAny};
    LexiconOpenOut out{nullptr, 0, 0, 0, 0, 0};
    const uint32_t code = speller.OpenLex(session, &in, &out);
    transcript.Note("open " + path.filename().string() + " " + Hex(code) + " lexicon " + std::to_string(out.lexicon) +
                    " read-only " + std::to_string(out.readOnly) + " language " + Hex(out.language & 0xFFFF));
    // -1 marks a failed open for the caller; the note already holds the code.
    return code == 0 ? out.lexicon : -1;
  };
  const int32_t user = open(userPath, LexiconTypeWordList, 1);
  const int32_t excluded = open(excludedPath, LexiconTypeExclusionList, 0);
  // The rest edits these two lexicons and cannot run without them.
  if (user < 0 || excluded < 0) return;
  transcript.Lexicons().push_back(user);
  transcript.Lexicons().push_back(excluded);
  result("add to file", speller.AddUdr(session, user, wrong[4].wrongUnits.c_str()));
  // A hyphenated pair of known words, to see how the list stores it.
  result("add hyphened to file", speller.AddUdr(session, user, (known[2] + u"-" + known[0]).c_str()));
  // known[2] also lies in the text, so the next verify shows whether an excluded known word is
  // reported.
  result("add to exclusions", speller.AddUdr(session, excluded, known[2].c_str()));
  verify("files");
  transcript.SetOptions(OptionSuggestFromUserFiles);
  verify("files, user files");
  transcript.SetOptions(0);
  transcript.List("file list", user, 0);
  transcript.List("exclusions", excluded, 0);
  result("close", speller.CloseLex(session, user, 0));
  result("close exclusions", speller.CloseLex(session, excluded, 0));
  // Closing a handle already closed records that result.
  result("close again", speller.CloseLex(session, user, 0));
  // The files are read after closing, when the library has rewritten them, so their encoding and
  // line ends show as written.
  transcript.Note("file \"" + Escaped(FileBytes(userPath)) + "\"");
  transcript.Note("exclusions file \"" + Escaped(FileBytes(excludedPath)) + "\"");
  // Drops the closed handles, keeping only the main lexicon.
  transcript.Lexicons().resize(1);
  // Create 0, so this opens only what the earlier close left on disk.
  const int32_t reopened = open(userPath, LexiconTypeWordList, 0);
  if (reopened >= 0) {
    transcript.List("reopened", reopened, 0);
    transcript.Lexicons().push_back(reopened);
    verify("reopened");
    // Cut back before closing so no later call refers to the closed handle.
    transcript.Lexicons().resize(1);
    result("close reopened", speller.CloseLex(session, reopened, 0));
  }
}
