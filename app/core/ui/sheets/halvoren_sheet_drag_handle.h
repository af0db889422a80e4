// HalvorenSheetDragHandle: the handle at the top of a sheet: a 36 × 4 px pill in the kit's labelTertiary with
// 8 px of space above and below.
//
//   column->addWidget(new HalvorenSheetDragHandle(sheet));
//
// UI thread only.
#pragma once

#include <QtWidgets/QWidget>

namespace halvoren {

class HalvorenSheetDragHandle : public QWidget {
  Q_OBJECT

 public:
  explicit HalvorenSheetDragHandle(QWidget* parent = nullptr);
  QSize sizeHint() const override { return QSize(36, 20); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace halvoren
