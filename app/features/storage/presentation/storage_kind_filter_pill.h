// StorageKindPill: one pill of the storage kind filter: a label in a fully rounded box at least 40 px high,
// accent-filled with the accent's contrasting label when selected, neutral otherwise; read as a radio button of
// the kinds.
//
//   auto* pill = new StorageKindPill(row);
//   pill->setLabel(u"Video"_s);
//   pill->setSelected(true);
//   pill->setOnTap([] { … });
//
// UI thread only.
#pragma once

#include "app/core/ui/common/toggle_target.h"

namespace halvoren {

class StorageKindPill : public ToggleTarget {
  Q_OBJECT

 public:
  explicit StorageKindPill(QWidget* parent = nullptr);

  void setLabel(const QString& label);
  QString label() const { return label_; }
  void setSelected(bool selected) { setChecked(selected); }
  bool isSelected() const { return isChecked(); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QString label_;
};

}  // namespace halvoren
