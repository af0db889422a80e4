#include "app/core/ui/badges/module_tile.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"

#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsOpacityEffect>

namespace halvoren {

namespace {
constexpr double kRadius = 16;
constexpr double kPlate = 48;
constexpr double kPlateRadius = 12;
constexpr double kPlateTop = 14;
constexpr double kPlateIcon = 28;
constexpr double kChip = 24;
constexpr double kChipIcon = 14;
constexpr double kModuleTilePadH = 6;
// The fixed icon colour on an available module's plate.
const QColor kAvailableIcon = argb(0xFF343330);
}  // namespace

ModuleTile::ModuleTile(char32_t icon, QString label, QWidget* parent)
    : TapTarget(parent),
      icon_(icon),
      label_(std::move(label)),
      press_(this, PressEffect::shrink, PressHaptic::none) {
  setAccessibleName(label_);
}

void ModuleTile::setStatus(ModuleTileStatus status) {
  status_ = status;
  if (customPlate_)
    static_cast<QGraphicsOpacityEffect*>(customPlate_->graphicsEffect())->setOpacity(plateOpacity());
  update();
}

void ModuleTile::setBadge(ModuleTileBadge badge, int count) {
  badge_ = badge;
  count_ = count;
  update();
}

void ModuleTile::setPlateColor(std::optional<QColor> color) {
  plateColor_ = std::move(color);
  update();
}

void ModuleTile::setCustomPlate(QWidget* plate) {
  if (customPlate_) customPlate_->deleteLater();
  customPlate_ = plate;
  if (plate) {
    plate->setParent(this);
    plate->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* opacity = new QGraphicsOpacityEffect(plate);
    opacity->setOpacity(plateOpacity());
    plate->setGraphicsEffect(opacity);
    plate->setGeometry(plateBox().toRect());
    plate->show();
  }
  update();
}

bool ModuleTile::showsCounter() const {
  return badge_ == ModuleTileBadge::counter &&
         (status_ == ModuleTileStatus::available || status_ == ModuleTileStatus::comingSoon);
}

bool ModuleTile::showsTag() const {
  return (status_ == ModuleTileStatus::available || status_ == ModuleTileStatus::comingSoon) &&
         (badge_ == ModuleTileBadge::beta || badge_ == ModuleTileBadge::newRelease ||
          badge_ == ModuleTileBadge::comingSoon);
}

double ModuleTile::labelOpacity() const {
  switch (status_) {
    case ModuleTileStatus::locked:
      return 0.5;
    case ModuleTileStatus::comingSoon:
    case ModuleTileStatus::inDevelopment:
      return 0.6;
    case ModuleTileStatus::available:
      break;
  }
  return 1.0;
}

double ModuleTile::plateOpacity() const {
  switch (status_) {
    case ModuleTileStatus::locked:
      return 0.45;
    case ModuleTileStatus::comingSoon:
    case ModuleTileStatus::inDevelopment:
      return 0.6;
    case ModuleTileStatus::available:
      break;
  }
  return 1.0;
}

QRectF ModuleTile::plateBox() const { return QRectF((width() - kPlate) / 2, kPlateTop, kPlate, kPlate); }

void ModuleTile::resizeEvent(QResizeEvent* event) {
  TapTarget::resizeEvent(event);
  if (customPlate_) customPlate_->setGeometry(plateBox().toRect());
}

void ModuleTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  press_.applyScale(p, rect());
  const auto c = colors(this);
  const auto k = kitColors(this);

  const auto frame = roundedRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), kRadius);
  p.fillPath(frame, c.surface);
  paintInk(p, frame);
  p.setPen(QPen(k.separator, 0.5));
  p.drawPath(frame);

  const QRectF plate = plateBox();
  if (!customPlate_) {
    p.save();
    p.setOpacity(plateOpacity());
    const bool available = status_ == ModuleTileStatus::available;
    p.fillPath(roundedRect(plate, kPlateRadius), available && plateColor_ ? *plateColor_ : k.fillMuted);
    paintIcon(p, plate, icon_, kPlateIcon, available ? kAvailableIcon : k.labelPrimary);
    p.restore();
  }

  p.save();
  p.setOpacity(labelOpacity());
  const QRectF labelArea(kModuleTilePadH, plate.bottom(), width() - 2 * kModuleTilePadH,
                         height() - plate.bottom());
  drawText(p, labelArea, label_, kitFont(this, TextStyles::footnoteMedium), k.labelPrimary,
           {.maxLines = 2, .alignment = Qt::AlignCenter});
  p.restore();

  if (showsCounter()) {
    const QString text = QString::number(count_);
    const QFont font = kitFont(this, TextStyles::caption2Bold);
    const double h = 18;
    const double w = std::max(h, textWidth(text, font) + 10);
    // 8 px above and 11 px beyond the plate's right edge.
    const QRectF pill(plate.right() + 11 - w, plate.top() - 8, w, h);
    p.fillPath(pillPath(pill), c.accent);
    drawText(p, pill, text, font, k.onColor, {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  } else if (showsTag()) {
    const QSizeF tag = moduleTagSize(this, badge_);
    // 12 px beyond the left edge and 6 px above.
    paintModuleTag(p, this, badge_, QPointF(plate.left() - 12, plate.top() - 6 - tag.height() / 2));
  }
  if (showsLockChip() || showsInDevelopmentChip()) {
    const bool locked = showsLockChip();
    const double x = locked ? plate.right() + 10 - kChip : plate.left() - 10;
    const QRectF chip(x, plate.bottom() + 10 - kChip, kChip, kChip);
    p.fillPath(roundedRect(chip, 12), locked ? k.labelPrimary : k.orange);
    paintIcon(p, chip, locked ? Icons::lock : Icons::wrench, kChipIcon, locked ? k.bgPrimary : k.onColor);
  }
}

}  // namespace halvoren
