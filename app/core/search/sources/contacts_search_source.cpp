#include "app/core/search/sources/contacts_search_source.h"

#include "app/core/storage/db/daos/contacts/contacts_dao.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kLimit = 20;
constexpr int kFilteredReadLimit = 80;

QCoro::Task<std::optional<QString>> fixedFilter(std::optional<QString> workspace) { co_return workspace; }

bool belongsTo(const ContactEntity& row, const QString& workspaceId) {
  const QStringList ids = row.workspaceIdsCsv.value_or(QString()).split(u',', Qt::SkipEmptyParts);
  if (ids.isEmpty()) return true;
  for (const QString& id : ids) {
    if (id.trimmed() == workspaceId) return true;
  }
  return false;
}

}  // namespace

ContactsSearchSource::ContactsSearchSource(std::shared_ptr<ContactsDao> dao,
                                           std::optional<QString> workspaceFilter)
    : dao_(std::move(dao)), workspaceFilter_([workspaceFilter]() { return fixedFilter(workspaceFilter); }) {}

ContactsSearchSource::ContactsSearchSource(std::shared_ptr<ContactsDao> dao,
                                           ContactsWorkspaceFilter workspaceFilter)
    : dao_(std::move(dao)), workspaceFilter_(std::move(workspaceFilter)) {}

QString ContactsSearchSource::displayNameOf(const ContactEntity& row) {
  QStringList parts;
  for (const QString& part :
       {row.firstName, row.middleName.value_or(QString()), row.lastName.value_or(QString())}) {
    const QString trimmed = part.trimmed();
    if (!trimmed.isEmpty()) parts.append(trimmed);
  }
  if (!parts.isEmpty()) return parts.join(u' ');
  if (row.phone && !row.phone->trimmed().isEmpty()) return *row.phone;
  return u"?"_s;
}

SearchHit ContactsSearchSource::hitOf(const ContactEntity& row) {
  std::optional<QString> subtitle;
  const QString title = row.title.value_or(QString()).trimmed();
  const QString username = row.username.value_or(QString()).trimmed();
  if (!title.isEmpty()) {
    subtitle = title;
  } else if (!username.isEmpty()) {
    subtitle = u"@"_s + username;
  } else {
    subtitle = row.phone;
  }
  return SearchHit{SearchScope::contacts, row.localKey, displayNameOf(row), subtitle, row.avatarUrl,
                   u"/contacts/detail"_s, row};
}

QCoro::Task<QList<SearchHit>> ContactsSearchSource::search(QString query, int /*limit*/) {
  if (query.trimmed().isEmpty()) co_return QList<SearchHit>();
  const auto dao = dao_;
  const std::optional<QString> filter = co_await workspaceFilter_();
  const QList<ContactEntity> rows = co_await dao->searchContacts(query, filter ? kFilteredReadLimit : kLimit);
  QList<SearchHit> hits;
  for (const ContactEntity& row : rows) {
    if (hits.size() >= kLimit) break;
    if (filter && !belongsTo(row, *filter)) continue;
    hits.append(hitOf(row));
  }
  co_return hits;
}

}  // namespace halvoren
