// SecondaryButton: the full-width outlined button of a secondary action: a 1 px outline and the label in the
// tone colour (accent, or red when destructive), no fill, no shadow. Without a callback, or while loading,
// the outline is drawn at 40 % opacity and taps are ignored.
//
//   auto* later = new SecondaryButton(u"Not now"_s, this);
//   later->setOnPressed([this] { close(); });
//
// UI thread only.
#pragma once

#include "app/core/ui/buttons/full_width_button.h"

namespace halvoren {

class SecondaryButton : public FullWidthButton {
  Q_OBJECT

 public:
  explicit SecondaryButton(const QString& label = {}, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace halvoren
