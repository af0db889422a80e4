#include "foundation/realtime/centrifugo_subscription.h"

#include "foundation/async/clock.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/async/spawn.h"
#include "foundation/json/json_limits.h"
#include "foundation/realtime/centrifugo_client.h"
#include "foundation/realtime/centrifugo_frame.h"
#include "foundation/realtime/centrifugo_token_fetch.h"
#include "foundation/realtime/centrifugo_unauthorized_error.h"

namespace halvoren::foundation {

namespace {

const QString kSubscriptionArea = QStringLiteral("[realtime]");
constexpr int kSubscriptionTokenExpired = 109;
constexpr int kSubscriptionInternalError = 100;
// Server unsubscribe codes from 2500 up ask the client to subscribe again.
constexpr int kFirstResubscribeCode = 2500;

}  // namespace

CentrifugoSubscription::CentrifugoSubscription(CentrifugoClient* client, QString channel,
                                               CentrifugoSubscriptionConfig config)
    : client_(client),
      channel_(std::move(channel)),
      config_(std::move(config)),
      token_(config_.token),
      backoff_(config_.minResubscribeDelay, config_.maxResubscribeDelay,
               client ? client->config_.random : nullptr) {}

CentrifugoSubscription::~CentrifugoSubscription() { lifetime_.end(); }

void CentrifugoSubscription::subscribe() {
  if (state_ != CentrifugoSubscriptionState::unsubscribed || !client_) return;
  state_ = CentrifugoSubscriptionState::subscribing;
  backoff_.reset();
  subscribing_.add({centrifugo_codes::subscribeCalled, QStringLiteral("subscribe called")});
  sendSubscribe();
}

void CentrifugoSubscription::unsubscribe() {
  if (state_ == CentrifugoSubscriptionState::unsubscribed) return;
  // The server may count it subscribed while a subscribe command is still unanswered.
  const bool serverMayHoldIt = state_ == CentrifugoSubscriptionState::subscribed || inFlight_;
  giveUp(centrifugo_codes::unsubscribeCalled, QStringLiteral("unsubscribe called"));
  if (serverMayHoldIt && client_ && client_->isOpen()) {
    Json params = Json::object();
    params["channel"] = toJson(channel_);
    client_->send(
        "unsubscribe", std::move(params), [](const Json&, const std::optional<CentrifugoReplyError>&) {}, -1);
  }
}

void CentrifugoSubscription::detach() {
  ++attempt_;
  inFlight_ = false;
  resubscribeTimer_.cancel();
  refreshTimer_.cancel();
  client_ = nullptr;
}

void CentrifugoSubscription::onClientConnected() {
  if (state_ == CentrifugoSubscriptionState::subscribing) sendSubscribe();
}

void CentrifugoSubscription::onClientConnectionLost(int code, const QString& reason) {
  ++attempt_;
  inFlight_ = false;
  resubscribeTimer_.cancel();
  refreshTimer_.cancel();
  if (state_ == CentrifugoSubscriptionState::subscribed) {
    state_ = CentrifugoSubscriptionState::subscribing;
    subscribing_.add({code, reason});
  }
}

void CentrifugoSubscription::onPublication(Json& pub) {
  if (state_ != CentrifugoSubscriptionState::subscribed) return;
  std::optional<qint64> offset;
  if (auto it = pub.find("offset"); it != pub.end()) offset = jsonInteger(*it);
  // The frame is read once and dropped after this push: its data moves into the publication, uncopied.
  auto data = pub.find("data");
  publication_.add(CentrifugoPublication::of(data != pub.end() ? std::move(*data) : Json(), offset));
}

void CentrifugoSubscription::onServerUnsubscribe(int code, const QString& reason) {
  if (state_ == CentrifugoSubscriptionState::unsubscribed) return;
  if (code >= kFirstResubscribeCode) {
    moveToSubscribing(code, reason);
    sendSubscribe();
  } else {
    giveUp(code, reason);
  }
}

void CentrifugoSubscription::moveToSubscribing(int code, const QString& reason) {
  ++attempt_;
  inFlight_ = false;
  resubscribeTimer_.cancel();
  refreshTimer_.cancel();
  const bool changed = state_ != CentrifugoSubscriptionState::subscribing;
  state_ = CentrifugoSubscriptionState::subscribing;
  if (changed) subscribing_.add({code, reason});
}

void CentrifugoSubscription::sendSubscribe() {
  if (!client_ || !client_->isOpen() || inFlight_ || state_ != CentrifugoSubscriptionState::subscribing)
    return;
  const quint64 attempt = ++attempt_;
  inFlight_ = true;
  if (token_.isEmpty() && config_.getToken) {
    spawn(fetchTokenAndSubscribe(this, lifetime_.token(), attempt), kSubscriptionArea);
  } else {
    sendSubscribeCommand(attempt);
  }
}

QCoro::Task<> CentrifugoSubscription::fetchTokenAndSubscribe(CentrifugoSubscription* self,
                                                             LifetimeToken alive, quint64 attempt) {
  const std::function<QCoro::Task<QString>()> getter = [self] {
    return self->config_.getToken(self->channel_);
  };
  const TokenFetch fetched = co_await fetchCentrifugoToken(getter);
  const QString& token = fetched.token;
  const bool unauthorized = fetched.unauthorized;
  const std::exception_ptr failure = fetched.failure;
  if (!alive || self->attempt_ != attempt || self->state_ != CentrifugoSubscriptionState::subscribing)
    co_return;
  self->inFlight_ = false;
  if (unauthorized) {
    self->giveUp(centrifugo_codes::subscriptionUnauthorized, QStringLiteral("unauthorized"));
    co_return;
  }
  if (failure) {
    debugPrint(kSubscriptionArea + QStringLiteral(" subscription token: ") + describeException(failure));
    self->resubscribeLater();
    co_return;
  }
  self->token_ = token;
  self->inFlight_ = true;
  self->sendSubscribeCommand(attempt);
}

void CentrifugoSubscription::sendSubscribeCommand(quint64 attempt) {
  Json params = Json::object();
  params["channel"] = toJson(channel_);
  if (!token_.isEmpty()) params["token"] = toJson(token_);
  auto alive = lifetime_.token();
  const bool sent = client_ && client_->send(
                                   "subscribe", std::move(params),
                                   [this, alive, attempt](const Json& result,
                                                          const std::optional<CentrifugoReplyError>& error) {
                                     if (alive) onSubscribeReply(attempt, result, error);
                                   },
                                   centrifugo_codes::subscribeTimeout);
  if (!sent) inFlight_ = false;  // waits for the next connection
}

void CentrifugoSubscription::onSubscribeReply(quint64 attempt, const Json& result,
                                              const std::optional<CentrifugoReplyError>& error) {
  if (attempt != attempt_) return;
  inFlight_ = false;
  if (state_ != CentrifugoSubscriptionState::subscribing) return;
  if (error) {
    if (error->code == kSubscriptionTokenExpired) {
      token_.clear();
      sendSubscribe();
    } else if (error->temporary || error->code == kSubscriptionInternalError) {
      resubscribeLater();
    } else {
      giveUp(error->code, error->message);
    }
    return;
  }
  state_ = CentrifugoSubscriptionState::subscribed;
  backoff_.reset();
  const CentrifugoSubscribedEvent event{.wasRecovering = std::exchange(everSubscribed_, true),
                                        .recovered = centrifugoFlag(result, "recovered")};
  subscribed_.add(event);
  if (centrifugoFlag(result, "expires")) scheduleRefresh(centrifugoSeconds(result, "ttl"));
}

void CentrifugoSubscription::resubscribeLater() {
  if (!client_) return;
  resubscribeTimer_ = client_->clock().singleShot(backoff_.next(), [this] { sendSubscribe(); });
}

void CentrifugoSubscription::scheduleRefresh(qint64 ttlSeconds) {
  if (!client_) return;
  const quint64 attempt = attempt_;
  refreshTimer_ = client_->clock().singleShot(
      std::chrono::seconds(std::max<qint64>(ttlSeconds, 0)),
      [this, attempt] { spawn(refreshToken(this, lifetime_.token(), attempt), kSubscriptionArea); });
}

QCoro::Task<> CentrifugoSubscription::refreshToken(CentrifugoSubscription* self, LifetimeToken alive,
                                                   quint64 attempt) {
  auto stillCurrent = [&] {
    return alive && self->attempt_ == attempt && self->state_ == CentrifugoSubscriptionState::subscribed &&
           self->client_ && self->client_->isOpen();
  };
  if (!self->config_.getToken) {
    self->unsubscribe();
    co_return;
  }
  const std::function<QCoro::Task<QString>()> getter = [self] {
    return self->config_.getToken(self->channel_);
  };
  const TokenFetch fetched = co_await fetchCentrifugoToken(getter);
  const QString& token = fetched.token;
  const bool unauthorized = fetched.unauthorized;
  const std::exception_ptr failure = fetched.failure;
  if (!stillCurrent()) co_return;
  if (unauthorized) {
    self->unsubscribe();
    co_return;
  }
  if (failure) {
    debugPrint(kSubscriptionArea + QStringLiteral(" subscription token refresh: ") +
               describeException(failure));
    const auto wait = std::chrono::duration_cast<std::chrono::seconds>(self->backoff_.next());
    self->scheduleRefresh(std::max<qint64>(1, wait.count()));
    co_return;
  }
  self->token_ = token;
  Json params = Json::object();
  params["channel"] = toJson(self->channel_);
  params["token"] = toJson(token);
  self->client_->send(
      "sub_refresh", std::move(params),
      [self, alive, attempt](const Json& result, const std::optional<CentrifugoReplyError>& error) {
        if (!alive || self->attempt_ != attempt || self->state_ != CentrifugoSubscriptionState::subscribed)
          return;
        if (error) {
          if (error->temporary || error->code == kSubscriptionInternalError) {
            const auto wait = std::chrono::duration_cast<std::chrono::seconds>(self->backoff_.next());
            self->scheduleRefresh(std::max<qint64>(1, wait.count()));
          } else {
            self->unsubscribe();
          }
          return;
        }
        self->backoff_.reset();
        if (centrifugoFlag(result, "expires")) self->scheduleRefresh(centrifugoSeconds(result, "ttl"));
      },
      centrifugo_codes::subscribeTimeout);
}

void CentrifugoSubscription::giveUp(int code, const QString& reason) {
  ++attempt_;
  inFlight_ = false;
  resubscribeTimer_.cancel();
  refreshTimer_.cancel();
  if (state_ == CentrifugoSubscriptionState::unsubscribed) return;
  state_ = CentrifugoSubscriptionState::unsubscribed;
  unsubscribed_.add({code, reason});
}

}  // namespace halvoren::foundation
