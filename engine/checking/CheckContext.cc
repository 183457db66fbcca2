#include "engine/checking/CheckContext.h"

#include <cstdlib>

#include "engine/SpellEngine.h"

CheckContext::CheckContext(SpellEngine* engine)
    : engine(engine), options(engine != nullptr ? engine->OptionWord() : 0), costs(CurrentCostTable()) {
  margin = costs[CostInsert];
}

// The best texts are C heap copies.
CheckContext::~CheckContext() {
  for (char16_t*& text : bestTexts) {
    std::free(text);
    text = nullptr;
  }
}
