// SmallGroupsSearchSource: the cached small groups of the active workspace whose name holds the query, with
// the group's district name (from the cached payload) as the subtitle. Without an active workspace it finds
// nothing.
//
//   SmallGroupsSearchSource source(smallGroupsDao, u"7"_s);
//
// A payload that fails to decode only loses the subtitle. UI thread only; keeps the data access object alive.
#pragma once

#include "app/core/search/model/search_source.h"

#include <memory>
#include <optional>

namespace halvoren {

class SmallGroupsDao;

class SmallGroupsSearchSource final : public SearchSource {
 public:
  SmallGroupsSearchSource(std::shared_ptr<SmallGroupsDao> dao, std::optional<QString> workspaceId)
      : dao_(std::move(dao)), workspaceId_(std::move(workspaceId)) {}

  SearchScope scope() const override { return SearchScope::smallGroups; }
  bool isLocal() const override { return true; }
  QCoro::Task<QList<SearchHit>> search(QString query, int limit) override;

  // The "name" of the payload's "district" object, or none.
  static std::optional<QString> districtNameOf(const QString& payload);

 private:
  std::shared_ptr<SmallGroupsDao> dao_;
  std::optional<QString> workspaceId_;
};

}  // namespace halvoren
