// The states and events of a realtime client connection and of its channel subscriptions.
//
// A client moves between disconnected, connecting and connected; a subscription between unsubscribed,
// subscribing and subscribed. Every move is announced on the owner's event stream with a code and a reason:
//
//   client->connecting().listen([](const CentrifugoConnectingEvent& e) { log(e.code, e.reason); });
//   subscription->publication().listen([](const CentrifugoPublication& p) { handle(p.json()); });
//
// Codes below 100 are the client's own (the constants here); larger codes come from the server (disconnect
// codes 3000-4999, unsubscribe codes 2000-2999, error codes 100-399). Plain values; copy freely.
#pragma once

#include "foundation/json/json.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::foundation {

enum class CentrifugoClientState { disconnected, connecting, connected };
enum class CentrifugoSubscriptionState { unsubscribed, subscribing, subscribed };

// Codes the client itself gives to state changes.
namespace centrifugo_codes {
// connecting
inline constexpr int connectCalled = 0;
inline constexpr int transportClosed = 1;
inline constexpr int noPing = 2;
inline constexpr int subscribeTimeout = 3;
inline constexpr int connectTimeout = 4;
inline constexpr int tokenExpired = 5;
// disconnected
inline constexpr int disconnectCalled = 0;
inline constexpr int unauthorized = 1;
inline constexpr int badProtocol = 2;
// subscribing
inline constexpr int subscribeCalled = 0;
// unsubscribed
inline constexpr int unsubscribeCalled = 0;
inline constexpr int subscriptionUnauthorized = 1;
}  // namespace centrifugo_codes

struct CentrifugoConnectingEvent {
  int code = 0;
  QString reason;
  bool operator==(const CentrifugoConnectingEvent&) const = default;
};

struct CentrifugoConnectedEvent {
  QString client;  // the connection id the server gave
  bool operator==(const CentrifugoConnectedEvent&) const = default;
};

struct CentrifugoDisconnectedEvent {
  int code = 0;
  QString reason;
  bool operator==(const CentrifugoDisconnectedEvent&) const = default;
};

struct CentrifugoSubscribingEvent {
  int code = 0;
  QString reason;
  bool operator==(const CentrifugoSubscribingEvent&) const = default;
};

struct CentrifugoSubscribedEvent {
  // Subscribed again after having been subscribed (the connection or the server dropped the subscription);
  // `recovered` tells whether the publications missed meanwhile were replayed. This client asks for no
  // replay, so a subscription subscribed again has lost its position.
  bool wasRecovering = false;
  bool recovered = false;
  bool operator==(const CentrifugoSubscribedEvent&) const = default;
};

struct CentrifugoUnsubscribedEvent {
  int code = 0;
  QString reason;
  bool operator==(const CentrifugoUnsubscribedEvent&) const = default;
};

// One publication on a channel. Its JSON value is the one read from the frame it came in, shared by every
// copy and every listener and never changed, so a burst costs one reading per publication however many
// listeners read it. `bytes()` writes the value out as compact UTF-8 text, for the few that want text.
struct CentrifugoPublication {
  std::shared_ptr<const Json> value;  // none reads as JSON null
  std::optional<qint64> offset;

  static CentrifugoPublication of(Json value, std::optional<qint64> offset = std::nullopt) {
    return {std::make_shared<const Json>(std::move(value)), offset};
  }
  const Json& json() const {
    static const Json none;
    return value ? *value : none;
  }
  QByteArray bytes() const { return dumpJson(json()); }

  bool operator==(const CentrifugoPublication& other) const {
    return offset == other.offset && json() == other.json();
  }
};

}  // namespace halvoren::foundation
