// EventsPublicRoutes: the public page of a published event in the local backend,
// GET public/workspaces/<slug>/events/<eventSlug>, answered to anybody: the event, its speakers, its
// programme as one flat list (parts name their session, tracks and halls by title and name), the public
// addresses of its logo, banner and speakers' photos (events_picture_routes.h), and the registration block
// of its registration form with the caller's own submission (FormsRoutes::eventRegistration). Unknown
// workspaces, events and unpublished events are 404.
//
//   if (auto reply = eventsPublicRoutes.publicRoute(request, callerId)) return *reply;   // 0: signed out
//
// Test equipment; UI thread.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/events_store.h"
#include "tests/support/backend/forms_routes.h"

#include <optional>

namespace halvoren::testing {

class EventsPublicRoutes {
 public:
  EventsPublicRoutes(EventsStore& store, const FormsRoutes& forms)
      : store_(store), forms_(forms), state_(store.state()) {}

  std::optional<BackendReply> publicRoute(const BackendRequest& request, qint64 callerUserId);

 private:
  EventsStore& store_;
  const FormsRoutes& forms_;
  BackendState& state_;
};

}  // namespace halvoren::testing
