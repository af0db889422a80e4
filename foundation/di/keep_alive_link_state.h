// Internal: what the copies of one KeepAliveLink share. The element pointer is used only while the build that
// made the link is alive, which guarantees the element is.
#pragma once

#include "foundation/async/lifetime.h"
#include "foundation/di/keep_alive_link.h"

namespace halvoren::foundation {

struct KeepAliveLink::State {
  detail::ProviderElement* element = nullptr;
  LifetimeToken build;
  bool open = true;
};

}  // namespace halvoren::foundation
