// ConsentCheckbox: the 44 × 44 touch target of a consent line with its 24 px round checkbox at the top
// centre: filled accent with a check when ticked, an accent ring when not. The whole target takes taps.
//
//   auto* box = new ConsentCheckbox(this);
//   box->setChecked(true);
//   box->setOnTap([this] { toggle(); });
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

namespace halvoren {

class ConsentCheckbox : public TapTarget {
  Q_OBJECT

 public:
  static constexpr int kTarget = 44;

  explicit ConsentCheckbox(QWidget* parent = nullptr);

  void setChecked(bool checked);
  bool isChecked() const { return checked_; }

  QSize sizeHint() const override { return QSize(kTarget, kTarget); }
  QAccessible::Role accessibleRole() const override { return QAccessible::CheckBox; }
  std::optional<bool> accessibleChecked() const override { return checked_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool checked_ = false;
};

}  // namespace halvoren
