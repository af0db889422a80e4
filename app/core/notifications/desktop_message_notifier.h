// DesktopMessageNotifier: announces new messages of the signed-in user's chats. It follows the chat activity
// events of the user's channel, asks the arbiter about each, and surfaces the ones that pass: its state
// becomes the activity (the root view shows an in-app banner for `inAppBanner`), and an `osNotification`
// activity is also raised as a desktop notification through LocalNotificationsService.
//
//   Subscription s = container.listen(desktopNotifierProvider,
//       [](const auto&, const std::optional<SurfaceChatActivity>& a) { if (a) presentIncomingMessage(*a); });
//
// Built from notification_providers.h; rebuilt when the signed-in user changes (its state returns to none,
// the newest announced message per chat is kept unless nobody is signed in). The notification service is
// initialised once per process, on the first build with a signed-in user, and a route from a clicked (or the
// launching) notification is opened only while the session is Authenticated. UI thread only.
#pragma once

#include "app/core/notifications/chat_activity.h"
#include "app/core/realtime/user_realtime_event.h"

#include "foundation/async/lifetime.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QHash>
#include <QtCore/QList>

#include <memory>
#include <optional>

namespace halvoren {

class LocalNotificationsService;

// What the notifier keeps across its rebuilds; one per container.
struct DesktopNotifierMemory {
  QHash<qint64, qint64> lastSurfaced;  // chat id → newest surfaced message id
  bool serviceInitialised = false;
  foundation::Lifetime lifetime;  // ends with the container
};

class DesktopMessageNotifier : public foundation::StateNotifier<std::optional<SurfaceChatActivity>> {
 public:
  explicit DesktopMessageNotifier(foundation::Ref& ref);

  const QList<ChatRowSummary>& chatRows() const { return rows_; }
  // Decides and surfaces one chat activity event of `userId`'s channel.
  void handleChatActivity(const ChatActivityEvent& event, qint64 userId);

 private:
  void raiseDesktopNotification(const SurfaceChatActivity& activity);

  foundation::ProviderContainer* container_;
  std::shared_ptr<DesktopNotifierMemory> memory_;
  QList<ChatRowSummary> rows_;
};

}  // namespace halvoren
