// EventsPictureRoutes: the pictures of the local backend's events, drawn by the backend (it has no files):
// each event's logo and banner, its speakers' photos and the photos of its halls, under their media keys
// "events/<event>/0/<name>". Members of the event's workspace fetch them at
// media/event/<event>:0:<name>/<size>; the public event page's copies, which anybody may fetch, are at
// public/media/event/<event>:0:<name>/<size> for a published event.
//
//   if (auto reply = eventsPictureRoutes.publicRoute(request)) return *reply;   // before the token check
//   if (auto reply = eventsPictureRoutes.route(call)) return *reply;            // before the materials
//
// Sizes are "original" and any thumbnail the client asks for (DemoPictures); any other size is 404
// MEDIA.NOT_FOUND, like a key that names no picture of the event. A key that is no picture falls through (to
// the materials). Test equipment; UI thread only; the store outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/demo_pictures.h"
#include "tests/support/backend/events_store.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren::testing {

class EventsPictureRoutes {
 public:
  explicit EventsPictureRoutes(EventsStore& store) : store_(store), state_(store.state()) {}

  std::optional<BackendReply> publicRoute(const BackendRequest& request);
  std::optional<BackendReply> route(const BackendCall& call);

  // Whether `key` is the event's logo, banner, a speaker's photo or a hall's photo.
  static bool isPictureOf(const BackendEvent& event, const QString& key);
  // The public address of one of the event's pictures, as the public event page names it.
  static QString publicUrl(const QString& key);

 private:
  // The picture drawn for `key` of `event`: a member speaker's face, else the key's own.
  QString drawnKeyOf(const BackendEvent& event, const QString& key) const;
  BackendReply answer(const BackendEvent& event, const QString& key, const QString& size);

  EventsStore& store_;
  BackendState& state_;
  DemoPictures pictures_;
};

}  // namespace halvoren::testing
