// A caller's own account of whether the lexicons it asks about are still
// the ones it opened, for a caller that opens and closes them while other
// threads ask the engine. The engine asks it under its own lock, where its
// lexicons cannot change, so the answer holds for the lexicons it searches.
#pragma once

class LexiconsInForce {
 public:
  virtual bool Holds() const = 0;

 protected:
  ~LexiconsInForce() = default;
};
