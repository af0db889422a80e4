#include "tests/support/backend/events_picture_routes.h"

#include <QtCore/QStringList>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

// "<event>:0:<name>" → the event id and the media key; none for anything else.
std::optional<std::pair<qint64, QString>> pictureKeyOf(const QString& proxyId) {
  const QStringList parts = proxyId.split(u':');
  bool isNumber = false;
  const qint64 eventId = parts.value(0).toLongLong(&isNumber);
  if (parts.size() != 3 || !isNumber || parts[1] != u"0"_s || parts[2].isEmpty()) return std::nullopt;
  return std::pair{eventId, u"events/%1/0/%2"_s.arg(eventId).arg(parts[2])};
}

bool listsKey(const Json& list, const char* field, const std::string& key) {
  for (const Json& item : list) {
    const auto it = item.find(field);
    if (it == item.end()) continue;
    if (it->is_string() && it->get<std::string>() == key) return true;
    if (it->is_array()) {
      for (const Json& k : *it)
        if (k.is_string() && k.get<std::string>() == key) return true;
    }
  }
  return false;
}

}  // namespace

bool EventsPictureRoutes::isPictureOf(const BackendEvent& event, const QString& key) {
  if (event.logoKey == key || event.bannerKey == key) return true;
  const std::string k = key.toStdString();
  return listsKey(event.speakers, "photoKey", k) || listsKey(event.locations, "mediaKeys", k);
}

QString EventsPictureRoutes::publicUrl(const QString& key) {
  const QStringList parts = key.split(u'/');
  return u"/api/v1/public/media/event/"_s + parts.mid(1).join(u':') + u"/original"_s;
}

QString EventsPictureRoutes::drawnKeyOf(const BackendEvent& event, const QString& key) const {
  // A speaker who is a member is shown with the member's own face, as the chats and contacts show it.
  for (const Json& speaker : event.speakers) {
    if (jsonText(speaker, "photoKey") != key) continue;
    const std::optional<qint64> person = jsonInt(speaker, "personId");
    const BackendUser* user = person ? state_.userById(*person) : nullptr;
    if (!user) break;
    // A photo the member uploaded is a chat medium, not drawn here: the programme keeps the drawn face.
    return user->avatarUrl.isEmpty() || user->avatarUrl.contains(u"/upload-"_s)
               ? DemoPictures::faceKeyOf(user->id)
               : user->avatarUrl;
  }
  return key;
}

BackendReply EventsPictureRoutes::answer(const BackendEvent& event, const QString& key, const QString& size) {
  const QByteArray png = pictures_.png(drawnKeyOf(event, key), size);
  if (png.isEmpty()) return state_.fail(404, u"MEDIA.NOT_FOUND"_s, u"No picture of that size"_s);
  BackendReply reply = BackendState::raw("image/png", png);
  reply.headers.append({QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("max-age=86400")});
  return reply;
}

std::optional<BackendReply> EventsPictureRoutes::publicRoute(const BackendRequest& request) {
  const BackendCall call(request, 0, 0);
  const auto a = call.match("GET", "public/media/event/*/*");
  if (!a) return std::nullopt;
  const auto picture = pictureKeyOf(a->text(0));
  const auto found = picture ? store_.events.find(picture->first) : store_.events.end();
  if (found == store_.events.end() || found->second.status != u"PUBLISHED"_s ||
      !isPictureOf(found->second, picture->second))
    return state_.fail(404, u"MEDIA.NOT_FOUND"_s, u"No such picture"_s);
  return answer(found->second, picture->second, a->text(1));
}

std::optional<BackendReply> EventsPictureRoutes::route(const BackendCall& call) {
  const auto a = call.match("GET", "media/event/*/*");
  if (!a) return std::nullopt;
  const auto picture = pictureKeyOf(a->text(0));
  if (!picture) return std::nullopt;
  const auto found = store_.events.find(picture->first);
  if (found == store_.events.end() || !isPictureOf(found->second, picture->second)) return std::nullopt;
  // File requests carry the member's token but no workspace: the member must belong to the event's.
  if (!state_.membership(call.userId(), found->second.workspaceId))
    return state_.fail(403, u"MEDIA.ACCESS_DENIED"_s, u"Not allowed to see this file"_s);
  return answer(found->second, picture->second, a->text(1));
}

}  // namespace halvoren::testing
