#include "engine/SpellEngine.h"

#include <array>
#include <exception>
#include <new>

#include "engine/BuildLanguage.h"
#include "engine/InterfaceRecords.h"
#include "engine/Probes.h"
#include "engine/VendorNotice.h"
#include "engine/files/WideFileApi.h"
#include "engine/lexicon/MainLexicon.h"
#include "engine/text/WideString.h"
#include "engine/userlists/UserList.h"
#include "platform/Platform.h"

namespace {

constexpr uint32_t maxNoticeCapacity = 0x800000;
constexpr uint32_t LexiconTypeWords = 2;
constexpr uint32_t LexiconTypeExclusion = 3;
constexpr uint32_t LexiconTypeMain = 4;

// The open calls copy the notice without its final period.
constexpr auto openNotice = [] {
  std::array<char16_t, vendorNoticeLength> text{};
  for (size_t i = 0; i + 1 < vendorNoticeLength; ++i) text[i] = vendorNotice[i];
  return text;
}();

constexpr uint32_t builtinKinds[BuiltinTypeCount] = {ListKindReplaceOffer, ListKindReplaceFinal, ListKindWords};

}  // namespace

SpellEngine::SpellEngine() {
  for (auto& id : builtinListId) id.store(-1);
}

SpellEngine::~SpellEngine() = default;

ResultCode SpellEngine::Init(const uint32_t* /*apiVersion*/) {
  if (!platform::IsNtFamily()) wideFileApi.store(false);
  WriteLockGuard guard(engineLock);
  if (lexiconTableSize > 0) return ResultAlreadyInitialised;
  try {
    lexiconTable.resize(3);
  } catch (const std::exception&) {
    return ResultOutOfMemory;
  }
  lexiconTableSize = 3;
  // A list that cannot be created now is created on first request.
  for (uint32_t type = 0; type < BuiltinTypeCount; ++type) GetBuiltinList(type);
  return ResultOk;
}

ResultCode SpellEngine::Terminate(uint32_t force) {
  WriteLockGuard guard(engineLock);
  if (lexiconTableSize == 0) return ResultOk;
  for (int32_t slot = 0; slot < lexiconTableSize; ++slot) {
    if (!lexiconTable[slot]) continue;
    const ResultCode flushed = lexiconTable[slot]->Flush();
    if (flushed != ResultOk && force == 0) return flushed;
    ReleaseLexiconSlot(slot);
    ForgetHandle(slot);
  }
  std::vector<std::unique_ptr<Lexicon>>().swap(lexiconTable);
  lexiconTableSize = 0;
  return ResultOk;
}

void SpellEngine::ReleaseLock() { engineLock.Destroy(); }

ResultCode SpellEngine::SetOptions(uint32_t option, uint32_t value) {
  switch (option) {
    case 0:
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
  if (out.noticeCapacity > maxNoticeCapacity) return ResultBadArgument;
  out.reserved = 0;
  if (out.noticeBuffer != nullptr) {
    if (ProbeWritable(out.noticeBuffer, out.noticeCapacity * sizeof(char16_t)) != ResultOk)
      return ResultBadArgument;
    WideCopyTerminated(out.noticeBuffer, openNotice.data(), out.noticeCapacity);
  }
  out.lexicon = -1;
  if (in.path == nullptr || ProbeReadable(in.path, sizeof(char16_t)) != ResultOk) return ResultBadArgument;
  // The language test of this open reads its own value, whatever another
  // open stores meanwhile.
  const auto expected = static_cast<uint16_t>(in.language & 0xFFFF);
  expectedLanguage.store(expected);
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
  std::unique_ptr<MainLexicon> lexicon(new (std::nothrow) MainLexicon());
  if (!lexicon) return ResultOutOfMemory;
  if (const ResultCode loaded = lexicon->Load(path, 0); loaded != ResultOk) return loaded;
  const auto language = static_cast<uint16_t>(lexicon->GetLanguage());
  // Written before the test: a refused lexicon still tells its language.
  StoreLanguage(out, language);
  // 0 is no wildcard for a main lexicon.
  const bool accepted = language == LanguageAny || expected == LanguageAny || language == expected ||
                        (AcceptsLuleNorway && expected == LanguageLuleNorway);
  if (!accepted) return ResultLanguageMismatch;
  const int64_t handle = RegisterLexicon(lexicon.get());
  if (handle >= lexiconTableSize) return ResultOutOfMemory;
  lexicon.release();
  out.lexicon = static_cast<int32_t>(handle);
  return ResultOk;
}

ResultCode SpellEngine::OpenUserList(const LexiconOpenIn& in, LexiconOpenOut& out, uint16_t expected) {
  uint32_t kind;
  if (in.lexiconType == LexiconTypeWords) {
    kind = ListKindWords;
  } else if (in.lexiconType == LexiconTypeExclusion) {
    kind = ListKindExclusion;
  } else {
    return ResultUnsupported;
  }
  std::unique_ptr<UserList> list(new (std::nothrow) UserList(kind, true));
  if (!list) return ResultOutOfMemory;
  // Nobody else can reach the new list yet: its file is read without the lock.
  const ResultCode loaded = list->Load(in.path, in.createIfMissing);
  out.readOnly = list->IsReadOnly() ? 1 : 0;
  if (loaded != ResultOk) return loaded;
  const auto language = static_cast<uint16_t>(list->GetLanguage());
  StoreLanguage(out, language);
  if (language != 0xFFFF && expected != 0xFFFF && expected != 0 && language != expected)
    return ResultUserListLanguageMismatch;

  WriteLockGuard guard(engineLock);
  const int64_t handle = RegisterLexicon(list.get());
  if (handle >= lexiconTableSize) return ResultOutOfMemory;
  list.release();
  out.lexicon = static_cast<int32_t>(handle);
  if (kind == ListKindExclusion) exclusionListId.store(handle);
  return ResultOk;
}

ResultCode SpellEngine::CloseLex(int32_t handle, uint32_t force) {
  WriteLockGuard guard(engineLock);
  Lexicon* lexicon = LexiconAt(handle);
  if (lexicon == nullptr) return ResultBadLexiconId;
  const ResultCode flushed = lexicon->Flush();
  if (flushed != ResultOk && force == 0) return flushed;
  ForgetHandle(handle);
  ReleaseLexiconSlot(handle);
  return ResultOk;
}

int32_t SpellEngine::GetBuiltinList(uint32_t type) {
  if (type >= BuiltinTypeCount) return 0;
  if (const int64_t known = builtinListId[type].load(); known >= 0) return static_cast<int32_t>(known);
  WriteLockGuard guard(engineLock);
  // Another call may have created it while this one waited.
  if (const int64_t known = builtinListId[type].load(); known >= 0) return static_cast<int32_t>(known);
  auto* list = new (std::nothrow) UserList(builtinKinds[type], false);
  if (list == nullptr) return 0;
  const int64_t handle = RegisterLexicon(list);
  if (handle >= lexiconTableSize) {
    delete list;
    return 0;
  }
  builtinListId[type].store(handle);
  return static_cast<int32_t>(handle);
}

int64_t SpellEngine::RegisterLexicon(Lexicon* lexicon) {
  const int64_t failed = static_cast<int64_t>(lexiconTableSize) + 1;
  // Without a table there is no slot to hand out, not even slot 0.
  if (lexiconTableSize == 0) return failed;
  for (int32_t slot = 1; slot < lexiconTableSize; ++slot) {
    if (!lexiconTable[slot]) {
      lexiconTable[slot].reset(lexicon);
      return slot;
    }
  }
  try {
    lexiconTable.emplace_back(lexicon);
  } catch (const std::exception&) {
    return failed;
  }
  return lexiconTableSize++;
}

void SpellEngine::ReleaseLexiconSlot(int32_t handle) {
  if (handle >= 0 && handle < lexiconTableSize) lexiconTable[handle].reset();
}

Lexicon* SpellEngine::LexiconAt(int64_t handle) const {
  if (handle < 0 || handle >= lexiconTableSize) return nullptr;
  return lexiconTable[handle].get();
}

void SpellEngine::ForgetHandle(int64_t handle) {
  for (auto& id : builtinListId) {
    int64_t expected = handle;
    id.compare_exchange_strong(expected, -1);
  }
  int64_t expected = handle;
  exclusionListId.compare_exchange_strong(expected, -1);
}

