#include "app/features/contacts/data/contact_rows.h"

#include <QtCore/QDate>

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::ColumnValue;

namespace {

// The calendar day the server sent, whatever its zone, as midnight UTC: a birth date is a date.
qint64 birthDayMs(const foundation::DateTime& birthDate) {
  const QDate day = birthDate.date();
  return foundation::DateTime::utc(day.year(), day.month(), day.day()).millisecondsSinceEpoch();
}

}  // namespace

Contact contactFromEntity(const ContactEntity& row) {
  Contact c;
  c.id = row.serverId.value_or(0);
  c.userId = row.userId;
  c.firstName = row.firstName;
  c.lastName = row.lastName;
  c.middleName = row.middleName;
  c.phone = row.phone;
  c.username = row.username;
  c.avatarUrl = row.avatarUrl;
  c.source = row.source;
  c.title = row.title;
  c.bio = row.bio;
  if (row.birthDateMs) c.birthDate = foundation::DateTime::fromMillisecondsSinceEpoch(*row.birthDateMs, true);
  c.birthday = row.birthday;
  c.isFavorite = row.isFavorite;
  c.isWorkspaceMember = row.isWorkspaceMember;
  c.isGuest = row.isGuest;
  c.workspaceIds = decodeContactWorkspaceIds(row.workspaceIdsCsv);
  return c;
}

Contact contactFromDto(const api::ContactResponse& r) {
  Contact c;
  c.id = r.id.value_or(0);
  c.userId = r.userId;
  c.firstName = r.firstName;
  c.lastName = r.lastName;
  c.middleName = r.middleName;
  c.phone = r.phone;
  c.username = r.username;
  c.avatarUrl = r.avatarUrl;
  c.source = r.source_;
  c.title = r.title;
  c.bio = r.bio;
  c.birthDate = r.birthDate;
  c.birthday = r.birthday;
  c.isFavorite = r.isFavorite;
  c.isWorkspaceMember = r.isWorkspaceMember;
  c.isGuest = r.isGuest;
  c.workspaceIds = r.workspaceIds.value_or(QList<qint64>());
  c.canMessage = r.canMessage;
  return c;
}

bool isSyntheticContact(const api::ContactResponse& r) { return r.synthetic || r.source_ == u"WORKSPACE"; }

QString personalContactKey(qint64 contactId) { return u"p:"_s + QString::number(contactId); }

QString contactLocalKey(const api::ContactResponse& r) {
  if (isSyntheticContact(r)) return u"w:"_s + QString::number(r.userId.value_or(0));
  return personalContactKey(r.id.value_or(0));
}

AppContactsCompanion contactRowOf(const api::ContactResponse& r) {
  const bool synthetic = isSyntheticContact(r);
  AppContactsCompanion::InsertOptions o;
  o.serverId = ColumnValue<qint64>::ofNullable(r.id);
  o.userId = ColumnValue<qint64>::ofNullable(r.userId);
  o.lastName = ColumnValue<QString>::ofNullable(r.lastName);
  o.middleName = ColumnValue<QString>::ofNullable(r.middleName);
  o.phone = ColumnValue<QString>::ofNullable(r.phone);
  o.username = ColumnValue<QString>::ofNullable(r.username);
  o.birthDateMs = ColumnValue<qint64>::ofNullable(
      r.birthDate ? std::optional<qint64>(birthDayMs(*r.birthDate)) : std::nullopt);
  o.birthday = ColumnValue<QString>::ofNullable(r.birthday);
  o.avatarUrl = ColumnValue<QString>::ofNullable(r.avatarUrl);
  o.title = ColumnValue<QString>::ofNullable(r.title);
  o.bio = ColumnValue<QString>::ofNullable(r.bio);
  o.isFavorite = r.isFavorite;
  o.isSynthetic = synthetic;
  // The wire reads an absent flag as false, so a co-member counts as a member unless marked a guest.
  o.isWorkspaceMember = r.isWorkspaceMember || (synthetic && !r.isGuest);
  o.isGuest = r.isGuest;
  o.workspaceIdsCsv = encodeContactWorkspaceIds(r.workspaceIds.value_or(QList<qint64>()));
  o.createdAtMs = r.createdAt.millisecondsSinceEpoch();
  o.updatedAtMs = r.updatedAt.millisecondsSinceEpoch();
  return AppContactsCompanion::insert(contactLocalKey(r), r.firstName, r.source_, o);
}

}  // namespace halvoren
