// PrimaryButton: the full-width filled button of a screen's main action (accent, or red when destructive).
// Without a callback, or while loading, it is drawn at 40 % opacity without shadow and ignores taps.
//
//   auto* save = new PrimaryButton(u"Save"_s, this);
//   save->setObjectName(u"profile-save"_s);
//   save->setOnPressed([this] { spawn(save(), u"[Profile]"_s); });
//   save->setLoading(true);                       // spinner instead of the label
//
// UI thread only.
#pragma once

#include "app/core/ui/buttons/full_width_button.h"

namespace halvoren {

class PrimaryButton : public FullWidthButton {
  Q_OBJECT

 public:
  explicit PrimaryButton(const QString& label = {}, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void styleChanged() override;
};

}  // namespace halvoren
