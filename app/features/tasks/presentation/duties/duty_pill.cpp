#include "app/features/tasks/presentation/duties/duty_pill.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/tasks/presentation/duties/duty_glyphs.h"
#include "app/l10n/tasks_duties_strings.h"

#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kDutyPillHeight = 26;
constexpr double kDutyPillPaddingX = 10;
constexpr double kDutyPillIcon = 14;
constexpr double kDutyPillChevron = 12;
constexpr double kDutyPillGap = 5;
constexpr double kDutyPillTint = 0.12;

QFont dutyPillFont(const QWidget* w) {
  QFont font = kitFont(w, TextStyles::footnoteMedium);
  font.setWeight(QFont::DemiBold);
  return font;
}

}  // namespace

DutyPill::DutyPill(std::function<void()> onTap, QWidget* parent) : TapTarget(parent) {
  setObjectName(u"task-duty-pill"_s);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setOnTap(std::move(onTap));
  setAccessibleName(label());
  setCursor(Qt::PointingHandCursor);
}

QString DutyPill::label() const { return TasksDutiesStrings::of(this).dutyCardTitle(); }

QSize DutyPill::sizeHint() const {
  const double w = 2 * kDutyPillPaddingX + kDutyPillIcon + 2 * kDutyPillGap + kDutyPillChevron +
                   textWidth(label(), dutyPillFont(this));
  return QSize(int(std::ceil(w)) + 2, int(kDutyPillHeight));
}

void DutyPill::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor accent = colors(this).accent;
  const QPainterPath shape = pillPath(rect());
  p.fillPath(shape, withOpacity(accent, kDutyPillTint));
  paintInk(p, shape);
  const double mid = height() / 2.0;
  paintIcon(p, QRectF(kDutyPillPaddingX, mid - kDutyPillIcon / 2, kDutyPillIcon, kDutyPillIcon),
            DutyGlyphs::repeat, kDutyPillIcon, accent);
  const QFont font = dutyPillFont(this);
  const double left = kDutyPillPaddingX + kDutyPillIcon + kDutyPillGap;
  const double chevronLeft = width() - kDutyPillPaddingX - kDutyPillChevron;
  const double th = textHeight(label(), font, chevronLeft - kDutyPillGap - left);
  drawText(p, QRectF(left, mid - th / 2, chevronLeft - kDutyPillGap - left, th + 2), label(), font, accent);
  paintIcon(p, QRectF(chevronLeft, mid - kDutyPillChevron / 2, kDutyPillChevron, kDutyPillChevron),
            DutyGlyphs::caretRight, kDutyPillChevron, kitColors(this).labelTertiary);
}

QWidget* buildDutyPill(std::function<void()> onTap, QWidget* parent) {
  return new DutyPill(std::move(onTap), parent);
}

}  // namespace halvoren
