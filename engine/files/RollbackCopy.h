// What an in-place rewrite of a file replaces, kept until the rewrite is
// done: a file whose folder takes no new file can only be rewritten over
// its one copy, and a process killed half way would leave it neither old
// nor new. The copy goes to the user's temporary folder, under a name made
// from the file's full path, so that whoever next reads or changes the
// file finds it and puts it back. Used under the file's FileChangeLock.
#pragma once

#include <string>

class RollbackCopy {
 public:
  // Keeps oldBytes as the copy for the file at path, made durable and put
  // under its name in one step. False when there is no place for it.
  bool Keep(const char16_t* path, const std::string& oldBytes);
  // Once the rewrite is done (or was given up with the file as it was).
  // False when the copy stays: whoever next reads the file puts it back.
  bool Discard();

  // Writes back the copy that a rewrite of path that never finished left,
  // and removes it. False when a copy is there and could not be put back,
  // or stays: a copy that outlived the next save would undo it.
  static bool PutBack(const char16_t* path);
  // Whether a copy for the file at path is there (to take the file's lock
  // for PutBack only when one is).
  static bool Exists(const char16_t* path);

 private:
  std::u16string name;
};
