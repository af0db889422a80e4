#include "app/core/ui/badges/module_tag_badge.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/l10n/kit_strings.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

namespace {
constexpr double kModuleTagBadgePadH = 6;
constexpr double kModuleTagBadgePadV = 2;
}  // namespace

std::optional<ModuleTagStyle> moduleTileTagStyle(const QWidget* context, ModuleTileBadge badge) {
  const auto k = kitColors(context);
  switch (badge) {
    case ModuleTileBadge::beta:
      return ModuleTagStyle{k.purple, KitStrings::of(context).kitModuleTagBeta()};
    case ModuleTileBadge::newRelease:
      return ModuleTagStyle{k.green, KitStrings::of(context).kitModuleTagNew()};
    case ModuleTileBadge::comingSoon:
      return ModuleTagStyle{k.orange, KitStrings::of(context).kitModuleTagSoon()};
    case ModuleTileBadge::none:
    case ModuleTileBadge::counter:
      break;
  }
  return std::nullopt;
}

QSizeF moduleTagSize(const QWidget* context, ModuleTileBadge badge) {
  const auto style = moduleTileTagStyle(context, badge);
  if (!style) return {};
  const QFont font = kitFont(context, TextStyles::tag);
  return {textWidth(style->label, font) + 2 * kModuleTagBadgePadH,
          QFontMetricsF(font).height() + 2 * kModuleTagBadgePadV};
}

QSizeF paintModuleTag(QPainter& painter, const QWidget* context, ModuleTileBadge badge, QPointF topLeft) {
  const auto style = moduleTileTagStyle(context, badge);
  if (!style) return {};
  const QSizeF size = moduleTagSize(context, badge);
  const QRectF box(topLeft, size);
  painter.fillPath(pillPath(box), style->color);
  drawText(painter, box, style->label, kitFont(context, TextStyles::tag), kitColors(context).onColor,
           {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  return size;
}

ModuleTagBadge* ModuleTagBadge::of(QWidget* parent, ModuleTileBadge badge) {
  if (badge != ModuleTileBadge::beta && badge != ModuleTileBadge::newRelease &&
      badge != ModuleTileBadge::comingSoon) {
    return nullptr;
  }
  return new ModuleTagBadge(badge, parent);
}

ModuleTagBadge::ModuleTagBadge(ModuleTileBadge badge, QWidget* parent) : QWidget(parent), badge_(badge) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString ModuleTagBadge::label() const {
  const auto style = moduleTileTagStyle(this, badge_);
  return style ? style->label : QString();
}

QSize ModuleTagBadge::sizeHint() const { return moduleTagSize(this, badge_).toSize() + QSize(1, 1); }

void ModuleTagBadge::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paintModuleTag(p, this, badge_, QPointF(0, 0));
}

}  // namespace halvoren
