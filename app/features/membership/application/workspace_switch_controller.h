// WorkspaceSwitchController: moves the session to another of the user's workspaces and tells how the last
// move went, for the switcher sheet and the flows that move the user into a link's workspace.
//
//   auto switcher = container.read(workspaceSwitchControllerProvider.notifier());
//   const bool ok = co_await switcher->switchTo(15);      // true: workspace 15 is active now
//   container.read(workspaceSwitchControllerProvider).phase == WorkspaceSwitchPhase::loading;
//
// The server moves the session first (new tokens, the stored active id); only then does the session state
// become Authenticated for the new id, which every screen watching it follows. A failure leaves the session
// state as it was — every screen stays on the previous workspace — and puts the controller in its error
// state. A switch to the active workspace asks nothing. Auto-dispose; a switch running when the last watcher
// goes still completes. UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"

#include <exception>

namespace halvoren {

enum class WorkspaceSwitchPhase { done, loading, error };

struct WorkspaceSwitchState {
  WorkspaceSwitchPhase phase = WorkspaceSwitchPhase::done;
  std::exception_ptr error;

  bool operator==(const WorkspaceSwitchState&) const = default;
};

class WorkspaceSwitchController : public foundation::StateNotifier<WorkspaceSwitchState> {
 public:
  explicit WorkspaceSwitchController(foundation::Ref& ref);

  QCoro::Task<bool> switchTo(qint64 workspaceId);

 private:
  foundation::ProviderContainer* container_;
};

extern const foundation::NotifierProvider<WorkspaceSwitchController> workspaceSwitchControllerProvider;

}  // namespace halvoren
