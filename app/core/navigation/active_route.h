// ActiveRoute: the id of the chat that the router's current location shows as a full page, or none; the
// notifications use it to stay quiet for the chat being read.
//
//   std::optional<qint64> chatId = container.read(activeRouteProvider);
//   parseActiveChatId(u"/chat/42?x=1"_s);   // 42;  "/chat/42/info" and "/home?chat=42" give none
//
// Follows every location change of the router (pushes and pops too). Kept alive; UI thread only.
#pragma once

#include "foundation/di/notifier_provider.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/reactive/subscription.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

std::optional<qint64> parseActiveChatId(const QString& location);

class ActiveRoute : public foundation::StateNotifier<std::optional<qint64>> {
 public:
  explicit ActiveRoute(foundation::Ref& ref);

 private:
  foundation::Subscription subscription_;
};

inline const auto activeRouteProvider =
    foundation::NotifierProvider<ActiveRoute>::keepAlive(QStringLiteral("activeRouteProvider"));

}  // namespace halvoren
