#include "app/features/presence/presence_providers.h"

#include "app/core/realtime/realtime_providers.h"

namespace halvoren {

std::shared_ptr<OnlinePresenceController> makeOnlinePresenceController(foundation::Ref& ref) {
  auto controller = std::make_shared<OnlinePresenceController>(ref.watch(foundation::clockProvider),
                                                               ref.watch(presenceRepositoryProvider));
  std::weak_ptr<OnlinePresenceController> weak = controller;
  // Before the lifecycle has reported anything (or while it is not bound) the app counts as resumed.
  ref.listen(
      appResumedProvider,
      [weak](const std::optional<bool>& previous, bool resumed) {
        auto self = weak.lock();
        if (!self) return;
        if (!previous) {
          if (!resumed) self->setForeground(false);  // the initial reading: nothing to refresh yet
          return;
        }
        self->setForeground(resumed);
      },
      true, [](std::exception_ptr) {});
  return controller;
}

}  // namespace halvoren
