#include "app/core/ui/glass/glass_icon_button_group.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_shadow.h"
#include "app/core/ui/glass/glass_icon_button.h"
#include "app/core/ui/glass/glass_surface.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

namespace {
constexpr int kButton = 44;
constexpr int kHairline = 1;
constexpr int kHairlineHeight = 20;

// A group member: the button of GlassIconButton without a glass of its own.
class GroupButton : public GlassIconButton {
 public:
  using GlassIconButton::GlassIconButton;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    pressable().applyScale(p, rect());
    if (!isEnabled()) p.setOpacity(0.4);
    QPainterPath circle;
    circle.addEllipse(QRectF(rect()));
    paintInk(p, circle);
    paintIcon(p, QRectF(rect()), icon(), 24, kitColors(this).textStrong);
    if (hasDot()) paintGlassAccentDot(p, this, QRectF(rect()));
  }
};
}  // namespace

GlassIconButtonGroup::GlassIconButtonGroup(const QList<GlassIconGroupAction>& actions, QWidget* parent)
    : QWidget(parent) {
  int x = 0;
  for (const auto& action : actions) {
    auto* button = new GroupButton(action.icon, action.label, this);
    setKitShadow(button, std::nullopt);
    if (action.key) button->setObjectName(*action.key);
    button->setOnTap(action.onTap);
    button->setDot(action.dot);
    button->move(x, 0);
    buttons_.append(button);
    x += kButton + kHairline;
  }
  setFixedSize(sizeHint());
  applyGlassShadow(this, std::nullopt);
}

QSize GlassIconButtonGroup::sizeHint() const {
  const int n = static_cast<int>(buttons_.size());
  return QSize(n * kButton + std::max(0, n - 1) * kHairline, kButton);
}

int GlassIconButtonGroup::hairlineCount() const {
  return std::max<int>(0, static_cast<int>(buttons_.size()) - 1);
}

void GlassIconButtonGroup::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintGlass(p, this, QRectF(rect()), std::nullopt);
  const QColor separator = kitColors(this).separator;
  for (int i = 0; i + 1 < buttons_.size(); ++i) {
    p.fillRect(QRect(buttons_[i]->geometry().right() + 1, (height() - kHairlineHeight) / 2, kHairline,
                     kHairlineHeight),
               separator);
  }
}

}  // namespace halvoren
