#include "tests/support/backend/announcement_routes.h"

#include "foundation/async/clock.h"

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::Json;

namespace {

QString ackKey(qint64 userId, qint64 announcementId) { return u"%1/%2"_s.arg(userId).arg(announcementId); }

}  // namespace

void AnnouncementRoutes::load(const Json& seed) {
  for (const Json& a : seed.value("announcements", Json::array())) {
    announcements_.append(Announcement{state_.nextSerial(), jsonText(a, "kind").value_or(u"NOTICE"_s),
                                       jsonText(a, "title"), jsonText(a, "body").value_or(QString()),
                                       state_.clock.now(),
                                       jsonIntList(a, "audience").value_or(QList<qint64>())});
  }
}

qint64 AnnouncementRoutes::publish(const QString& title, const QString& body) {
  const qint64 id = state_.nextSerial();
  announcements_.append(Announcement{id,
                                     u"NOTICE"_s,
                                     title.isEmpty() ? std::nullopt : std::optional<QString>(title),
                                     body,
                                     state_.clock.now(),
                                     {}});
  state_.publish(u"platform-events"_s, Json{{"event", "announcement.published"}, {"announcementId", id}});
  return id;
}

std::optional<BackendReply> AnnouncementRoutes::route(const BackendCall& call) {
  if (call.match("GET", "announcements/pending")) {
    Json list = Json::array();
    for (const Announcement& a : announcements_) {
      if (!a.audience.isEmpty() && !a.audience.contains(call.userId())) continue;
      if (acknowledged_.contains(ackKey(call.userId(), a.id))) continue;
      Json item{{"id", a.id},
                {"kind", wireText(a.kind)},
                {"body", wireText(a.body)},
                {"createdAt", wireTime(a.createdAt)}};
      if (a.title) item["title"] = wireText(*a.title);
      list.push_back(item);
    }
    return state_.ok(list);
  }
  if (auto a = call.match("POST", "announcements/#/ack")) {
    acknowledged_.insert(ackKey(call.userId(), a->id(0)));
    return state_.ok(nullptr);
  }
  return std::nullopt;
}

}  // namespace halvoren::testing
