// AuthTopBarCheckButton: the round accent "done" button with a bold check mark at the end of a top bar.
// Without a callback it is a pale accent circle without shadow that ignores taps.
//
//   auto* done = new AuthTopBarCheckButton(this);
//   done->setOnTap(canSave ? [this] { save(); } : std::function<void()>{});
//
// UI thread only.
#pragma once

#include "app/core/ui/toolbars/round_button.h"

#include <optional>

namespace halvoren {

class AuthTopBarCheckButton : public RoundButton {
  Q_OBJECT

 public:
  // `label` is the accessibility text; "Submit" when absent.
  explicit AuthTopBarCheckButton(std::optional<QString> label = std::nullopt, QWidget* parent = nullptr);

 protected:
  QColor fillColor() const override;
  QColor iconColor() const override;
};

}  // namespace halvoren
