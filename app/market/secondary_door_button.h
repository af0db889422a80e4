// SecondaryDoorButton: a secondary way forward on the signed-out landing ("Enter a church link", "Return to
// …"): a full-width 52 px pill on the card colour with a soft shadow, the icon and the label centred in the
// accent colour. The whole pill is the tap target; without a callback it is disabled and dimmed.
//
//   auto* door = new SecondaryDoorButton(Icons::link, u"Enter a church link"_s, this);
//   door->setOnTap([this] { openChurchLink(); });
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

namespace halvoren {

class SecondaryDoorButton : public TapTarget {
  Q_OBJECT

 public:
  static constexpr int kHeight = 52;

  SecondaryDoorButton(char32_t icon, QString label, QWidget* parent = nullptr);

  void setLabel(const QString& label);
  QString label() const { return label_; }

  QSize sizeHint() const override { return QSize(240, kHeight); }
  QSize minimumSizeHint() const override { return QSize(kHeight, kHeight); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // The ring keeps to the pill's round ends.
  double focusRingRadius() const override { return height() / 2.0; }

 private:
  char32_t icon_;
  QString label_;
};

}  // namespace halvoren
