#include "tests/support/backend/avatar_picture_routes.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace halvoren::testing {

using namespace Qt::StringLiterals;

namespace {

BackendReply pictureReply(const QByteArray& png) {
  BackendReply reply = BackendState::raw("image/png", png);
  reply.headers.append({QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("max-age=86400")});
  return reply;
}

}  // namespace

QString AvatarPictureRoutes::proxyIdOf(const QString& key) {
  QString rest = key.startsWith(u'/') ? key.mid(1) : key;
  if (rest.startsWith(u"avatars/"_s)) rest = rest.mid(8);
  const QStringList parts = rest.split(u'/');
  if (parts.size() == 2 && !parts[0].isEmpty() && !parts[1].isEmpty())
    return u"user:"_s + parts[0] + u':' + parts[1];
  if (parts.size() == 3 && (parts[0] == u"ws"_s || parts[0] == u"chat"_s || parts[0] == u"person"_s) &&
      !parts[1].isEmpty() && !parts[2].isEmpty())
    return parts.join(u':');
  return {};
}

void AvatarPictureRoutes::addKey(const QString& key) {
  if (const QString id = proxyIdOf(key); !id.isEmpty()) keys_.insert(id, key);
}

std::optional<BackendReply> AvatarPictureRoutes::route(const BackendCall& call) {
  const auto a = call.match("GET", "media/avatar/*/*");
  if (!a) return std::nullopt;
  // "user:<user>:upload-<id>.png": a photo a user set.
  const QStringList parts = a->text(0).split(u':');
  if (parts.size() == 3 && parts[0] == u"user"_s && parts[2].startsWith(u"upload-"_s) &&
      parts[2].endsWith(u".png"_s)) {
    bool isNumber = false;
    const qint64 uploadId = parts[2].mid(7).chopped(4).toLongLong(&isNumber);
    if (isNumber) return uploaded(u"avatars/"_s + parts[1] + u'/' + parts[2], uploadId, a->text(1));
  }
  return drawn(a->text(0), a->text(1));
}

BackendReply AvatarPictureRoutes::uploaded(const QString& key, qint64 uploadId, const QString& size) {
  // Only a photo that a profile names: other uploads are chat media, served to their chats' members only.
  const bool named = std::any_of(state_.users.cbegin(), state_.users.cend(),
                                 [&](const BackendUser& user) { return user.avatarUrl == key; });
  const auto media = store_.media.constFind(uploadId);
  if (!named || media == store_.media.cend())
    return state_.fail(404, u"MEDIA.NOT_FOUND"_s, u"No such picture"_s);
  const QByteArray png = DemoPictures::scaledPng(media->bytes, size);
  if (png.isEmpty()) return state_.fail(404, u"MEDIA.NOT_FOUND"_s, u"No picture of that size"_s);
  return pictureReply(png);
}

BackendReply AvatarPictureRoutes::drawn(const QString& proxyId, const QString& size) {
  QString key = keys_.value(proxyId);
  if (key.isEmpty()) {
    for (const BackendUser& user : state_.users) {
      if (!user.avatarUrl.isEmpty() && proxyIdOf(user.avatarUrl) == proxyId) key = user.avatarUrl;
    }
  }
  if (key.isEmpty()) return state_.fail(404, u"MEDIA.NOT_FOUND"_s, u"No such picture"_s);
  const QByteArray png = pictures_.png(key, size);
  if (png.isEmpty()) return state_.fail(404, u"MEDIA.NOT_FOUND"_s, u"No picture of that size"_s);
  return pictureReply(png);
}

}  // namespace halvoren::testing
