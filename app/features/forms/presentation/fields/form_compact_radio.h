// FormCompactRadio: the small round radio of a context-choice option row, 30 px high with a tap target no
// larger than itself: an accent ring, filled with a dot when its value is the group's chosen value. A tap
// reports the radio's value; the owner sets the group's value back. Without a callback it is disabled and
// dimmed (an option that cannot be chosen). Screen readers read it as a radio button, checked while chosen;
// the owner names it after its option.
//
//   auto* radio = new FormCompactRadio(option.value, chosen, this);
//   radio->setOnSelected([this, v = option.value] { select(v); });
//
// UI thread only.
#pragma once

#include "app/core/ui/common/toggle_target.h"

#include <functional>
#include <optional>

namespace halvoren {

class FormCompactRadio : public ToggleTarget {
  Q_OBJECT

 public:
  static constexpr int kSize = 30;

  FormCompactRadio(QString value, std::optional<QString> groupValue, QWidget* parent = nullptr);

  bool isSelected() const { return isChecked(); }
  // Shows the group's chosen value (whether it is this radio's).
  void setGroupValue(const std::optional<QString>& groupValue) { setChecked(groupValue == value_); }
  void setOnSelected(std::function<void()> onSelected);

  QSize sizeHint() const override { return QSize(kSize, kSize); }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString value_;
};

}  // namespace halvoren
