#include "app/core/search/sources/people_search_source.h"

#include "app/core/search/sources/payload_fields.h"
#include "app/core/storage/db/daos/groups/workspace_members_dao.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QCoro::Task<QList<SearchHit>> PeopleSearchSource::search(QString query, int /*limit*/) {
  if (query.trimmed().isEmpty() || !workspaceId_) co_return QList<SearchHit>();
  const auto dao = dao_;
  const QList<WorkspaceMemberEntity> rows = co_await dao->searchMembers(*workspaceId_, query);
  QList<SearchHit> hits;
  for (const WorkspaceMemberEntity& row : rows) {
    const foundation::Json payload = payloadObject(row.payload);
    std::optional<QString> displayTitle = stringField(payload, "displayTitle");
    if (displayTitle) displayTitle = displayTitle->trimmed();
    if (displayTitle && displayTitle->isEmpty()) displayTitle.reset();
    const QString name = (row.firstName + u" "_s + row.lastName.value_or(QString())).trimmed();
    const std::optional<QString> avatarUrl = stringField(payload, "avatarUrl");
    SearchPersonExtra extra{row.userId, name, stringField(payload, "username"), avatarUrl, displayTitle};
    hits.append(SearchHit{SearchScope::people, QString::number(row.userId), name, displayTitle, avatarUrl,
                          u"/person"_s, extra});
  }
  co_return hits;
}

}  // namespace halvoren
