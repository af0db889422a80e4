// AvatarPictureRoutes: the avatars of the local backend: the drawn faces of the demo people and the drawn
// logos of its churches, groups and ministries (DemoPictures), and the photos users set for themselves.
// Any signed-in user fetches them at media/avatar/<id>/<size>, where <id> is the avatar's proxied key
// ("user:<user>:<file>" for "avatars/<user>/<file>", "ws:<workspace>:<file>" for "ws/<workspace>/<file>",
// likewise "chat:" and "person:"); a photo a user set is "avatars/<user>/upload-<upload id>.png".
//
//   avatars.addKey(u"ws/1/logo.png"_s);                     // a drawn avatar the seed hands out
//   if (auto reply = avatars.route(call)) return *reply;
//
// Sizes are DemoPictures' ("original", "thumb-N"); an uploaded photo is scaled to the size asked. Only what
// some profile or seeded record names is served; anything else, and any other size, is 404 MEDIA.NOT_FOUND.
// Test equipment; UI thread only; the store outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/chat_store.h"
#include "tests/support/backend/demo_pictures.h"

#include <QtCore/QSet>

namespace halvoren::testing {

class AvatarPictureRoutes {
 public:
  explicit AvatarPictureRoutes(ChatStore& store) : store_(store), state_(store.state()) {}

  // Serves the drawn picture of `key` (an avatar key as records name it).
  void addKey(const QString& key);
  std::optional<BackendReply> route(const BackendCall& call);

  // The proxied id of an avatar key ("avatars/7/face.png" → "user:7:face.png"); empty for none.
  static QString proxyIdOf(const QString& key);

 private:
  BackendReply uploaded(const QString& key, qint64 uploadId, const QString& size);
  BackendReply drawn(const QString& proxyId, const QString& size);

  ChatStore& store_;
  BackendState& state_;
  DemoPictures pictures_;
  QHash<QString, QString> keys_;  // proxied id → key
};

}  // namespace halvoren::testing
