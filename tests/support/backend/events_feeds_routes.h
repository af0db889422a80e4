// EventsFeedsRoutes: the calendar feeds of an event in the local backend: POST events/<id>/feeds issues a new
// feed of scope MY or ALL to a member of the event's workspace, with a feed address that carries a query
// ("?user=…&scope=…") and its webcal form. Every request issues a feed of its own.
//
//   if (auto reply = eventsFeedsRoutes.route(call)) return *reply;
//
// Test equipment; UI thread.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/events_store.h"

#include <optional>

namespace halvoren::testing {

class EventsFeedsRoutes {
 public:
  explicit EventsFeedsRoutes(EventsStore& store) : store_(store), state_(store.state()) {}

  std::optional<BackendReply> route(const BackendCall& call);

  // The scopes issued so far, in order ("MY", "ALL").
  QStringList issuedScopes;

 private:
  EventsStore& store_;
  BackendState& state_;
  qint64 nextFeedId_ = 1;
};

}  // namespace halvoren::testing
