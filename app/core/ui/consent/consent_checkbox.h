// ConsentCheckbox: the 44 × 44 touch target of a consent line with its 24 px round checkbox near the top
// centre (level with the text's first line): filled accent with a check when ticked, an accent ring when not.
// The whole target takes taps; the keyboard's focus ring goes round the box. Screen readers read a check box
// with its state.
//
//   auto* box = new ConsentCheckbox(this);
//   box->setChecked(true);
//   box->setOnTap([this] { toggle(); });
//
// UI thread only.
#pragma once

#include "app/core/ui/common/toggle_target.h"

namespace halvoren {

class ConsentCheckbox : public ToggleTarget {
  Q_OBJECT

 public:
  static constexpr int kTarget = 44;
  // The box's top inside the target: room above it for the keyboard's ring.
  static constexpr int kBoxTop = 5;

  explicit ConsentCheckbox(QWidget* parent = nullptr);

  QSize sizeHint() const override { return QSize(kTarget, kTarget); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  QRectF focusRingRect() const override;
  double focusRingRadius() const override { return focusRingRect().height() / 2; }
};

}  // namespace halvoren
