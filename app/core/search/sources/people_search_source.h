// PeopleSearchSource: the cached members of the active workspace whose first or last name holds every token.
// Without an active workspace it finds nothing.
//
//   PeopleSearchSource source(workspaceMembersDao, u"7"_s);
//
// The hit's extra is a SearchPersonExtra (user id, name, username, avatar URL, display title) for "/person".
// A payload that fails to decode loses the display title, username and avatar. UI thread only.
#pragma once

#include "app/core/search/model/search_source.h"

#include <memory>
#include <optional>

namespace halvoren {

class WorkspaceMembersDao;

// The person reference that opening a people hit hands to "/person".
struct SearchPersonExtra {
  qint64 userId = 0;
  QString name;
  std::optional<QString> username;
  std::optional<QString> avatarUrl;
  std::optional<QString> displayTitle;
  bool operator==(const SearchPersonExtra&) const = default;
};

class PeopleSearchSource final : public SearchSource {
 public:
  PeopleSearchSource(std::shared_ptr<WorkspaceMembersDao> dao, std::optional<QString> workspaceId)
      : dao_(std::move(dao)), workspaceId_(std::move(workspaceId)) {}

  SearchScope scope() const override { return SearchScope::people; }
  bool isLocal() const override { return true; }
  QCoro::Task<QList<SearchHit>> search(QString query, int limit) override;

 private:
  std::shared_ptr<WorkspaceMembersDao> dao_;
  std::optional<QString> workspaceId_;
};

}  // namespace halvoren
