#include "app/core/people/contact.h"

#include "app/core/utils/initials.h"
#include "app/core/utils/search_tokens.h"

#include <QtCore/QHash>

#include <algorithm>
#include <cstdlib>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString joinedName(const QList<const std::optional<QString>*>& parts, const QString& first,
                   const std::optional<QString>& phone) {
  QStringList kept;
  const QString head = first.trimmed();
  if (!head.isEmpty()) kept.append(head);
  for (const std::optional<QString>* part : parts) {
    const QString piece = part->value_or(QString()).trimmed();
    if (!piece.isEmpty()) kept.append(piece);
  }
  const QString name = kept.join(u' ').trimmed();
  if (!name.isEmpty()) return name;
  const QString dial = phone.value_or(QString()).trimmed();
  return dial.isEmpty() ? u"?"_s : dial;
}

}  // namespace

QString Contact::shownName() const {
  const QString given = displayName.trimmed();
  if (!given.isEmpty()) return given;
  return joinedName({&middleName, &lastName}, firstName, phone);
}

QString Contact::shortName() const { return joinedName({&lastName}, firstName, phone); }

QString Contact::initials() const { return halvorenInitials(shortName()); }

qint64 Contact::accent() const {
  if (serverId()) return std::llabs(*serverId());
  if (userId) return std::llabs(*userId);
  return qint64(qHash(shownName(), 0) & 0x7fffffffffffffffULL);
}

QString Contact::heroTag() const {
  if (userId) return u"contact-avatar-"_s + QString::number(*userId);
  if (serverId()) return u"contact-avatar-"_s + QString::number(*serverId());
  return u"contact-avatar-"_s + shownName();
}

bool Contact::isChurchMember() const {
  if (isGuest) return false;
  if (isWorkspaceMember) return true;
  return source == u"WORKSPACE";
}

Contact Contact::withUserId(qint64 newUserId) const {
  if (userId) return *this;
  Contact copy = *this;
  copy.userId = newUserId;
  return copy;
}

Contact Contact::withCanMessage(std::optional<bool> flag) const {
  if (!flag) return *this;
  Contact copy = *this;
  copy.canMessage = flag;
  return copy;
}

QString encodeContactWorkspaceIds(const QList<qint64>& ids) {
  QStringList parts;
  parts.reserve(ids.size());
  for (qint64 id : ids) parts.append(QString::number(id));
  return parts.join(u',');
}

QList<qint64> decodeContactWorkspaceIds(const std::optional<QString>& text) {
  QList<qint64> ids;
  if (!text || text->isEmpty()) return ids;
  for (const QString& piece : text->split(u',')) {
    bool ok = false;
    const qint64 id = piece.toLongLong(&ok);
    if (ok) ids.append(id);
  }
  return ids;
}

bool contactInScope(const Contact& contact, qint64 workspaceId) {
  return contact.workspaceIds.isEmpty() || contact.workspaceIds.contains(workspaceId);
}

QList<Contact> filterContactsByScope(const QList<Contact>& contacts, std::optional<qint64> workspaceId) {
  if (!workspaceId) return contacts;
  QList<Contact> kept;
  for (const Contact& contact : contacts) {
    if (contactInScope(contact, *workspaceId)) kept.append(contact);
  }
  return kept;
}

namespace {

QString searchTextOf(const Contact& contact) {
  return searchFold(QStringList{contact.shownName(), contact.title.value_or(QString()),
                                contact.phone.value_or(QString()), contact.username.value_or(QString())}
                        .join(u' '));
}

}  // namespace

QList<Contact> filterContacts(const QList<Contact>& contacts, const QString& query) {
  const QStringList tokens = searchQueryTokens(query);
  if (tokens.isEmpty()) return contacts;
  QList<Contact> kept;
  for (const Contact& contact : contacts) {
    if (containsAllSearchTokens(searchTextOf(contact), tokens)) kept.append(contact);
  }
  return kept;
}

QStringList contactSearchTexts(const QList<Contact>& contacts) {
  QStringList texts;
  texts.reserve(contacts.size());
  for (const Contact& contact : contacts) texts.append(searchTextOf(contact));
  return texts;
}

QList<Contact> filterContacts(const QList<Contact>& contacts, const QStringList& searchTexts,
                              const QString& query) {
  if (searchTexts.size() != contacts.size()) return filterContacts(contacts, query);
  const QStringList tokens = searchQueryTokens(query);
  if (tokens.isEmpty()) return contacts;
  QList<Contact> kept;
  for (qsizetype i = 0; i < contacts.size(); ++i) {
    const QString& text = searchTexts[i];
    const bool all = std::all_of(tokens.cbegin(), tokens.cend(),
                                 [&text](const QString& token) { return text.contains(token); });
    if (all) kept.append(contacts[i]);
  }
  return kept;
}

}  // namespace halvoren
