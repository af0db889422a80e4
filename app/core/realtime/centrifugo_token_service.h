// CentrifugoTokenService: fetches realtime tokens from the REST API and caches channel tokens.
//
// Connection tokens are fetched anew on every call (the realtime client asks only when it needs one);
// channel tokens are kept per channel while more than 30 s of their life remain.
//
//   auto service = container.read(centrifugoTokenServiceProvider);
//   CentrifugoToken t = co_await service->getSubscriptionToken(u"chat:42"_s);
//   // HTTP 403 → CentrifugoChannelDeniedException (cache entry removed); no data → CentrifugoTokenException
//   service->clear();   // at sign-out
//
// UI thread only. Lives as long as its provider (the process); the clock must outlive it.
#pragma once

#include "app/core/realtime/centrifugo_token.h"
#include "foundation/async/lifetime.h"
#include "foundation/time/date_time.h"
#include "halvoren_api/api/auth_api.h"

#include "foundation/async/task.h"

#include <QtCore/QHash>

#include <memory>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

class CentrifugoTokenService {
 public:
  CentrifugoTokenService(std::shared_ptr<api::AuthApi> api, std::shared_ptr<foundation::Clock> clock);

  QCoro::Task<CentrifugoToken> getConnectionToken();
  QCoro::Task<CentrifugoToken> getSubscriptionToken(QString channel);
  void clear() { cache_.clear(); }
  // The cached token of a channel, fresh or not.
  std::optional<CentrifugoToken> cached(const QString& channel) const {
    auto it = cache_.constFind(channel);
    return it == cache_.constEnd() ? std::nullopt : std::optional<CentrifugoToken>(*it);
  }

  // Whether `token` still has more than 30 s to live at `now`.
  static bool isFresh(const CentrifugoToken& token, const foundation::DateTime& now);

 private:
  std::shared_ptr<api::AuthApi> api_;
  std::shared_ptr<foundation::Clock> clock_;
  QHash<QString, CentrifugoToken> cache_;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
