// CentrifugoSubscription: one channel of a CentrifugoClient; made by client.newSubscription(channel, config).
//
// subscribe() marks it wanted: it is subscribed now when the client is connected, else as soon as it
// connects, and again after every reconnect. A subscribe refused with a temporary error is retried after a
// jittered back-off (minResubscribeDelay..maxResubscribeDelay); an expired token is fetched again through the
// getter; a token getter that throws CentrifugoUnauthorizedError, or a permanent refusal, gives it up
// (unsubscribed). Publications arrive only while subscribed.
//
//   auto sub = client->newSubscription(u"user:7"_s, config);
//   Subscription s = sub->publication().listen([](const CentrifugoPublication& p) { decode(p.json()); });
//   sub->subscribe();
//   …
//   client->removeSubscription(sub);   // unsubscribes and forgets the channel
//
// UI thread only. Held by shared_ptr; the client keeps registered subscriptions alive; a subscription that
// outlives its client (or was removed) stays unsubscribed.
#pragma once

#include "foundation/async/lifetime.h"
#include "foundation/json/json.h"
#include "foundation/reactive/stream.h"
#include "foundation/realtime/centrifugo_client_config.h"
#include "foundation/realtime/centrifugo_events.h"
#include "foundation/realtime/reconnect_backoff.h"

#include <QtCore/QString>

namespace halvoren::foundation {

class CentrifugoClient;
struct CentrifugoReplyError;

class CentrifugoSubscription {
 public:
  CentrifugoSubscription(CentrifugoClient* client, QString channel, CentrifugoSubscriptionConfig config);
  ~CentrifugoSubscription();
  CentrifugoSubscription(const CentrifugoSubscription&) = delete;
  CentrifugoSubscription& operator=(const CentrifugoSubscription&) = delete;

  const QString& channel() const { return channel_; }
  CentrifugoSubscriptionState state() const { return state_; }

  void subscribe();
  void unsubscribe();

  Stream<CentrifugoSubscribingEvent> subscribing() const { return subscribing_.stream(); }
  Stream<CentrifugoSubscribedEvent> subscribed() const { return subscribed_.stream(); }
  Stream<CentrifugoUnsubscribedEvent> unsubscribed() const { return unsubscribed_.stream(); }
  Stream<CentrifugoPublication> publication() const { return publication_.stream(); }

 private:
  friend class CentrifugoClient;

  // Called by the client.
  void onClientConnected();
  void onClientConnectionLost(int code, const QString& reason);
  void onPublication(Json& pub);
  void onServerUnsubscribe(int code, const QString& reason);
  void detach();

  void sendSubscribe();
  static QCoro::Task<> fetchTokenAndSubscribe(CentrifugoSubscription* self, LifetimeToken alive,
                                              quint64 attempt);
  void sendSubscribeCommand(quint64 attempt);
  void onSubscribeReply(quint64 attempt, const Json& result,
                        const std::optional<CentrifugoReplyError>& error);
  void resubscribeLater();
  void scheduleRefresh(qint64 ttlSeconds);
  static QCoro::Task<> refreshToken(CentrifugoSubscription* self, LifetimeToken alive, quint64 attempt);
  void giveUp(int code, const QString& reason);
  void moveToSubscribing(int code, const QString& reason);

  CentrifugoClient* client_;
  QString channel_;
  CentrifugoSubscriptionConfig config_;
  QString token_;
  CentrifugoSubscriptionState state_ = CentrifugoSubscriptionState::unsubscribed;
  ReconnectBackoff backoff_;
  // Grows with every subscribe attempt; late replies and tokens of an older attempt are dropped.
  quint64 attempt_ = 0;
  bool inFlight_ = false;
  bool everSubscribed_ = false;
  Timer resubscribeTimer_;
  Timer refreshTimer_;
  StreamController<CentrifugoSubscribingEvent> subscribing_;
  StreamController<CentrifugoSubscribedEvent> subscribed_;
  StreamController<CentrifugoUnsubscribedEvent> unsubscribed_;
  StreamController<CentrifugoPublication> publication_;
  Lifetime lifetime_;
};

}  // namespace halvoren::foundation
