// A fixture for tests of file-backed word lists: opens a list from bytes
// put into the test's folder, and lists what it holds.
#pragma once

#include <memory>
#include <string>

#include "engine/InterfaceRecords.h"
#include "engine/userlists/UserList.h"
#include "tests/engine/files/FileTest.h"

class ListFileTest : public FileTest {
 protected:
  std::unique_ptr<UserList> Open(const std::string& name, const std::string& bytes) {
    folder.Write(name, bytes);
    auto list = std::make_unique<UserList>(ListKindWords, true);
    EXPECT_EQ(list->Load(folder.Wide(name).c_str(), 0), ResultOk);
    return list;
  }

  // The entries, each with its zero, and the listing's closing zero.
  static std::u16string Listed(const UserList& list) {
    char16_t buffer[512];
    CheckOutput out{};
    out.buffer = buffer;
    out.bufferCapacity = 512;
    EXPECT_EQ(list.ListEntries(0, out), ResultOk);
    return std::u16string(buffer, out.bufferUsed);
  }
};
