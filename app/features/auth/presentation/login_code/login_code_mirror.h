// LoginCodeMirror: the latest one-time login code that the server sent to this signed-in client (the
// "auth.otp" event of the user's realtime channel) because the user is signing in on another device. The root
// view's login code layer shows one dialog per published code and calls clear() when it closes.
//
//   scope_.listen(loginCodeMirrorProvider, [this](const auto&, const std::optional<AuthOtpEvent>& code) { …
//   }); container.read(loginCodeMirrorProvider.notifier())->clear();
//
// The mirror is rebuilt whenever the signed-in user changes (signed out: no channel, no events); every
// rebuild starts with no code. The ids of the last 8 published events outlive rebuilds
// (loginCodeSeenIdsProvider), so an event delivered again after a reconnect is never shown twice. Kept alive;
// UI thread only.
#pragma once

#include "app/core/realtime/user_realtime_event.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QStringList>

#include <memory>
#include <optional>

namespace halvoren {

// The ids of the login code events already published, oldest first, at most kCapacity.
class LoginCodeSeenIds {
 public:
  static constexpr int kCapacity = 8;
  // False when `eventId` was seen already; otherwise remembers it (forgetting the oldest beyond the
  // capacity).
  bool remember(const QString& eventId);
  const QStringList& ids() const { return ids_; }

 private:
  QStringList ids_;
};

extern const foundation::Provider<std::shared_ptr<LoginCodeSeenIds>> loginCodeSeenIdsProvider;

class LoginCodeMirror : public foundation::StateNotifier<std::optional<AuthOtpEvent>> {
 public:
  explicit LoginCodeMirror(foundation::Ref& ref);

  void clear() { setState(std::nullopt); }

 protected:
  void onDispose() override { subscription_.cancel(); }

 private:
  void onEvent(const UserRealtimeEvent& event);

  std::shared_ptr<LoginCodeSeenIds> seen_;
  foundation::Subscription subscription_;
};

extern const foundation::NotifierProvider<LoginCodeMirror> loginCodeMirrorProvider;

}  // namespace halvoren
