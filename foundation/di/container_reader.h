// containerReader: a function that reads a member of the container each time it is called, for objects built
// by a provider that go on working after the build (a repository's coroutine resumed by a late reply) and
// need another member only now and then. Once the container is disposed or destroyed the call throws
// StateError instead of touching it, so the object's own catch takes the "nothing there" path.
//
//   links.outboxDao = containerReader(ref, outboxDaoProvider);
//   auto dao = links.outboxDao();   // throws StateError when the container has gone
#pragma once

#include "foundation/async/error.h"
#include "foundation/di/provider_container.h"
#include "foundation/di/ref.h"

#include <functional>

namespace halvoren::foundation {

template <typename P>
std::function<typename P::Value()> containerReader(Ref& ref, const P& provider) {
  ProviderContainer* container = &ref.container();
  return [container, alive = container->lifetimeToken(), &provider]() -> typename P::Value {
    if (!alive) throw StateError(QStringLiteral("read after its container was gone"));
    return container->read(provider);
  };
}

}  // namespace halvoren::foundation
