// StorageKindPill: one pill of the storage kind filter: a label in a fully rounded box at least 40 px high,
// accent-filled with the accent's contrasting label when selected, neutral otherwise.
//
//   auto* pill = new StorageKindPill(row);
//   pill->setLabel(u"Video"_s);
//   pill->setSelected(true);
//   pill->setOnTap([] { … });
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

namespace halvoren {

class StorageKindPill : public TapTarget {
  Q_OBJECT

 public:
  explicit StorageKindPill(QWidget* parent = nullptr);

  void setLabel(const QString& label);
  QString label() const { return label_; }
  void setSelected(bool selected);
  bool isSelected() const { return selected_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QString label_;
  bool selected_ = false;
};

}  // namespace halvoren
