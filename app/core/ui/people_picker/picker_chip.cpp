#include "app/core/ui/people_picker/picker_chip.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/common/kit_label.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>

#include <algorithm>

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

// The chips shown in `strip`, in their order; those let go (hidden, deleted later) are passed over.
QList<PickerChip*> shownChips(const QWidget* strip) {
  QList<PickerChip*> chips;
  if (!strip) return chips;
  // A chip has no meta-object of its own: it is told from the strip's other kit targets (its avatar) by type.
  for (QWidget* child : strip->findChildren<QWidget*>()) {
    auto* chip = dynamic_cast<PickerChip*>(child);
    if (chip && !chip->isHidden()) chips.append(chip);
  }
  return chips;
}

}  // namespace

PickerChipFocus pickerChipFocus(const QWidget* strip) {
  const QWidget* focused = QApplication::focusWidget();
  const QList<PickerChip*> chips = shownChips(strip);
  for (int i = 0; i < chips.size(); ++i) {
    if (chips[i] == focused) return {chips[i]->objectName(), i};
  }
  return {};
}

void restorePickerChipFocus(const PickerChipFocus& kept, const QWidget* strip, QWidget* fallback) {
  if (kept.key.isEmpty()) return;
  const QList<PickerChip*> chips = shownChips(strip);
  QWidget* target = fallback;
  for (PickerChip* chip : chips) {
    if (chip->objectName() == kept.key && chip->isEnabled()) target = chip;
  }
  if (target == fallback && !chips.isEmpty()) target = chips[std::min(kept.index, int(chips.size()) - 1)];
  if (target) target->setFocus(Qt::OtherFocusReason);
}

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
