// A session reset step for tests of controllers that end the session: it counts how often it ran.
//
//   auto resets = std::make_shared<int>(0);
//   SessionReset reset([resets] { return countReset(resets); });
#pragma once

#include "foundation/async/task.h"

#include <memory>

namespace halvoren {

inline QCoro::Task<> countReset(std::shared_ptr<int> resets) {
  ++*resets;
  co_return;
}

}  // namespace halvoren
