// GlassActionTile: a 60 px tile with an accent icon over a short label (quick actions under a profile
// header). Without a callback it is drawn at 40 % opacity and does not react.
//
//   auto* call = new GlassActionTile(Icons::info, u"Info"_s, this);
//   call->setOnTap([this] { openInfo(); });
//
// UI thread only.
#pragma once

#include "app/core/motion/pressable.h"
#include "app/core/ui/common/tap_target.h"

namespace halvoren {

class GlassActionTile : public TapTarget {
  Q_OBJECT

 public:
  GlassActionTile(char32_t icon, QString label, QWidget* parent = nullptr);

  QSize sizeHint() const override { return QSize(100, 60); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void callbacksChanged() override;

 private:
  char32_t icon_;
  QString label_;
  Pressable press_;
};

}  // namespace halvoren
