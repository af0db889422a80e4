#include "app/features/groups/presentation/list/groups_own_rows.h"

#include "app/features/groups/presentation/list/groups_list_filters.h"

namespace halvoren {

bool groupOffersPin(const SmallGroup& group) {
  return group.viewerRole == GroupViewerRole::admin || group.viewerRole == GroupViewerRole::responsible;
}

void GroupsOwnRows::setGroups(QList<SmallGroupPtr> groups, GroupsOwnRowsContext context) {
  groups_ = std::move(groups);
  context_ = std::move(context);
  QHash<QString, GroupListRows::Row> previous;
  previous.reserve(entries_.size());
  for (Entry& entry : entries_) previous.insert(entry.row.key, std::move(entry.row));
  entries_.clear();
  const QList<SmallGroupPtr> ordered = pinnedFirst(groups_);
  entries_.reserve(ordered.size());
  for (const SmallGroupPtr& group : ordered) {
    const bool pending = group->canEdit() && context_.pendingGroupIds.contains(group->id);
    entries_.append({.group = group,
                     .nameKey = groupSearchKey(group->name),
                     .addressKey = groupSearchKey(group->address.value_or(QString())),
                     .row = {.key = GroupListRows::ownKeyOf(group->id),
                             .data = GroupTileData::fromGroup(*group, pending, context_.canManage),
                             .pinAction = groupOffersPin(*group)}});
    // A row that shows what it showed before keeps its version, and with it its measured height.
    GroupListRows::Row& row = entries_.last().row;
    const auto before = previous.constFind(row.key);
    row.version = before != previous.cend() && before->sameContent(row) ? before->version : nextVersion_++;
  }
}

QList<GroupListRows::Row> GroupsOwnRows::rowsFor(const GroupsFilterSelection& selection,
                                                 const QString& searchText) const {
  const QString needle = groupSearchKey(searchText.trimmed());
  QList<GroupListRows::Row> rows;
  rows.reserve(entries_.size());
  for (const Entry& entry : entries_) {
    if (groupMatches(*entry.group, entry.nameKey, entry.addressKey, selection, needle))
      rows.append(entry.row);
  }
  return rows;
}

}  // namespace halvoren
