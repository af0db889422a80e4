#include "app/features/groups/application/group_survey_realtime.h"

#include "app/core/realtime/realtime_providers.h"
#include "app/features/groups/application/attendance_providers.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <variant>

namespace halvoren {

namespace {

const QString kArea = QStringLiteral("[GroupSurveyRealtime]");

QCoro::Task<> refreshPendingSurveys(foundation::ProviderContainer* container) {
  auto pending = container->read(pendingAttendanceProvider.notifier());
  co_await pending->refresh();
}

}  // namespace

GroupSurveyRealtime::GroupSurveyRealtime(foundation::Ref& ref) : container_(&ref.container()) {
  // Rebuilt with the stream for each signed-in user; while signed out the stream carries nothing.
  const auto events = ref.watch(userRealtimeEventsProvider);
  foundation::ProviderContainer* container = container_;
  subscription_ = events.listen([container](const UserRealtimeEvent& event) {
    const auto* available = std::get_if<GroupSurveyAvailableEvent>(&event);
    if (!available) return;
    container->read(lastGroupSurveyNudgeProvider.notifier())->received(*available);
    foundation::spawn(refreshPendingSurveys(container), kArea);
  });
}

GroupSurveyRealtime::~GroupSurveyRealtime() { subscription_.cancel(); }

const foundation::NotifierProvider<LastGroupSurveyNudge> lastGroupSurveyNudgeProvider =
    foundation::NotifierProvider<LastGroupSurveyNudge>::keepAlive(
        QStringLiteral("lastGroupSurveyNudgeProvider"));

const foundation::Provider<std::shared_ptr<GroupSurveyRealtime>> groupSurveyRealtimeProvider =
    foundation::Provider<std::shared_ptr<GroupSurveyRealtime>>::keepAlive(
        QStringLiteral("groupSurveyRealtimeProvider"),
        [](foundation::Ref& ref) { return std::make_shared<GroupSurveyRealtime>(ref); });

}  // namespace halvoren
