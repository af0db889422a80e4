#include "app/features/chat/presentation/message_menus/message_people_rows.h"

#include "app/l10n/skeleton_date_format.h"

#include <QtCore/QHash>

namespace halvoren {

QList<PeopleRow> reactorRows(const QList<MessageReactors>& groups) {
  QList<PeopleRow> rows;
  for (const MessageReactors& group : groups) {
    if (group.count < 1) continue;
    rows.append({PeopleRow::Kind::header, group.emoji, group.count});
    for (const ChatUserPreview& user : group.users) {
      PeopleRow person;
      person.title = chatPersonDisplayName(user.firstName, user.lastName, user.username);
      person.userId = user.id;
      person.avatarUrl = user.avatarUrl;
      rows.append(person);
    }
    const qint64 hidden = group.count - qint64(group.users.size());
    if (hidden >= 1) rows.append({PeopleRow::Kind::hiddenTail, QString(), hidden});
  }
  return rows;
}

QList<PeopleRow> voterRows(const PollContent& poll, const QList<PollOptionVoters>& groups) {
  QHash<qint64, const PollOptionVoters*> byOption;
  for (const PollOptionVoters& group : groups) byOption.insert(group.optionId, &group);
  QList<PeopleRow> rows;
  for (const PollOption& option : poll.options) {
    const PollOptionVoters* group = byOption.value(option.optionId, nullptr);
    if (!group || group->voters.isEmpty()) continue;
    rows.append({PeopleRow::Kind::header, option.text, qint64(group->voters.size())});
    for (const PollVoterInfo& voter : group->voters) {
      PeopleRow person;
      person.title = voter.displayName;
      person.userId = voter.userId;
      person.avatarUrl = voter.avatarUrl;
      rows.append(person);
    }
  }
  return rows;
}

QList<PeopleRow> readerRows(const QList<MessageReaderInfo>& readers, bool hasMore) {
  QList<PeopleRow> rows;
  for (const MessageReaderInfo& reader : readers) {
    PeopleRow person;
    person.title = reader.displayName();
    person.userId = reader.userId;
    person.avatarUrl = reader.avatarUrl;
    person.readAt = reader.readAt;
    rows.append(person);
  }
  if (hasMore) rows.append({PeopleRow::Kind::loading});
  return rows;
}

QString readTimeLabel(const foundation::DateTime& readAt, const foundation::DateTime& now,
                      const QString& localeName) {
  const QDateTime at = readAt.toLocal().toQDateTime();
  const QDateTime today = now.toLocal().toQDateTime();
  const SkeletonDateFormat time(QStringLiteral("Hm"), localeName);
  if (at.date() == today.date()) return time.format(at);
  return SkeletonDateFormat(QStringLiteral("MMMd"), localeName).format(at) + QLatin1Char(' ') +
         time.format(at);
}

}  // namespace halvoren
