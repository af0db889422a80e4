// TopBarBackButton: the back button of the top bars: the neutral round button with a left caret, labelled
// "Back" / "Назад" for accessibility.
//
//   auto* back = new TopBarBackButton(this);
//   back->setOnTap([this] { router.pop(); });
//
// UI thread only.
#pragma once

#include "app/core/ui/toolbars/round_button.h"

namespace halvoren {

class TopBarBackButton : public RoundButton {
  Q_OBJECT

 public:
  explicit TopBarBackButton(QWidget* parent = nullptr);

 protected:
  QColor fillColor() const override;
  QColor iconColor() const override;
  void changeEvent(QEvent* event) override;
};

}  // namespace halvoren
