// BackendState: what every route family of the local test backend shares: the clock, the realtime server,
// the people and workspaces of the seed, and the reply envelope.
//
// Route families (chat routes, message routes, ...) hold a reference to the one state that TestBackend owns
// and answer through it:
//
//   if (!state.userById(id)) return state.fail(404, u"USER.NOT_FOUND"_s, u"User not found"_s);
//   state.publish(u"user:102"_s, Json{{"event", "chat.created"}, {"chatId", 7}});
//   return state.page(items, nextCursor, hasMore);
//
// Test equipment. UI thread only; it lives as long as the TestBackend that owns it.
#pragma once

#include "foundation/json/json.h"
#include "foundation/time/date_time.h"
#include "tests/support/backend_http_server.h"
#include "tests/support/realtime_test_server.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren::testing {

struct BackendUser {
  qint64 id = 0;
  QString phone;
  QString username;
  QString firstName;
  QString lastName;
  QString bio;
  std::optional<foundation::DateTime> birthDate;
  QString avatarUrl;
};

struct BackendWorkspace {
  qint64 id = 0;
  QString name;
  QString slug;
  int memberCount = 0;
  QString avatarUrl;  // the church's logo, an avatar key; empty for none
};

struct BackendMembership {
  qint64 userId = 0;
  qint64 workspaceId = 0;
  QString status;  // a MembershipStatus wire text
  QString role;
};

// JSON values as the wire has them: texts as UTF-8 strings, instants as ISO 8601 texts.
inline foundation::Json wireText(const QString& value) { return value.toStdString(); }
// An absent text is JSON null.
inline foundation::Json wireText(const std::optional<QString>& value) {
  return value ? wireText(*value) : foundation::Json(nullptr);
}
inline foundation::Json wireTime(const foundation::DateTime& instant) {
  return instant.toIso8601String().toStdString();
}

class BackendState {
 public:
  BackendState(foundation::Clock& clock, RealtimeTestServer& realtime) : clock(clock), realtime(realtime) {}

  foundation::Clock& clock;
  RealtimeTestServer& realtime;
  QList<BackendUser> users;
  QList<BackendWorkspace> workspaces;
  QList<BackendMembership> memberships;
  // http://127.0.0.1:<port> once the REST server listens; media addresses start with it.
  QString baseUrl;

  // When `userId`'s last realtime connection ended, as `viewer` may know it (the presence routes answer);
  // none while they are online, when never seen or hidden from the viewer.
  std::function<std::optional<foundation::DateTime>(qint64 userId, qint64 viewer)> lastSeenAt;

  // A fresh number for request ids, token ids and the like.
  qint64 nextSerial() { return ++serial_; }

  const BackendUser* userById(qint64 id) const;
  const BackendUser* userByPhone(const QString& phone) const;
  const BackendMembership* membership(qint64 userId, qint64 workspaceId) const;
  // The members of a workspace who may join a group or ministry: everyone outside `excluded` whose name or
  // username holds `query` (case aside), by name, at most `limit`, as candidate rows.
  foundation::Json memberCandidates(qint64 workspaceId, const QList<qint64>& excluded, const QString& query,
                                    qint64 limit) const;

  // The common envelope: {success, data, error, meta{requestId}} and, for pages, pagination{cursor, hasMore}.
  BackendReply ok(const foundation::Json& data);
  BackendReply page(const foundation::Json& items, const std::optional<QString>& cursor, bool hasMore);
  // A page of a list counted by page numbers: pagination{page, size, totalElements, totalPages}.
  BackendReply numberedPage(const foundation::Json& items, qint64 page, qint64 size, qint64 total);
  BackendReply fail(int status, const QString& code, const QString& message);
  // A reply that is no envelope: media bytes and the like.
  static BackendReply raw(const QByteArray& contentType, const QByteArray& body);

  // Sends a publication on a realtime channel to whoever is subscribed.
  void publish(const QString& channel, const foundation::Json& data) { realtime.publish(channel, data); }

 private:
  BackendReply envelope(int status, foundation::Json body);

  qint64 serial_ = 0;
};

}  // namespace halvoren::testing
