// MinistriesSearchSource: the cached ministries of the active workspace whose name holds the query, with the
// ministry's description (from the cached payload) as the subtitle. Without an active workspace it finds
// nothing.
//
//   MinistriesSearchSource source(ministriesDao, u"7"_s);
//
// A payload that fails to decode only loses the subtitle. UI thread only; keeps the data access object alive.
#pragma once

#include "app/core/search/model/search_source.h"

#include <memory>
#include <optional>

namespace halvoren {

class MinistriesDao;

class MinistriesSearchSource final : public SearchSource {
 public:
  MinistriesSearchSource(std::shared_ptr<MinistriesDao> dao, std::optional<QString> workspaceId)
      : dao_(std::move(dao)), workspaceId_(std::move(workspaceId)) {}

  SearchScope scope() const override { return SearchScope::ministries; }
  bool isLocal() const override { return true; }
  QCoro::Task<QList<SearchHit>> search(QString query, int limit) override;

 private:
  std::shared_ptr<MinistriesDao> dao_;
  std::optional<QString> workspaceId_;
};

}  // namespace halvoren
