// ConsentCheckbox: the 44 × 44 touch target of a consent line with its 24 px round checkbox at the top
// centre: filled accent with a check when ticked, an accent ring when not. The whole target takes taps; screen
// readers read a check box with its state.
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

  explicit ConsentCheckbox(QWidget* parent = nullptr);

  QSize sizeHint() const override { return QSize(kTarget, kTarget); }

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace halvoren
