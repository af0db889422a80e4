// The flat rows of the reactors, readers and voters sheets, built from what the server gave before anything
// is drawn, and the read time of a reader.
//
//   QList<PeopleRow> rows = reactorRows(groups);          // header, people, "and 2 more" per emoji
//   rows = voterRows(poll, voters);                       // header and people per option, poll order
//   rows = readerRows(readers, hasMore);                  // people, then a loading row while more exist
//   QString at = readTimeLabel(readAt, now, u"ru"_s);     // "14:05" today, else "5 мар. 14:05"
//
// Pure; UI thread for readTimeLabel (its formatters).
#pragma once

#include "app/features/chat/domain/chat_message_people.h"
#include "app/features/chat/domain/message_content.h"

#include "foundation/time/date_time.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct PeopleRow {
  enum class Kind { header, person, hiddenTail, loading };
  Kind kind = Kind::person;
  QString title;     // header: the emoji or option text; person: the display name
  qint64 count = 0;  // header: the count shown; hidden tail: the people not listed
  qint64 userId = 0;
  std::optional<QString> avatarUrl;
  std::optional<foundation::DateTime> readAt;
  bool operator==(const PeopleRow&) const = default;
};

QList<PeopleRow> reactorRows(const QList<MessageReactors>& groups);
QList<PeopleRow> voterRows(const PollContent& poll, const QList<PollOptionVoters>& groups);
QList<PeopleRow> readerRows(const QList<MessageReaderInfo>& readers, bool hasMore);

// "Hm" when `readAt` falls on today's local date, else "MMMd" and "Hm" joined by a blank.
QString readTimeLabel(const foundation::DateTime& readAt, const foundation::DateTime& now,
                      const QString& localeName);

}  // namespace halvoren
