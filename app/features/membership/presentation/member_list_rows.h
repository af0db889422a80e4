// MemberListRows: the members list's rows for VirtualListView, painted without a widget per row. Each member
// is the kit's ContactRow of MemberContactAdapter::toContact (the picture or the initials, the name, the
// display title, else @handle, else phone) with the status badge at its end and, under it, a chip per
// additional role; every row but the first has the hairline on top. A row moved aside by the list's
// ListSwipe shows its actions at its trailing end: "Make a member" and "Edit", each only when allowed.
//
//   MemberListRows rows;
//   rows.setActions({.accept = canChangeStatus, .edit = canManageRoles});
//   rows.setMembers(state.members);          // same order with some members changed: only those re-measured
//   list->setModel(&rows);
//   new ListSwipe(list, [&rows](const QString& key, double w) { return rows.paneWidth(key, w); });
//
// Keys: "member-row-<user id>"; the revealed actions are the parts "member-action-accept-<id>" and
// "member-action-edit-<id>" (hitTest, rowClicked). Texts and colours come from the view's language and theme
// at paint time. UI thread only.
#pragma once

#include "app/core/ui/avatar/row_pictures.h"
#include "app/core/ui/list/list_row_model.h"

#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QPointer>

namespace halvoren {

class ListSwipe;
class MembershipStrings;

// The badge text of a status; a status the client does not know shows as it came.
QString membershipStatusLabel(const MembershipStrings& strings, const QString& status);

class MemberListRows : public ListRowModel {
  Q_OBJECT

 public:
  struct Actions {
    bool accept = false;
    bool edit = false;
    bool operator==(const Actions&) const = default;
  };

  explicit MemberListRows(QObject* parent = nullptr);

  static QString keyOf(qint64 userId) { return QStringLiteral("member-row-") + QString::number(userId); }
  static QString acceptKeyOf(qint64 userId);
  static QString editKeyOf(qint64 userId);

  // The rows of `members`, in order. When the list keeps its order, only rows whose member changed are
  // announced; otherwise the model is reset (the view still holds on to the row at its top). False when
  // nothing changed.
  bool setMembers(QList<api::WorkspaceMemberResponse> members);
  void setActions(Actions actions);
  const Actions& actions() const { return actions_; }
  void setSwipe(ListSwipe* swipe);
  // The row painted with the keyboard focus tint; empty for none.
  void setFocusKey(const QString& key);
  const QString& focusKey() const { return focusKey_; }

  const QList<api::WorkspaceMemberResponse>& members() const { return members_; }
  const api::WorkspaceMemberResponse* memberOfKey(const QString& key) const;
  // Every row but the first has the hairline on top.
  static bool showsSeparator(int index) { return index > 0; }
  // The part keys of the actions of the row, in the order they stand.
  QStringList actionKeysOf(const QString& key) const;
  // How far a row opens: half its width while it has actions, else 0.
  double paneWidth(const QString& key, double rowWidth) const;

  int rowCount() const override { return int(members_.size()); }
  QString rowKey(int index) const override { return keyOf(members_[index].userId); }
  std::optional<int> indexOfKey(const QString& key) const override;
  quint64 rowVersion(int index) const override;
  double estimatedHeight(int) const override;
  double measure(int index, double width, const QWidget* view) const override;
  void paint(int index, QPainter& painter, const ListRowPaint& row) const override;
  QString hitTest(int index, QPointF pos, double width, const QWidget* view) const override;
  // Read as shown: the name, the detail line, the status and the additional roles.
  QString accessibleText(int index, double width, const QWidget* view) const override;
  QString accessibleFocusKey() const override { return focusKey_; }

 private:
  void paintActions(QPainter& p, const QRectF& box, int index, double offset, const QWidget* view) const;

  QList<api::WorkspaceMemberResponse> members_;
  QHash<qint64, int> indexById_;
  QHash<qint64, quint64> versions_;  // per user id: bumped when the member's row changes
  quint64 nextVersion_ = 1;
  Actions actions_;
  QPointer<ListSwipe> swipe_;
  QString focusKey_;
  RowPictures pictures_;
};

}  // namespace halvoren
