// The engine object: its lexicon table and handles, the built-in lists,
// closing and terminating with lexicons whose flush fails, and the options.
// Lexicons of a test kind stand in for the lists and main lexicons that the
// open calls create from files.
#include "tests/engine/EngineUnderTest.h"

#include <gtest/gtest.h>

#include <barrier>
#include <climits>
#include <deque>
#include <memory>

#include "engine/userlists/UserList.h"
#include "tests/engine/AllocationLimit.h"
#include "tests/engine/StepThread.h"
#include "tests/support/MappedPages.h"

namespace {

using testing_memory::AllocationLimit;
using testing_threads::StepThread;

// What happened to one test lexicon; kept by the test, since the engine owns
// and deletes the lexicon itself.
struct LexiconTrace {
  // What Flush will return; a test sets a failure code here to see whether the engine keeps the
  // lexicon open or closes it anyway.
  ResultCode flushResult = ResultOk;
  // Counts the calls to Flush, so a test can tell a lexicon that was flushed from one the engine
  // never reached, such as one behind a failing flush during Terminate.
  int flushes = 0;
  // Set only by the destructor, so it shows whether the engine deleted the lexicon or left it with
  // the caller.
  bool deleted = false;
};

// Reports what happens to it through a LexiconTrace held by reference, which the fixture keeps
// alive past the lexicon's deletion; every call except Flush succeeds without effect.
class TestLexicon : public Lexicon {
 public:
  TestLexicon(LexiconTrace& trace, uint32_t kind) : trace(trace), kind(kind) {}
  ~TestLexicon() override { trace.deleted = true; }

  // Each call is counted before the configured result is returned, so a failing flush still
  // counts.
  ResultCode Flush() override {
    ++trace.flushes;
    return trace.flushResult;
  }
  ResultCode Load(const char16_t*, uint32_t) override { return ResultOk; }
  uint32_t GetKind() const override { return kind; }
  uint32_t IsMainLexicon() const override { return 0; }
  // Reports itself file-backed, unlike the built-in lists, which the Init test expects to report
  // 0.
  uint32_t IsFileBacked() const override { return 1; }
  uint32_t GetLanguage() const override { return 0xFFFF; }
  bool IsReadOnly() const override { return false; }

 private:
  LexiconTrace& trace;
  const uint32_t kind;
};

// Indexed by built-in type: the list that the engine remembers for type t must report
// builtinKinds[t].
const uint32_t builtinKinds[] = {ListKindReplaceOffer, ListKindReplaceFinal, ListKindWords};

// Counts every non-null slot of the table, slot 0 included; the tests here never fill slot 0.
int CountOpen(const EngineUnderTest& engine) {
  int count = 0;
  for (int32_t slot = 0; slot < engine.LexiconTableSize(); ++slot) count += engine.LexiconAt(slot) != nullptr;
  return count;
}

class SpellEngineTest : public testing::Test {
 protected:
  // Every fixture test starts with the three built-in lists at handles 1 to 3 and a table of size
  // 4.
  void SetUp() override { ASSERT_EQ(engine.Init(&InterfaceVersion), ResultOk); }
  // Forced, so lexicons whose flush fails are deleted too and Terminate can still be expected to
  // report ResultOk.
  void TearDown() override { EXPECT_EQ(engine.Terminate(1), ResultOk); }

  // Registers a test lexicon as an open call does; nothing else runs, so the
  // engine's lock is not needed.
  int64_t Register(LexiconTrace& trace, uint32_t kind = ListKindWords) {
    auto* lexicon = new TestLexicon(trace, kind);
    const int64_t handle = engine.RegisterLexicon(lexicon);
    // A handle at or beyond the table size means no slot was given; the engine did not take the
    // lexicon, so the helper deletes it to avoid a leak.
    if (handle >= engine.LexiconTableSize()) delete lexicon;
    return handle;
  }

  // Registers test lexicons until the table cannot grow by one more slot
  // without memory; returns its size then, every slot from 1 up in use.
  int32_t FillTableToItsCapacity() {
    // Each pass registers one lexicon with no allocation allowed; registration succeeds only while
    // the table has room without allocating, so the first refusal marks the capacity.
    for (;;) {
      auto* lexicon = new TestLexicon(NewTrace(), ListKindWords);
      int64_t handle;
      {
        // The lexicon was allocated before this scope, so the limit applies only to the engine's
        // own allocations inside RegisterLexicon.
        AllocationLimit limit(0);
        handle = engine.RegisterLexicon(lexicon);
      }
      if (handle >= engine.LexiconTableSize()) {
        delete lexicon;
        return engine.LexiconTableSize();
      }
      // Stops the loop if registration never needs memory, since the table would otherwise grow
      // forever.
      if (engine.LexiconTableSize() > 1000) {
        ADD_FAILURE() << "the table grows without memory";
        return engine.LexiconTableSize();
      }
    }
  }

  // A deque's emplace_back leaves references to earlier elements valid, so a trace returned here
  // stays usable while more traces are added.
  LexiconTrace& NewTrace(ResultCode flushResult = ResultOk) {
    traces.emplace_back().flushResult = flushResult;
    return traces.back();
  }

  // Declared before the engine, so it is destroyed after it and the trace references a lexicon
  // holds stay valid for as long as the engine exists.
  std::deque<LexiconTrace> traces;
  EngineUnderTest engine;
};

TEST(SpellEngineConstruction, StartsUninitialisedWithItsDefaults) {
  EngineUnderTest engine;
  EXPECT_EQ(engine.LexiconTableSize(), 0);
  // Minus one is how the engine reports a built-in type with no remembered handle.
  for (uint32_t type = 0; type < 3; ++type) EXPECT_EQ(engine.BuiltinListId(type), -1);
  EXPECT_EQ(engine.ExclusionListId(), -1);
  EXPECT_EQ(engine.ExpectedLanguage(), 0xFFFF);
  // Preset to a nonzero value, so a GetOptions that wrote nothing would show up as 7.
  uint32_t value = 7;
  EXPECT_EQ(engine.GetOptions(0, &value), ResultOk);
  EXPECT_EQ(value, 0u);
  EXPECT_EQ(engine.GetOptions(2, &value), ResultOk);
  EXPECT_EQ(value, 213u);
  EXPECT_EQ(engine.Terminate(0), ResultOk);
}

// Without a table there is no slot to hand out, not even slot 0.
TEST(SpellEngineConstruction, AnUninitialisedEngineRegistersNothing) {
  EngineUnderTest engine;
  LexiconTrace trace;
  auto* lexicon = new TestLexicon(trace, ListKindWords);
  // With a table size of 0, any non-negative handle counts as a refusal here.
  EXPECT_GE(engine.RegisterLexicon(lexicon), engine.LexiconTableSize());
  EXPECT_EQ(engine.LexiconTableSize(), 0);
  EXPECT_EQ(engine.LexiconAt(0), nullptr);
  EXPECT_FALSE(trace.deleted);
  // The engine refused the lexicon, so deleting it remains the caller's job.
  delete lexicon;

  EXPECT_EQ(engine.Dictionary().GetBuiltinList(0), 0);
  EXPECT_EQ(engine.BuiltinListId(0), -1);
  // Even a forced close refuses handle 0 when there is no table.
  EXPECT_EQ(engine.CloseLex(0, 1), ResultBadLexiconId);
}

TEST_F(SpellEngineTest, InitCreatesTheBuiltinListsAtHandlesOneToThree) {
  for (uint32_t type = 0; type < 3; ++type) {
    SCOPED_TRACE(testing::Message() << "built-in type " << type);
    EXPECT_EQ(engine.BuiltinListId(type), type + 1);
    EXPECT_EQ(engine.Dictionary().GetBuiltinList(type), static_cast<int32_t>(type + 1));
    const Lexicon* list = engine.LexiconAt(type + 1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetKind(), builtinKinds[type]);
    EXPECT_EQ(list->IsFileBacked(), 0u);
  }
  EXPECT_EQ(engine.LexiconAt(0), nullptr);
  EXPECT_EQ(engine.LexiconTableSize(), 4);
  // The first handle after the built-in lists is 4, and the table grows to 5.
  EXPECT_EQ(Register(NewTrace()), 4);
}

TEST_F(SpellEngineTest, ASecondInitChangesNothing) {
  const Lexicon* lists[] = {engine.LexiconAt(1), engine.LexiconAt(2), engine.LexiconAt(3)};
  // The same list objects stay at handles 1 to 3, which the pointer comparison below checks.
  EXPECT_EQ(engine.Init(&InterfaceVersion), ResultAlreadyInitialised);
  EXPECT_EQ(engine.LexiconTableSize(), 4);
  for (int32_t handle = 1; handle <= 3; ++handle) {
    EXPECT_EQ(engine.LexiconAt(handle), lists[handle - 1]);
    EXPECT_EQ(engine.BuiltinListId(handle - 1), handle);
  }
}

// Trace: registrations take 4 and 5 (size 6), closing 4 frees it for the next registration without
// growth, closing built-in 2 hands out 2, and only then does the table grow to 7 for handle 6.
TEST_F(SpellEngineTest, HandlesAreTheFirstFreeSlotsAndTheTableGrowsByOne) {
  LexiconTrace& first = NewTrace();
  EXPECT_EQ(Register(first), 4);
  EXPECT_EQ(engine.LexiconTableSize(), 5);
  EXPECT_EQ(Register(NewTrace()), 5);
  EXPECT_EQ(engine.LexiconTableSize(), 6);

  // An unforced close flushes once before deleting.
  EXPECT_EQ(engine.CloseLex(4, 0), ResultOk);
  EXPECT_TRUE(first.deleted);
  EXPECT_EQ(first.flushes, 1);
  EXPECT_EQ(engine.LexiconAt(4), nullptr);
  EXPECT_EQ(Register(NewTrace()), 4);
  EXPECT_EQ(engine.LexiconTableSize(), 6);

  // A closed built-in list frees a slot like any other lexicon.
  EXPECT_EQ(engine.CloseLex(2, 0), ResultOk);
  EXPECT_EQ(Register(NewTrace()), 2);
  EXPECT_EQ(Register(NewTrace()), 6);
  EXPECT_EQ(engine.LexiconTableSize(), 7);
}

TEST_F(SpellEngineTest, CloseLexRefusesHandlesThatNameNoLexicon) {
  EXPECT_EQ(Register(NewTrace()), 4);
  EXPECT_EQ(engine.CloseLex(4, 0), ResultOk);
  // Covers slot 0, a negative handle, a just-closed slot, the bounds and the extremes; each is
  // refused with or without force and closes nothing, and a closed slot does not shrink the table.
  for (int32_t handle : {0, -1, 4, engine.LexiconTableSize(), engine.LexiconTableSize() + 1, INT32_MAX, INT32_MIN}) {
    EXPECT_EQ(engine.CloseLex(handle, 0), ResultBadLexiconId) << handle;
    EXPECT_EQ(engine.CloseLex(handle, 1), ResultBadLexiconId) << handle;
  }
  EXPECT_EQ(CountOpen(engine), 3);
  EXPECT_EQ(engine.LexiconTableSize(), 5);
}

TEST_F(SpellEngineTest, AFailingFlushKeepsTheLexiconOpenUnlessForced) {
  LexiconTrace& failing = NewTrace(ResultUserListWriteFailed);
  const int64_t handle = Register(failing);
  ASSERT_EQ(handle, 4);
  // An unforced close passes the flush failure back and leaves the lexicon open.
  EXPECT_EQ(engine.CloseLex(4, 0), ResultUserListWriteFailed);
  EXPECT_FALSE(failing.deleted);
  EXPECT_NE(engine.LexiconAt(4), nullptr);

  // A forced close flushes again and reports ResultOk after deleting, even though the flush fails
  // again.
  EXPECT_EQ(engine.CloseLex(4, 1), ResultOk);
  EXPECT_TRUE(failing.deleted);
  EXPECT_EQ(failing.flushes, 2);
  EXPECT_EQ(engine.LexiconAt(4), nullptr);
  EXPECT_EQ(engine.CloseLex(4, 1), ResultBadLexiconId);
}

TEST_F(SpellEngineTest, TerminateStopsAtTheFirstFailingFlushUnlessForced) {
  LexiconTrace& before = NewTrace();
  LexiconTrace& failing = NewTrace(ResultUserListWriteFailed);
  LexiconTrace& after = NewTrace();
  ASSERT_EQ(Register(before), 4);
  ASSERT_EQ(Register(failing), 5);
  ASSERT_EQ(Register(after), 6);

  // Slots are closed in order: 1 to 4 go, the failing flush at 5 stops the walk, and 6 is never
  // flushed; the table keeps its size and the built-in handles are forgotten.
  EXPECT_EQ(engine.Terminate(0), ResultUserListWriteFailed);
  for (int32_t slot = 1; slot <= 4; ++slot) EXPECT_EQ(engine.LexiconAt(slot), nullptr) << slot;
  EXPECT_TRUE(before.deleted);
  EXPECT_FALSE(failing.deleted);
  EXPECT_FALSE(after.deleted);
  EXPECT_EQ(after.flushes, 0);
  EXPECT_EQ(engine.LexiconTableSize(), 7);
  for (uint32_t type = 0; type < 3; ++type) EXPECT_EQ(engine.BuiltinListId(type), -1);

  // The engine stays usable: a built-in list comes back in the first free slot.
  EXPECT_EQ(engine.Dictionary().GetBuiltinList(1), 1);

  // A forced Terminate flushes the failing lexicon a second time, closes everything and empties
  // the table; a later Terminate on the emptied engine still reports ResultOk.
  EXPECT_EQ(engine.Terminate(1), ResultOk);
  EXPECT_TRUE(failing.deleted);
  EXPECT_TRUE(after.deleted);
  EXPECT_EQ(failing.flushes, 2);
  EXPECT_EQ(after.flushes, 1);
  EXPECT_EQ(engine.LexiconTableSize(), 0);
  EXPECT_EQ(engine.LexiconAt(1), nullptr);
  EXPECT_EQ(engine.BuiltinListId(1), -1);
  EXPECT_EQ(engine.Terminate(0), ResultOk);
}

TEST_F(SpellEngineTest, AClosedBuiltinListIsForgottenAndComesBackNewInTheFirstFreeSlot) {
  auto* offers = dynamic_cast<UserList*>(engine.LexiconAt(1));
  ASSERT_NE(offers, nullptr);
  // The entry gives the old list content, so the empty list found later proves a new object.
  ASSERT_EQ(offers->AddEntry(u"wrod\tword"), ResultOk);

  EXPECT_EQ(engine.CloseLex(2, 0), ResultOk);
  EXPECT_EQ(engine.BuiltinListId(1), -1);
  EXPECT_EQ(engine.BuiltinListId(0), 1);
  EXPECT_EQ(engine.BuiltinListId(2), 3);
  // A lexicon that takes the old handle is not the built-in list.
  LexiconTrace& taker = NewTrace();
  // The taker gets the freed slot 2, yet the type 1 list is created anew at 4 instead of being
  // taken from slot 2.
  EXPECT_EQ(Register(taker), 2);
  EXPECT_EQ(engine.Dictionary().GetBuiltinList(1), 4);
  EXPECT_EQ(engine.LexiconAt(4)->GetKind(), ListKindReplaceFinal);
  EXPECT_EQ(engine.BuiltinListId(1), 4);
  EXPECT_FALSE(taker.deleted);

  EXPECT_EQ(engine.CloseLex(1, 0), ResultOk);
  EXPECT_EQ(engine.Dictionary().GetBuiltinList(0), 1);
  auto* renewed = dynamic_cast<UserList*>(engine.LexiconAt(1));
  ASSERT_NE(renewed, nullptr);
  EXPECT_EQ(renewed->GetKind(), ListKindReplaceOffer);
  EXPECT_EQ(renewed->GetSize(), 0u);
}

// Closing forgets only the remembered handles that name the closed slot, for
// an exclusion list as for any other.
TEST_F(SpellEngineTest, ClosingAnExclusionListForgetsNoOtherHandle) {
  // Registered with the exclusion kind at slot 4; afterwards the exclusion handle reads -1 and the
  // three built-in handles are unchanged.
  EXPECT_EQ(Register(NewTrace(), ListKindExclusion), 4);
  EXPECT_EQ(engine.CloseLex(4, 0), ResultOk);
  EXPECT_EQ(engine.ExclusionListId(), -1);
  for (uint32_t type = 0; type < 3; ++type) EXPECT_EQ(engine.BuiltinListId(type), type + 1);
}

TEST_F(SpellEngineTest, GetBuiltinListKnowsOnlyTypesZeroToTwo) {
  // Any type above 2, including values with the top bit set, returns 0 and creates nothing: the
  // table stays at size 4.
  for (uint32_t type : {3u, 4u, 0x80000000u, 0xFFFFFFFFu}) EXPECT_EQ(engine.Dictionary().GetBuiltinList(type), 0) << type;
  EXPECT_EQ(engine.LexiconTableSize(), 4);
}

TEST_F(SpellEngineTest, SetOptionsKeepsTheSupportedBitsOfAnAcceptedValue) {
  struct Case {
    uint32_t option;
    uint32_t value;
    ResultCode result;
    uint32_t optionWord;  // option 0 afterwards
  };
  // Cases run in order on one engine, each leaving the option word for the next: 0x7044F is kept
  // as 0x6044F, so 0x10000 is dropped, as when set alone; values with 0x80, 0x80000 or the top bit
  // are refused and keep the word; options 1 and 3 cannot be set.
  const Case cases[] = {
      {0, 0x4, ResultOk, 0x4},
      {0, 0x10000, ResultOk, 0},
      {0, 0x7044F, ResultOk, 0x6044F},
      {0, 0x80, ResultUnsupported, 0x6044F},
      {0, 0x80000, ResultUnsupported, 0x6044F},
      {0, 0x80000000, ResultUnsupported, 0x6044F},
      {1, 0, ResultUnsupported, 0x6044F},
      {3, 0, ResultUnsupported, 0x6044F},
      {0, 0x40, ResultOk, 0x40},
      {2, 0xFFFFFFFF, ResultOk, 0x40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "option " << c.option << ", value 0x" << std::hex << c.value);
    EXPECT_EQ(engine.SetOptions(c.option, c.value), c.result);
    // Preset, so a call that wrote nothing would show as 1.
    uint32_t optionWord = 1;
    EXPECT_EQ(engine.GetOptions(0, &optionWord), ResultOk);
    EXPECT_EQ(optionWord, c.optionWord);
  }
  uint32_t threshold = 0;
  EXPECT_EQ(engine.GetOptions(2, &threshold), ResultOk);
  EXPECT_EQ(threshold, 0xFFFFFFFFu);
}

TEST_F(SpellEngineTest, GetOptionsChecksItsOutputAndTheOption) {
  uint32_t value = 0;
  EXPECT_EQ(engine.GetOptions(1, &value), ResultOk);
  // Option 1 reports 0x6044F, the value to which SetOptions trimmed 0x7044F above.
  EXPECT_EQ(value, 0x6044Fu);
  value = 77;
  EXPECT_EQ(engine.GetOptions(3, &value), ResultUnsupported);
  EXPECT_EQ(value, 77u);

  // A page that can be read but not written lets the test check that GetOptions refuses an output
  // it cannot write into.
  MappedPages readOnly({MappedPages::Access::ReadOnly});
  ASSERT_TRUE(readOnly.Mapped());
  EXPECT_EQ(engine.GetOptions(0, nullptr), ResultBadArgument);
  EXPECT_EQ(engine.GetOptions(0, reinterpret_cast<uint32_t*>(readOnly.Page(0))), ResultBadArgument);
  // The output check comes before the option check: an unsupported option with a null output gives
  // ResultBadArgument, not ResultUnsupported.
  EXPECT_EQ(engine.GetOptions(3, nullptr), ResultBadArgument);
}

// Wherever memory runs out, Init leaves the engine uninitialised or
// initialised with the lists it could create; the others come on request.
TEST(SpellEngineMemory, InitWithoutEnoughMemory) {
  // The allowance grows from 0 until Init creates all three lists; the bound of 100 stops a loop
  // that never gets there.
  for (long allowed = 0;; ++allowed) {
    ASSERT_LT(allowed, 100);
    SCOPED_TRACE(testing::Message() << allowed << " allocations allowed");
    EngineUnderTest engine;
    ResultCode result;
    {
      AllocationLimit limit(allowed);
      result = engine.Init(&InterfaceVersion);
    }
    bool complete = false;
    // Running out of memory must leave nothing behind, and a later Init without a limit must
    // succeed.
    if (result == ResultOutOfMemory) {
      EXPECT_EQ(engine.LexiconTableSize(), 0);
      for (uint32_t type = 0; type < 3; ++type) EXPECT_EQ(engine.BuiltinListId(type), -1);
      EXPECT_EQ(engine.Init(&InterfaceVersion), ResultOk);
    } else {
      EXPECT_EQ(result, ResultOk);
      EXPECT_GE(engine.LexiconTableSize(), 3);
      complete = true;
      for (uint32_t type = 0; type < 3; ++type) {
        const int64_t id = engine.BuiltinListId(type);
        if (id == -1) {
          complete = false;
        } else {
          ASSERT_NE(engine.LexiconAt(id), nullptr);
          EXPECT_EQ(engine.LexiconAt(id)->GetKind(), builtinKinds[type]);
        }
      }
    }
    // Asking for each built-in type creates any list Init could not, so exactly three lists end up
    // open either way.
    for (uint32_t type = 0; type < 3; ++type) {
      const int32_t handle = engine.Dictionary().GetBuiltinList(type);
      ASSERT_GT(handle, 0);
      EXPECT_EQ(engine.LexiconAt(handle)->GetKind(), builtinKinds[type]);
    }
    EXPECT_EQ(CountOpen(engine), 3);
    EXPECT_EQ(engine.Terminate(0), ResultOk);
    if (complete) {
      // Stopping only when Init is complete, this check makes sure some allocation was actually
      // cut short along the way.
      EXPECT_GT(allowed, 0) << "Init needed no memory, so nothing was tested";
      break;
    }
  }
}

TEST_F(SpellEngineTest, ALexiconThatFindsNoRoomStaysTheCallers) {
  // Every slot from 1 up is in use, so CountOpen is the size less one.
  const int32_t sizeBefore = FillTableToItsCapacity();
  LexiconTrace& trace = NewTrace();
  auto* lexicon = new TestLexicon(trace, ListKindWords);
  int64_t handle;
  {
    AllocationLimit limit(0);
    handle = engine.RegisterLexicon(lexicon);
  }
  // Refused without memory: the table keeps its size and the caller still owns the lexicon.
  EXPECT_GE(handle, engine.LexiconTableSize());
  EXPECT_EQ(engine.LexiconTableSize(), sizeBefore);
  EXPECT_EQ(CountOpen(engine), sizeBefore - 1);
  EXPECT_FALSE(trace.deleted);
  delete lexicon;
  // Without a limit, the table grows and the next lexicon gets handle sizeBefore.
  EXPECT_EQ(Register(NewTrace()), sizeBefore);
}

// A missing built-in list that cannot be created, or finds no slot, is not
// remembered and nothing is left behind.
TEST_F(SpellEngineTest, ABuiltinListWithoutMemoryIsHandleZero) {
  // Closing the type 2 list and then filling the table means a new list needs both its own memory
  // and a larger table.
  ASSERT_EQ(engine.CloseLex(3, 0), ResultOk);
  const int32_t sizeBefore = FillTableToItsCapacity();
  for (long allowed = 0;; ++allowed) {
    ASSERT_LT(allowed, 100);
    int32_t handle;
    {
      AllocationLimit limit(allowed);
      handle = engine.Dictionary().GetBuiltinList(2);
    }
    // The first allowance that succeeds appends the list at the old size; each allowance that
    // fails must leave the handle forgotten, the size unchanged and no list behind.
    if (handle != 0) {
      EXPECT_EQ(handle, sizeBefore);
      EXPECT_EQ(engine.BuiltinListId(2), sizeBefore);
      EXPECT_GT(allowed, 1) << "the table grew without memory, so the slot was not tested";
      break;
    }
    EXPECT_EQ(engine.BuiltinListId(2), -1);
    EXPECT_EQ(engine.LexiconTableSize(), sizeBefore);
    EXPECT_EQ(CountOpen(engine), sizeBefore - 1);
  }
}

// Callers that find a built-in list missing at the same moment create one
// list between them, and it takes the freed slot.
TEST_F(SpellEngineTest, ConcurrentRequestsForAMissingListCreateOne) {
  // Each round frees slot 3 and lets four callers ask for type 2 at once; all must get 3 while the
  // size stays 4 with three lists open, so only one list was created.
  constexpr int callers = 4;
  for (int round = 0; round < 100; ++round) {
    ASSERT_EQ(engine.CloseLex(3, 0), ResultOk);
    // Each caller arrives once, so no caller asks before all four are ready.
    std::barrier start(callers);
    int32_t handles[callers] = {};
    std::unique_ptr<StepThread> threads[callers];
    for (int i = 0; i < callers; ++i) {
      threads[i] = std::make_unique<StepThread>();
      threads[i]->Start([this, &start, &handles, i] {
        start.arrive_and_wait();
        handles[i] = engine.Dictionary().GetBuiltinList(2);
        return true;
      });
    }
    for (auto& thread : threads) ASSERT_TRUE(thread->ComesBack());
    for (int32_t handle : handles) EXPECT_EQ(handle, 3);
    ASSERT_EQ(engine.LexiconTableSize(), 4) << "round " << round;
    ASSERT_EQ(CountOpen(engine), 3) << "round " << round;
  }
}

}  // namespace
