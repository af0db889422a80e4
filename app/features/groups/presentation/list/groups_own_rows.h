// GroupsOwnRows: the rows of the own-groups list for the current facets and search text. The groups are turned
// into tiles and search keys once per list (and when the viewer's rights or the waiting meetings change), so
// that a keystroke or a facet only walks the prepared rows: typing stays as quick with 2,000 groups as with 40.
//
//   GroupsOwnRows own;
//   own.setGroups(groups, {.canManage = true, .pendingGroupIds = {7}});
//   rows->setRows(own.rowsFor(selection, search.query()));   // visibleGroups' rule, pinned groups first
//
// The pin action is offered on the rows of groups where the viewer is an admin or responsible. UI thread only
// (it is a value, but rows carry texts laid out by the caller).
#pragma once

#include "app/features/groups/presentation/list/group_list_rows.h"
#include "app/features/groups/presentation/list/groups_facets.h"

#include <QtCore/QSet>

namespace halvoren {

struct GroupsOwnRowsContext {
  bool canManage = false;
  QSet<qint64> pendingGroupIds;  // groups with a meeting that waits to be marked
  bool operator==(const GroupsOwnRowsContext&) const = default;
};

class GroupsOwnRows {
 public:
  void setGroups(QList<SmallGroupPtr> groups, GroupsOwnRowsContext context);
  const QList<SmallGroupPtr>& groups() const { return groups_; }
  const GroupsOwnRowsContext& context() const { return context_; }
  QList<GroupListRows::Row> rowsFor(const GroupsFilterSelection& selection, const QString& searchText) const;

 private:
  struct Entry {
    SmallGroupPtr group;
    QString nameKey;
    QString addressKey;
    GroupListRows::Row row;
  };
  QList<SmallGroupPtr> groups_;
  GroupsOwnRowsContext context_;
  QList<Entry> entries_;  // pinned first
  quint64 nextVersion_ = 1;
};

// Whether the viewer may pin the group in the list: an admin or a responsible of it.
bool groupOffersPin(const SmallGroup& group);

}  // namespace halvoren
