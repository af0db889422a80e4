// TopBarTextPill: a pill-shaped text button for the end slot of a top bar ("Edit"), matching the 44 px round
// buttons beside it. Callers key it ("channel-info-edit"); disabled without a callback.
//
//   auto* edit = new TopBarTextPill(u"Edit"_s, this);
//   edit->setObjectName(u"channel-info-edit"_s);
//   edit->setOnTap([this] { startEditing(); });
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

namespace halvoren {

class TopBarTextPill : public TapTarget {
  Q_OBJECT

 public:
  explicit TopBarTextPill(QString label, QWidget* parent = nullptr);
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  double focusRingRadius() const override { return height() / 2.0; }

 private:
  QString label_;
};

}  // namespace halvoren
