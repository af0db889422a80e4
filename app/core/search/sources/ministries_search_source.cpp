#include "app/core/search/sources/ministries_search_source.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/search/sources/payload_fields.h"
#include "app/core/storage/db/daos/groups/ministries_dao.h"

namespace halvoren {

QCoro::Task<QList<SearchHit>> MinistriesSearchSource::search(QString query, int /*limit*/) {
  if (query.trimmed().isEmpty() || !workspaceId_) co_return QList<SearchHit>();
  const auto dao = dao_;
  const QList<MinistryEntity> rows = co_await dao->searchMinistries(*workspaceId_, query);
  QList<SearchHit> hits;
  for (const MinistryEntity& row : rows) {
    hits.append(SearchHit{SearchScope::ministries,
                          QString::number(row.id),
                          row.name,
                          stringField(payloadObject(row.payload), "description"),
                          std::nullopt,
                          AppRoutes::ministryDetailPath(row.id),
                          {}});
  }
  co_return hits;
}

}  // namespace halvoren
