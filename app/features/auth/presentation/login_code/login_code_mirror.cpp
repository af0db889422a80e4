#include "app/features/auth/presentation/login_code/login_code_mirror.h"

#include "app/core/realtime/realtime_providers.h"

namespace halvoren {

bool LoginCodeSeenIds::remember(const QString& eventId) {
  if (ids_.contains(eventId)) return false;
  ids_.append(eventId);
  while (ids_.size() > kCapacity) ids_.removeFirst();
  return true;
}

LoginCodeMirror::LoginCodeMirror(foundation::Ref& ref)
    : StateNotifier(std::nullopt), seen_(ref.read(loginCodeSeenIdsProvider)) {
  const foundation::Stream<UserRealtimeEvent> events = ref.watch(userRealtimeEventsProvider);
  subscription_ = events.listen([this](const UserRealtimeEvent& event) { onEvent(event); });
}

void LoginCodeMirror::onEvent(const UserRealtimeEvent& event) {
  if (!mounted()) return;
  const auto* code = std::get_if<AuthOtpEvent>(&event);
  if (!code || !seen_->remember(code->eventId)) return;
  setState(*code);
}

const foundation::Provider<std::shared_ptr<LoginCodeSeenIds>> loginCodeSeenIdsProvider =
    foundation::Provider<std::shared_ptr<LoginCodeSeenIds>>::keepAlive(
        QStringLiteral("loginCodeSeenIdsProvider"),
        [](foundation::Ref&) { return std::make_shared<LoginCodeSeenIds>(); });

const foundation::NotifierProvider<LoginCodeMirror> loginCodeMirrorProvider =
    foundation::NotifierProvider<LoginCodeMirror>::keepAlive(QStringLiteral("loginCodeMirrorProvider"));

}  // namespace halvoren
