#include "app/core/realtime/centrifugo_token_service.h"

#include "app/core/realtime/centrifugo_channel_denied_exception.h"
#include "app/core/realtime/centrifugo_token_exception.h"
#include "app/core/realtime/realtime_trace.h"
#include "foundation/async/clock.h"
#include "foundation/http/http_exception.h"

namespace halvoren {

namespace {

constexpr auto kFreshMargin = std::chrono::seconds(30);

bool isForbidden(const foundation::HttpException& e) {
  return e.response() && e.response()->statusCode == 403;
}

}  // namespace

CentrifugoTokenService::CentrifugoTokenService(std::shared_ptr<api::AuthApi> api,
                                               std::shared_ptr<foundation::Clock> clock)
    : api_(std::move(api)), clock_(std::move(clock)) {}

bool CentrifugoTokenService::isFresh(const CentrifugoToken& token, const foundation::DateTime& now) {
  const qint64 marginUs = std::chrono::duration_cast<std::chrono::microseconds>(kFreshMargin).count();
  return token.expiresAt.microsecondsSinceEpoch() - now.microsecondsSinceEpoch() > marginUs;
}

QCoro::Task<CentrifugoToken> CentrifugoTokenService::getConnectionToken() {
  auto api = api_;
  auto reply = co_await api->getCentrifugoConnectionToken();
  if (!reply.data) throw CentrifugoTokenException(QStringLiteral("Connection token response is empty"));
  co_return CentrifugoToken{reply.data->data.token, reply.data->data.expiresAt};
}

QCoro::Task<CentrifugoToken> CentrifugoTokenService::getSubscriptionToken(QString channel) {
  if (auto it = cache_.constFind(channel); it != cache_.constEnd() && isFresh(*it, clock_->now())) {
    co_return CentrifugoToken(*it);
  }
  auto alive = lifetime_.token();
  auto api = api_;
  std::optional<api::ApiReply<api::CentrifugoSubscriptionTokenApiResponse>> reply;
  bool forbidden = false;
  // Named, not a temporary inside the co_await: g++ 12 destroys such temporaries twice.
  api::CentrifugoSubscriptionTokenRequest request{channel};
  try {
    reply = co_await api->getCentrifugoSubscriptionToken(request);
  } catch (const foundation::HttpException& e) {
    if (!isForbidden(e)) throw;
    forbidden = true;
  }
  if (forbidden) {
    if (alive) cache_.remove(channel);
    throw CentrifugoChannelDeniedException(channel);
  }
  if (!reply->data) {
    if (alive) cache_.remove(channel);
    throw CentrifugoTokenException(QStringLiteral("Subscription token response is empty for channel \"") +
                                   sanitizeChannel(channel) + QLatin1Char('"'));
  }
  CentrifugoToken token{reply->data->data.token, reply->data->data.expiresAt};
  if (alive) cache_.insert(channel, token);
  co_return token;
}

}  // namespace halvoren
