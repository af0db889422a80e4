#include "app/features/groups/presentation/list/groups_filter_button.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/badges/count_badge.h"
#include "app/core/ui/glass/glass_surface.h"
#include "app/features/groups/presentation/list/groups_list_glyphs.h"
#include "app/l10n/groups_list_strings.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

namespace {

constexpr double kFilterIconSize = 24;
constexpr double kFilterBadgeSize = 20;

}  // namespace

GroupsFilterButton::GroupsFilterButton(QWidget* parent) : TapTarget(parent), badge_(new CountBadge(0, this)) {
  setObjectName(QStringLiteral("groups-filter-button"));
  setAccessibleName(GroupsListStrings::of(this).groupsListFilters());
  setFixedSize(sizeHint());
  badge_->setStyle(kFilterBadgeSize);
  badge_->setAttribute(Qt::WA_TransparentForMouseEvents);
  badge_->hide();
}

void GroupsFilterButton::setCount(int count) {
  if (count == count_) return;
  count_ = count;
  badge_->setCount(count);
  badge_->setVisible(count > 0);
  placeBadge();
  update();
}

void GroupsFilterButton::resizeEvent(QResizeEvent* event) {
  TapTarget::resizeEvent(event);
  placeBadge();
}

void GroupsFilterButton::placeBadge() {
  const QSize size = badge_->sizeHint();
  badge_->setGeometry(width() - size.width(), 0, size.width(), size.height());
}

void GroupsFilterButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF circle(kOverhang, kOverhang, kButtonSize, kButtonSize);
  paintGlass(p, this, circle, std::nullopt);
  QPainterPath shape;
  shape.addEllipse(circle);
  paintInk(p, shape);
  const QRectF icon(circle.center().x() - kFilterIconSize / 2, circle.center().y() - kFilterIconSize / 2,
                    kFilterIconSize, kFilterIconSize);
  paintIcon(p, icon, GroupsListGlyphs::funnel, kFilterIconSize, kitColors(this).textStrong,
            count_ >= 1 ? IconStyle::fill : IconStyle::regular);
}

}  // namespace halvoren
