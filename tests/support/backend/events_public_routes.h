// EventsPublicRoutes: the public page of a published event in the local backend,
// GET public/workspaces/<slug>/events/<eventSlug>, answered to anybody: the event, its speakers, its
// programme as one flat list (parts name their session, tracks and halls by title and name) and a
// registration block without a form. Unknown workspaces, events and unpublished events are 404.
//
//   if (auto reply = eventsPublicRoutes.publicRoute(request)) return *reply;   // before the token check
//
// Test equipment; UI thread.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/events_store.h"

#include <optional>

namespace halvoren::testing {

class EventsPublicRoutes {
 public:
  explicit EventsPublicRoutes(EventsStore& store) : store_(store), state_(store.state()) {}

  std::optional<BackendReply> publicRoute(const BackendRequest& request);

 private:
  EventsStore& store_;
  BackendState& state_;
};

}  // namespace halvoren::testing
