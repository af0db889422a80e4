#include "app/features/groups/list/groups_own_rows.h"

#include "app/features/groups/list/groups_list_filters.h"

namespace halvoren {

bool groupOffersPin(const SmallGroup& group) {
  return group.viewerRole == GroupViewerRole::admin || group.viewerRole == GroupViewerRole::responsible;
}

void GroupsOwnRows::setGroups(QList<SmallGroupPtr> groups, GroupsOwnRowsContext context) {
  groups_ = std::move(groups);
  context_ = std::move(context);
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
