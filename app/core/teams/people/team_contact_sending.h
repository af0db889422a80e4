// watchTeamContactSending: the contact screen's busy flag (TeamContactLeadersPort::watchSending) read from a
// team feature's leader contact controller, which is loading while a send runs.
//
//   .watchSending = watchTeamContactSending(groupLeaderContactControllerProvider),
//
// The provider is a global that outlives every screen. UI thread only.
#pragma once

#include "foundation/di/consumer_scope.h"
#include "foundation/di/notifier_provider.h"

#include <functional>

namespace halvoren {

template <typename Controller>
std::function<bool(foundation::ConsumerScope&, std::function<void(bool)>)> watchTeamContactSending(
    const foundation::NotifierProvider<Controller>& provider) {
  return [&provider](foundation::ConsumerScope& scope, std::function<void(bool)> changed) {
    scope.watch(provider, [changed](const auto& state) { changed(state.isLoading()); });
    return scope.read(provider).isLoading();
  };
}

}  // namespace halvoren
