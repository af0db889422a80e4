// ContactListRows: the contacts list's rows for VirtualListView, painted without a widget per row: the
// "Other spaces" row while the list is scoped, the invite row, one row per contact (the kit's ContactRow:
// the picture or the initials with the online dot, the name with the favourite mark, the detail line:
// title, else @handle, else phone) and, while the scope hides matches, the hidden-scope row at the end. The
// selected contact's row is tinted, the tint fading from row to row (pane_selection_tint.h); a row shows
// the initials until its picture has loaded.
//
//   ContactListRows rows;
//   rows.setView(view);                      // ContactsView of the screen
//   list->setModel(&rows);                   // keys below; rowClicked gives them back
//
// Keys: "contacts-other-workspaces", "contacts-invite", "contacts-scope-hidden", and for a contact
// "contact-row-p<server id>" or "contact-row-w<user id>". Texts and colours come from the view's language
// and theme at paint time. UI thread only.
#pragma once

#include "app/core/people/contact_detail_line.h"
#include "app/core/ui/avatar/row_pictures.h"
#include "app/core/ui/list/contact_row.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/core/ui/list/pane_selection_tint.h"
#include "app/features/contacts/application/contacts_view.h"

#include <QtCore/QHash>
#include <QtCore/QSet>

#include <optional>

namespace halvoren {

class ContactListRows : public ListRowModel {
  Q_OBJECT

 public:
  static constexpr double kRowHeight = ContactRow::kHeight;
  static constexpr double kAvatarSize = ContactRow::kAvatarSize;

  enum class Kind { otherSpaces, invite, contact, hiddenScope };

  explicit ContactListRows(QObject* parent = nullptr);

  static QString keyOf(const Contact& contact);
  // "Pastor", else "@anna", else the phone, else none (each trimmed).
  static std::optional<QString> detailOf(const Contact& contact) { return contactDetailLine(contact); }

  void setView(const ContactsView& view);
  void setSelectedId(std::optional<qint64> id);
  // The tint of the selected row, fading from the row selected before.
  const PaneSelectionTint& selectionTint() const { return tint_; }
  void setOnlineUsers(QSet<qint64> userIds);

  Kind kindOf(int index) const { return rows_[index].kind; }
  const Contact* contactOfKey(const QString& key) const;

  int rowCount() const override { return int(rows_.size()); }
  QString rowKey(int index) const override;
  std::optional<int> indexOfKey(const QString& key) const override;
  quint64 rowVersion(int index) const override { return rows_[index].version; }
  double estimatedHeight(int) const override { return kRowHeight; }
  std::optional<double> uniformRowHeight() const override { return kRowHeight; }
  double measure(int, double, const QWidget*) const override { return kRowHeight; }
  void paint(int index, QPainter& painter, const ListRowPaint& row) const override;
  QString selectableText(int index) const override;
  // An action row reads its label, the hidden-scope row its count and its action, a contact its name and its
  // detail line.
  QString accessibleText(int index, double width, const QWidget* view) const override;

 private:
  struct Row {
    Kind kind = Kind::contact;
    int contact = -1;  // position in contacts_
    quint64 version = 0;
  };
  // The row key of the selected contact while the book holds it.
  std::optional<QString> selectedKey() const;
  void paintContact(QPainter& p, const QRectF& box, int index, const Contact& contact,
                    const QWidget* view) const;

  QList<Contact> contacts_;   // the whole book; rows point into it
  mutable QStringList keys_;  // per contact of contacts_, made when first asked
  QList<Row> rows_;
  mutable QHash<QString, int> indexByKey_;  // built when first asked after a change
  mutable bool indexBuilt_ = false;
  int hiddenCount_ = 0;
  std::optional<qint64> selected_;
  QSet<qint64> online_;
  quint64 version_ = 0;
  RowPictures pictures_;
  PaneSelectionTint tint_;
};

}  // namespace halvoren
