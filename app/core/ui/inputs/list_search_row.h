// ListSearchRow: the search pill at the top of a list that filters itself; a tap opens the search
// (ListSearchController::activate). While the search is open the row is hidden; it returns after cancel.
//
//   auto* row = new ListSearchRow(&search_, ContactsStrings::of(this).contactsSearchHint(),
//   list);
//
// Key "list-search-row". UI thread only; the controller must outlive the row.
#pragma once

#include "app/core/ui/common/tap_target.h"

namespace halvoren {

class ListSearchController;

class ListSearchRow : public TapTarget {
  Q_OBJECT

 public:
  ListSearchRow(ListSearchController* controller, QString hint, QWidget* parent = nullptr);

  QString hint() const { return hint_; }
  // A list whose sections search different things names what the open section searches.
  void setHint(QString hint);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return QSize(80, sizeHint().height()); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void sync();

  ListSearchController* controller_;
  QString hint_;
};

}  // namespace halvoren
