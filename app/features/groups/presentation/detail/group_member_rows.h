// GroupMemberRows: the rows of a group's members list for VirtualListView, painted without a widget per row.
// Each member is the kit's ContactRow of the member seen as a contact (MemberContactAdapter: the picture or
// the initials on the member's colour), named by its display name or "Member", with its role in the group as
// the line under the name ("Group leader", "Guest from another church", "Member") and, for a member the
// viewer may remove, a remove button at the end; every row but the first has the hairline on top.
//
//   GroupMemberRows rows;
//   rows.setMembers(roster, /*viewerMayManage=*/true);
//   list->setModel(&rows);
//   // VirtualListView::rowClicked(key, part): part == GroupMemberRows::removeKeyOf(id) for the button
//
// Keys: "group-member-<user id>", the remove button "group-member-remove-<user id>". Texts and colours come
// from the view's language and theme at paint time. UI thread only.
#pragma once

#include "app/core/ui/avatar/row_pictures.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/features/groups/domain/group_member.h"

#include <QtCore/QHash>
#include <QtCore/QList>

namespace halvoren {

class GroupMemberRows : public ListRowModel {
  Q_OBJECT

 public:
  explicit GroupMemberRows(QObject* parent = nullptr);

  static QString keyOf(qint64 userId) { return QStringLiteral("group-member-") + QString::number(userId); }
  static QString removeKeyOf(qint64 userId) {
    return QStringLiteral("group-member-remove-") + QString::number(userId);
  }

  void setMembers(QList<GroupMember> members, bool viewerMayManage);
  const QList<GroupMember>& members() const { return members_; }
  const GroupMember* memberOfKey(const QString& key) const;
  bool removable(const GroupMember& member) const;

  int rowCount() const override { return int(members_.size()); }
  QString rowKey(int index) const override { return keyOf(members_[index].userId); }
  std::optional<int> indexOfKey(const QString& key) const override;
  quint64 rowVersion(int index) const override;
  std::optional<double> uniformRowHeight() const override;
  double measure(int index, double width, const QWidget* view) const override;
  void paint(int index, QPainter& painter, const ListRowPaint& row) const override;
  QString hitTest(int index, QPointF pos, double width, const QWidget* view) const override;
  QString selectableText(int index) const override;

 private:
  QList<GroupMember> members_;
  QHash<qint64, int> indexById_;
  bool viewerMayManage_ = false;
  quint64 version_ = 1;
  RowPictures pictures_;
};

}  // namespace halvoren
