// GroupSurveyRealtime: refreshes the viewer's pending surveys when the server says a meeting's survey has
// become available ("group.survey_available" on the signed-in user's channel), and remembers that notice in
// lastGroupSurveyNudgeProvider.
//
//   container.listen(groupSurveyRealtimeProvider, …);    // the boot step: alive from start to exit
//   scope_.watch(lastGroupSurveyNudgeProvider, [this](const std::optional<GroupSurveyAvailableEvent>& e) { … });
//
// It listens to the already decoded user events (userRealtimeEventsProvider), which follow the signed-in user:
// a new sign-in drops the old listening; while signed out nothing is listened to. Each notice starts its own
// refresh of the pending list without waiting for it; the refresh swallows its failures. Keep-alive; UI thread
// only.
#pragma once

#include "app/core/realtime/user_realtime_event.h"

#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/reactive/subscription.h"

#include <memory>
#include <optional>

namespace halvoren {

namespace foundation {
class ProviderContainer;
class Ref;
}  // namespace foundation

class LastGroupSurveyNudge : public foundation::StateNotifier<std::optional<GroupSurveyAvailableEvent>> {
 public:
  LastGroupSurveyNudge() : StateNotifier(std::nullopt, foundation::NotifyPolicy::Always) {}
  void received(GroupSurveyAvailableEvent event) { setState(std::move(event)); }
};

extern const foundation::NotifierProvider<LastGroupSurveyNudge> lastGroupSurveyNudgeProvider;

class GroupSurveyRealtime {
 public:
  explicit GroupSurveyRealtime(foundation::Ref& ref);
  ~GroupSurveyRealtime();
  GroupSurveyRealtime(const GroupSurveyRealtime&) = delete;
  GroupSurveyRealtime& operator=(const GroupSurveyRealtime&) = delete;

 private:
  foundation::ProviderContainer* container_;
  foundation::Subscription subscription_;
};

extern const foundation::Provider<std::shared_ptr<GroupSurveyRealtime>> groupSurveyRealtimeProvider;

}  // namespace halvoren
