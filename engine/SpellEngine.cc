/*
 * Runs the session's lifecycle, options and lexicon opening and closing, and hands checks and
 * hyphenation to a check driver built per call or to the suggester. Init, Terminate, registration
 * and closing run under an exclusive hold of engineLock; a user list's file is read before that
 * hold is taken. Opening fills the caller's out record in steps: the notice, reserved field and a
 * handle of -1 first, the language once a file is loaded, and the handle only after registration,
 * so a failed open still reports what it learned.
 */
#include "engine/SpellEngine.h"

#include <array>
#include <memory>
#include <new>

#include "engine/BuildLanguage.h"
#include "engine/InterfaceRecords.h"
#include "engine/Probes.h"
#include "engine/VendorNotice.h"
#include "engine/files/WideFileApi.h"
#include "engine/lexicon/MainLexicon.h"
#include "engine/suggestions/Suggester.h"
#include "engine/text/WideString.h"
#include "engine/userlists/UserList.h"
#include "include/SpellerInterface.h"
#include "platform/Platform.h"

namespace {

// Bound on the caller's notice capacity, tested before the notice buffer is probed.
constexpr uint32_t maxNoticeCapacity = 0x800000;

// The open calls copy the notice without its final period.
constexpr auto openNotice = [] {
  std::array<char16_t, vendorNoticeLength> text{};
  // All units but the last are copied: of 55 units, indices 0 to 53 are copied and index 54 stays
  // zero, so the text stays terminated.
  for (size_t i = 0; i + 1 < vendorNoticeLength; ++i) text[i] = vendorNotice[i];
  return text;
}();

}  // namespace

ResultCode SpellEngine::Init(const uint32_t* /*apiVersion*/) {
  // Off the NT family the process-wide wide-file flag is cleared, before the lock is taken or any
  // lexicon opened.
  if (!platform::IsNtFamily()) wideFileApi.store(false);
  WriteLockGuard guard(engineLock);
  // A nonempty table means Init already ran; the table and built-in lists are not made twice.
  if (lexicons.Size() > 0) return ResultAlreadyInitialised;
  if (const ResultCode created = lexicons.Create(); created != ResultOk) return created;
  // A list that cannot be created now is created on first request.
  for (uint32_t type = 0; type < BuiltinTypeCount; ++type) Dictionary().GetBuiltinList(type);
  return ResultOk;
}

ResultCode SpellEngine::Terminate(uint32_t force) {
  WriteLockGuard guard(engineLock);
  if (lexicons.Size() == 0) return ResultOk;
  for (int32_t slot = 0; slot < lexicons.Size(); ++slot) {
    Lexicon* lexicon = lexicons.At(slot);
    if (lexicon == nullptr) continue;
    const ResultCode flushed = lexicon->Flush();
    // Without force the first failed flush stops the loop: lexicons before it are already
    // released, that one and those after it stay open.
    if (flushed != ResultOk && force == 0) return flushed;
    lexicons.ReleaseSlot(slot);
    lexicons.ForgetHandle(slot);
  }
  lexicons.Free();
  return ResultOk;
}

ResultCode SpellEngine::SetOptions(uint32_t option, uint32_t value) {
  switch (option) {
    case 0:
      // Bits outside OptionsAccepted are refused; accepted bits outside OptionsSupported are
      // dropped without an error.
      if ((value & ~OptionsAccepted) != 0) return ResultUnsupported;
      optionWord.store(value & OptionsSupported);
      return ResultOk;
    case 2:
      threshold.store(value);
      return ResultOk;
    default:
      return ResultUnsupported;
  }
}

ResultCode SpellEngine::GetOptions(uint32_t option, uint32_t* out) {
  if (out == nullptr || ProbeWritable(out, sizeof *out) != ResultOk) return ResultBadArgument;
  switch (option) {
    case 0:
      *out = optionWord.load();
      return ResultOk;
    case 1:
      *out = OptionsSupported;
      return ResultOk;
    case 2:
      *out = threshold.load();
      return ResultOk;
    default:
      return ResultUnsupported;
  }
}

ResultCode SpellEngine::DebugCommand(uint32_t /*command*/) { return ResultOk; }

ResultCode SpellEngine::OpenLex(const LexiconOpenIn& in, LexiconOpenOut& out) {
  // Tested first, so an oversized capacity fails before any field of out is written.
  if (out.noticeCapacity > maxNoticeCapacity) return ResultBadArgument;
  out.reserved = 0;
  if (out.noticeBuffer != nullptr) {
    if (ProbeWritable(out.noticeBuffer, out.noticeCapacity * sizeof(char16_t)) != ResultOk)
      return ResultBadArgument;
    // Copied whenever a buffer is given, even if the open fails later.
    WideCopyTerminated(out.noticeBuffer, openNotice.data(), out.noticeCapacity);
  }
  out.lexicon = -1;
  // Only the first path unit is probed; an empty path passes here and is refused below for a main
  // lexicon.
  if (in.path == nullptr || ProbeReadable(in.path, sizeof(char16_t)) != ResultOk) return ResultBadArgument;
  // The language test of this open reads its own value, whatever another
  // open stores meanwhile.
  const auto expected = static_cast<uint16_t>(in.language & 0xFFFF);
  expectedLanguage.store(expected);
  // Every other type goes to OpenUserList, which refuses types other than the word and exclusion
  // lists with ResultUnsupported.
  if (in.lexiconType == LexiconTypeMain) return OpenMainLexicon(in, out, expected);
  return OpenUserList(in, out, expected);
}

ResultCode SpellEngine::OpenMainLexicon(const LexiconOpenIn& in, LexiconOpenOut& out, uint16_t expected) {
  if (in.path == nullptr || in.path[0] == 0) return ResultBadArgument;
  WriteLockGuard guard(engineLock);
  const ResultCode result = LoadMainLexicon(in.path, expected, out);
  if (result == ResultOk) out.readOnly = 1;
  return result;
}

ResultCode SpellEngine::LoadMainLexicon(const char16_t* path, uint32_t expected, LexiconOpenOut& out) {
  // Held by the unique_ptr until registration, so each early return frees it.
  std::unique_ptr<MainLexicon> lexicon(new (std::nothrow) MainLexicon());
  if (!lexicon) return ResultOutOfMemory;
  if (const ResultCode loaded = lexicon->Load(path, 0); loaded != ResultOk) return loaded;
  const auto language = static_cast<uint16_t>(lexicon->GetLanguage());
  // Written before the test: a refused lexicon still tells its language.
  StoreLanguage(out, language);
  // 0 is no wildcard for a main lexicon.
  const bool accepted = language == LanguageAny || expected == LanguageAny || language == expected ||
                        (AcceptsLuleNorway && expected == LanguageLuleNorway);
  // For example a lexicon of language 5 asked for as 7 is refused, while one asked for as
  // LanguageAny is taken.
  if (!accepted) return ResultLanguageMismatch;
  const int64_t handle = lexicons.Register(lexicon.get());
  // A handle not below the table's size is taken as a failed registration; the unique_ptr then
  // frees the lexicon.
  if (handle >= lexicons.Size()) return ResultOutOfMemory;
  lexicon.release();
  out.lexicon = static_cast<int32_t>(handle);
  return ResultOk;
}

ResultCode SpellEngine::OpenUserList(const LexiconOpenIn& in, LexiconOpenOut& out, uint16_t expected) {
  uint32_t kind;
  if (in.lexiconType == LexiconTypeWordList) {
    kind = ListKindWords;
  } else if (in.lexiconType == LexiconTypeExclusionList) {
    kind = ListKindExclusion;
  } else {
    return ResultUnsupported;
  }
  std::unique_ptr<UserList> list(new (std::nothrow) UserList(kind, true));
  if (!list) return ResultOutOfMemory;
  // Nobody else can reach the new list yet: its file is read without the lock.
  const ResultCode loaded = list->Load(in.path, in.createIfMissing);
  // readOnly is reported even when the load fails, and before any language is stored.
  out.readOnly = list->IsReadOnly() ? 1 : 0;
  if (loaded != ResultOk) return loaded;
  const auto language = static_cast<uint16_t>(list->GetLanguage());
  StoreLanguage(out, language);
  // Unlike a main lexicon, an expected language of 0 skips the test, as does 0xFFFF on either
  // side: a list of language 5 asked for as 0 is accepted, asked for as 7 refused.
  if (language != 0xFFFF && expected != 0xFFFF && expected != 0 && language != expected)
    return ResultUserListLanguageMismatch;

  WriteLockGuard guard(engineLock);
  const int64_t handle = lexicons.Register(list.get());
  if (handle >= lexicons.Size()) return ResultOutOfMemory;
  list.release();
  out.lexicon = static_cast<int32_t>(handle);
  // Remembered so that the leading part of each call list puts the exclusion list first.
  if (kind == ListKindExclusion) lexicons.RememberExclusionList(handle);
  return ResultOk;
}

ResultCode SpellEngine::CloseLex(int32_t handle, uint32_t force) {
  WriteLockGuard guard(engineLock);
  Lexicon* lexicon = lexicons.At(handle);
  if (lexicon == nullptr) return ResultBadLexiconId;
  const ResultCode flushed = lexicon->Flush();
  // Without force a failed flush leaves the lexicon open and its handle valid.
  if (flushed != ResultOk && force == 0) return flushed;
  lexicons.ForgetHandle(handle);
  lexicons.ReleaseSlot(handle);
  return ResultOk;
}

// The commands, each to the type that runs it.
ResultCode SpellEngine::Check(uint32_t command, const CheckInput& input, CheckOutput& output,
                              bool lexiconsReadable) {
  // A fresh driver over the engine's shared options, carry-over, table, lock and call-list cache.
  CheckDriver driver = Driver();
  driver.StartCommand(input, output);
  switch (command) {
    case CommandEndSuggest:
      return driver.EndSuggestions(output);
    case CommandSuggest:
    case CommandAnagrams:
      return Suggester::Command(driver, command, input, output, lexiconsReadable);
    case CommandVerify:
    case CommandVerifyExtended:
      return driver.VerifyRange(command, input, output, lexiconsReadable);
    default:
      return ResultUnknownCommand;
  }
}

HyphenationAnswer SpellEngine::HyphenateWord(const char16_t* word, uint32_t length, char16_t* buffer,
                                             uint32_t capacity, const LexiconsInForce* inForce) {
  // Built as in Check; inForce goes on to the driver, which consults it under the lock.
  return Driver().HyphenateWord(word, length, buffer, capacity, inForce);
}
