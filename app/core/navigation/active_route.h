// ActiveRoute: the id of the chat on screen, or none: the chat that the router's current location shows as a
// full page, else, while the home screen is the top page, the chat its chats pane shows (the pane reports
// it); the notifications use it to stay quiet for the chat being read.
//
//   std::optional<qint64> chatId = container.read(activeRouteProvider);
//   parseActiveChatId(u"/chat/42?x=1"_s);   // 42;  "/chat/42/info" and "/home?chat=42" give none
//   container.read(homePaneChatProvider.notifier())->show(pane, 42);   // a chats pane reports what it shows
//
// Follows every location change of the router (pushes and pops too). Kept alive; UI thread only.
#pragma once

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>
#include <utility>

namespace halvoren {

std::optional<qint64> parseActiveChatId(const QString& location);

// The chat the home screen's chats pane shows while that pane is on screen; none when it shows none or is
// behind another slot. Written by the panes only, each under its own name: a route to the home screen builds
// a new one before the one it replaces is gone, and the newest pane's chat is the one on screen, whatever the
// older one reports on its way out.
class HomePaneChat : public foundation::StateNotifier<std::optional<qint64>> {
 public:
  explicit HomePaneChat(foundation::Ref&) : StateNotifier(std::nullopt) {}
  // `pane` shows `chatId` (none: nothing, or it is out of sight or gone).
  void show(const void* pane, std::optional<qint64> chatId);

 private:
  // The panes showing a chat, the latest to report last.
  QList<std::pair<const void*, qint64>> shown_;
};

extern const foundation::NotifierProvider<HomePaneChat> homePaneChatProvider;

class ActiveRoute : public foundation::StateNotifier<std::optional<qint64>> {
 public:
  explicit ActiveRoute(foundation::Ref& ref);

 private:
  void update();

  QString location_;
  std::optional<qint64> homePaneChat_;
  foundation::Subscription subscription_;
};

extern const foundation::NotifierProvider<ActiveRoute> activeRouteProvider;

}  // namespace halvoren
