// EventsMaterialsRoutes: the files behind the events' media keys in the local backend: a session's
// material "events/<event>/<session>/<name>" is served at media/event/<event>:<session>:<name>/original (and
// any thumb-N) to a member of the event's workspace; the slides of the demo sessions are a small PDF.
//
//   if (auto reply = eventsMaterialsRoutes.route(call)) return *reply;
//
// Test equipment; UI thread.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/events_store.h"

#include <QtCore/QByteArray>

#include <optional>

namespace halvoren::testing {

// A one-page PDF with the text `title`, readable by any PDF viewer.
QByteArray eventsMaterialPdf(const QString& title);

class EventsMaterialsRoutes {
 public:
  explicit EventsMaterialsRoutes(EventsStore& store) : store_(store), state_(store.state()) {}

  std::optional<BackendReply> route(const BackendCall& call);

 private:
  EventsStore& store_;
  BackendState& state_;
};

}  // namespace halvoren::testing
