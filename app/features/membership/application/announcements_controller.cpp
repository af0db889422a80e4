#include "app/features/membership/application/announcements_controller.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/auth/current_user.h"
#include "app/core/realtime/platform_events_realtime.h"
#include "app/core/realtime/realtime_providers.h"

#include "foundation/di/provider_container.h"
#include "foundation/http/http_exception.h"

namespace halvoren {

AnnouncementsController::AnnouncementsController(foundation::Ref& ref)
    : repo_(ref.watch(announcementsRepositoryProvider)) {}

QCoro::Task<PendingAnnouncements> AnnouncementsController::build() {
  auto repo = repo_;
  const foundation::Ref ref = this->ref();
  const std::optional<qint64> userId = co_await ref.future(currentUserIdProvider);
  if (!userId || !ref.mounted()) co_return PendingAnnouncements{};
  // Each build replaces the listening of the one before (the subscription ends with this build).
  foundation::ProviderContainer* container = &ref.container();
  ref.own(ref.watch(announcementPublicationsProvider)
              .listen([container](const foundation::CentrifugoPublication& publication) {
                const foundation::Json& event = publication.json();
                if (!event.is_object()) return;
                const auto it = event.find("event");
                if (it != event.end() && it->is_string() &&
                    it->get_ref<const std::string&>() == "announcement.published") {
                  container->invalidate(announcementsControllerProvider);
                }
              }));
  try {
    co_return co_await repo->fetchPending();
  } catch (const foundation::HttpException&) {
    co_return PendingAnnouncements{};
  }
}

QCoro::Task<> AnnouncementsController::acknowledgeFirst() {
  const PendingAnnouncements* current = state().valueOrNull();
  if (!current || current->isEmpty()) co_return;
  const qint64 first = current->first().id;
  setData(current->mid(1));
  auto repo = repo_;
  try {
    co_await repo->acknowledge(first);
  } catch (const foundation::HttpException&) {
    // Hidden here; the server offers it again at the next load if it still counts it as pending.
  }
}

bool announcementsPending(foundation::Ref& ref) {
  const foundation::AsyncValue<PendingAnnouncements> value = ref.watch(announcementsControllerProvider);
  const PendingAnnouncements* list = value.valueOrNull();
  return list && !list->isEmpty();
}

bool authReturnWaitsForAnnouncements(foundation::Ref& ref) {
  if (ref.watch(authStateControllerProvider).kind() != AuthState::Kind::Authenticated) return false;
  const foundation::AsyncValue<PendingAnnouncements> value = ref.watch(announcementsControllerProvider);
  if (value.isLoading()) return true;
  const PendingAnnouncements* list = value.valueOrNull();
  return list && !list->isEmpty();
}

const foundation::Provider<foundation::Stream<foundation::CentrifugoPublication>>
    announcementPublicationsProvider =
        foundation::Provider<foundation::Stream<foundation::CentrifugoPublication>>::autoDispose(
            QStringLiteral("announcementPublicationsProvider"), [](foundation::Ref& ref) {
              return ref.watch(channelSubscriptionProvider(QStringLiteral("platform-events")))->publication();
            });

const foundation::AsyncNotifierProvider<AnnouncementsController> announcementsControllerProvider =
    foundation::AsyncNotifierProvider<AnnouncementsController>::keepAlive(
        QStringLiteral("announcementsControllerProvider"));

}  // namespace halvoren
