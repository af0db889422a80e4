// HalvorenSheetCloseButton: the close button of a sheet's header: a 44 px square target with a 20 px cross,
// announced as "Close". Object name "halvoren-sheet-close".
//
//   auto* close = new HalvorenSheetCloseButton(this);
//   close->setOnTap([this] { ModalRoute::of(this)->close(); });
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

namespace halvoren {

class HalvorenSheetCloseButton : public TapTarget {
  Q_OBJECT

 public:
  explicit HalvorenSheetCloseButton(QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(44, 44); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
};

}  // namespace halvoren
