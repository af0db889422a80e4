// EventsPictureRoutes: the pictures of the local backend's events, drawn by the backend (it has no files):
// each event's logo and banner, its speakers' photos and the photos of its halls, under their media keys
// "events/<event>/0/<name>". Members of the event's workspace fetch them at
// media/event/<event>:0:<name>/<size>; the public event page's copies, which anybody may fetch, are at
// public/media/event/<event>:0:<name>/<size> for a published event.
//
//   if (auto reply = eventsPictureRoutes.publicRoute(request)) return *reply;   // before the token check
//   if (auto reply = eventsPictureRoutes.route(call)) return *reply;            // before the materials
//
// Sizes are "original" and the thumbnails the client asks for ("thumb-96", "thumb-240", "thumb-720": the
// longer side of the picture at most that many pixels); any other size is 404 MEDIA.NOT_FOUND, like a key
// that names no picture of the event. A key that is no picture falls through (to the materials). Each
// picture is drawn once per size and kept. Test equipment; UI thread only; the store outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/events_store.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QSize>
#include <QtCore/QString>

#include <optional>

namespace halvoren::testing {

class EventsPictureRoutes {
 public:
  explicit EventsPictureRoutes(EventsStore& store) : store_(store), state_(store.state()) {}

  std::optional<BackendReply> publicRoute(const BackendRequest& request);
  std::optional<BackendReply> route(const BackendCall& call);

  // The pixel size a picture is served at for `size` ("original", "thumb-N"); none for a size not served.
  static std::optional<QSize> servedSize(QSize original, const QString& size);
  // Whether `key` is the event's logo, banner, a speaker's photo or a hall's photo.
  static bool isPictureOf(const BackendEvent& event, const QString& key);
  // The public address of one of the event's pictures, as the public event page names it.
  static QString publicUrl(const QString& key);

 private:
  BackendReply answer(const QString& key, const QString& size);

  EventsStore& store_;
  BackendState& state_;
  QHash<QString, QByteArray> drawn_;  // "<key>/<size>" → PNG
};

}  // namespace halvoren::testing
