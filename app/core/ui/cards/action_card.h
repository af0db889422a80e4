// ActionCard: a card that leads to a follow-up step: an accent circle with the icon, a title over a subtitle
// and a chevron. The whole card is tappable; without a callback it is disabled and dimmed.
//
//   auto* card = new ActionCard(Icons::info, u"Join a church"_s, u"Find your community"_s, this);
//   card->setOnTap([this] { openJoin(); });
//
// UI thread only.
#pragma once

#include "app/core/motion/pressable.h"
#include "app/core/ui/common/tap_target.h"

namespace halvoren {

class ActionCard : public TapTarget {
  Q_OBJECT

 public:
  ActionCard(char32_t icon, QString title, QString subtitle, QWidget* parent = nullptr);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double textWidthFor(double width) const;

  char32_t icon_;
  QString title_;
  QString subtitle_;
  Pressable press_;
};

}  // namespace halvoren
