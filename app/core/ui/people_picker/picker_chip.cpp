#include "app/core/ui/people_picker/picker_chip.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"

#include <QtGui/QPainter>

namespace halvoren {

namespace {

constexpr int kBadge = 16;
constexpr int kCaptionGap = 4;

// The removal badge: a small filled circle with a cross, ringed in the background colour.
class RemovalBadge : public QWidget {
 public:
  explicit RemovalBadge(QWidget* parent) : QWidget(parent) {
    setFixedSize(kBadge, kBadge);
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor background = colors(this).background;
    p.setPen(QPen(background, 1));
    p.setBrush(kitColors(this).labelSecondary);
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    paintIcon(p, QRectF(rect()), Icons::x, 8, background, IconStyle::bold);
  }
};

}  // namespace

PickerChip::PickerChip(HalvorenAvatar* avatar, PickerChipArgs args, QWidget* parent) : TapTarget(parent) {
  setObjectName(args.key);
  setAccessibleName(args.accessibleName);
  setFixedSize(kWidth, kHeight);
  avatar->setParent(this);
  avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
  avatar->setGeometry(0, 0, kAvatar, kAvatar);
  auto* badge = new RemovalBadge(this);
  badge->move(kWidth - kBadge, 0);
  std::function<QColor(const QWidget*)> color = args.captionColor;
  if (!color) color = [](const QWidget* w) { return kitColors(w).labelSecondary; };
  auto* caption = new KitLabel(args.caption, TextStyles::caption, std::move(color), this);
  caption->setAlignment(args.captionAlignment);
  caption->setAttribute(Qt::WA_TransparentForMouseEvents);
  caption->setGeometry(0, kAvatar + kCaptionGap, kWidth, kHeight - kAvatar - kCaptionGap);
}

}  // namespace halvoren
