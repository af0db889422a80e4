// AnnouncementRoutes: announcements every user must acknowledge, on the local test backend: each user's
// pending list (oldest first) and the acknowledgement of one. publish() adds one for every user and tells the
// clients on the "platform-events" channel.
//
//   AnnouncementRoutes announcements(core);
//   announcements.publish(u"Service times"_s, u"From May we meet at 10:00."_s);
//   if (auto reply = announcements.route(call)) return *reply;
//
// Acknowledging one that is not pending for the caller (already acknowledged, unknown) answers as a success
// and changes nothing. Test equipment; UI thread only; the state outlives it.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace halvoren::testing {

class AnnouncementRoutes {
 public:
  explicit AnnouncementRoutes(BackendState& state) : state_(state) {}

  void load(const foundation::Json& seed);
  // Returns the new announcement's id.
  qint64 publish(const QString& title, const QString& body);
  // Forgets every announcement (published ones are not told to the clients again).
  void clear() { announcements_.clear(); }

  std::optional<BackendReply> route(const BackendCall& call);

 private:
  struct Announcement {
    qint64 id = 0;
    QString kind;
    std::optional<QString> title;
    QString body;
    foundation::DateTime createdAt;
    QList<qint64> audience;  // empty: everyone
  };

  BackendState& state_;
  QList<Announcement> announcements_;
  QSet<QString> acknowledged_;  // "user/announcement"
};

}  // namespace halvoren::testing
