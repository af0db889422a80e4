#include "app/core/search/sources/small_groups_search_source.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/search/sources/payload_fields.h"
#include "app/core/storage/db/daos/groups/small_groups_dao.h"

namespace halvoren {

std::optional<QString> SmallGroupsSearchSource::districtNameOf(const QString& payload) {
  const foundation::Json object = payloadObject(payload);
  const auto district = object.find("district");
  if (district == object.end() || !district->is_object()) return std::nullopt;
  return stringField(*district, "name");
}

QCoro::Task<QList<SearchHit>> SmallGroupsSearchSource::search(QString query, int /*limit*/) {
  if (query.trimmed().isEmpty() || !workspaceId_) co_return QList<SearchHit>();
  const auto dao = dao_;
  const QList<SmallGroupEntity> rows = co_await dao->searchGroups(*workspaceId_, query);
  QList<SearchHit> hits;
  for (const SmallGroupEntity& row : rows) {
    hits.append(SearchHit{SearchScope::smallGroups,
                          QString::number(row.id),
                          row.name,
                          districtNameOf(row.payload),
                          std::nullopt,
                          AppRoutes::groupDetailPath(row.id),
                          {}});
  }
  co_return hits;
}

}  // namespace halvoren
