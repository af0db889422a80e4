#include "app/features/events/presentation/day_view/schedule_pills.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/l10n/events_schedule_strings.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

namespace halvoren {

namespace {

constexpr double kPillPadX = 8;
constexpr double kPillHeight = 20;
constexpr double kPillIcon = 12;
constexpr double kPillIconGap = 4;
constexpr char32_t kPillWarningGlyph = 0xE4E0;

}  // namespace

QColor ScheduleColors::accent(const QWidget* w) { return colors(w).accent; }
QColor ScheduleColors::onAccent(const QWidget* w) { return colors(w).onAccent; }
QColor ScheduleColors::attentionFill(const QWidget* w) { return colors(w).warningSurface; }
QColor ScheduleColors::attentionText(const QWidget* w) { return colors(w).warning; }
QColor ScheduleColors::confirmationFill(const QWidget* w) { return colors(w).successSurface; }
QColor ScheduleColors::confirmationText(const QWidget* w) { return colors(w).success; }
QColor ScheduleColors::neutralFill(const QWidget* w) { return kitColors(w).fillTertiary; }
QColor ScheduleColors::primaryText(const QWidget* w) { return colors(w).textPrimary; }
QColor ScheduleColors::secondaryText(const QWidget* w) { return colors(w).textSecondary; }
QColor ScheduleColors::tertiaryText(const QWidget* w) { return colors(w).textTertiary; }
QColor ScheduleColors::cardSurface(const QWidget* w) { return colors(w).card; }
QColor ScheduleColors::nowLine(const QWidget* w) { return kitColors(w).red; }
QColor ScheduleColors::pastTint(const QWidget* w) {
  return withOpacity(nowLine(w), isDarkTheme(w) ? 0.1 : 0.08);
}

SchedulePill::SchedulePill(QString label, ColorOf fill, ColorOf text, std::optional<char32_t> icon,
                           QWidget* parent)
    : QWidget(parent), label_(std::move(label)), fill_(std::move(fill)), text_(std::move(text)), icon_(icon) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
  installKitAccessibility();
}

void SchedulePill::setLabel(const QString& label) {
  if (label == label_) return;
  label_ = label;
  updateGeometry();
  update();
  notifyAccessibleName(this);
}

void SchedulePill::setColors(ColorOf fill, ColorOf text) {
  fill_ = std::move(fill);
  text_ = std::move(text);
  update();
}

QSize SchedulePill::sizeHint() const {
  const QFontMetricsF metrics(kitFont(this, TextStyles::caption2Semibold));
  double width = 2 * kPillPadX + metrics.horizontalAdvance(label_);
  if (icon_) width += kPillIcon + kPillIconGap;
  return QSize(static_cast<int>(std::ceil(width)), static_cast<int>(kPillHeight));
}

QSize SchedulePill::minimumSizeHint() const {
  return QSize(static_cast<int>(2 * kPillPadX + (icon_ ? kPillIcon + kPillIconGap : 0) + 12),
               static_cast<int>(kPillHeight));
}

void SchedulePill::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(0, (height() - kPillHeight) / 2, width(), kPillHeight);
  p.setPen(Qt::NoPen);
  p.setBrush(fill_(this));
  p.drawRoundedRect(box, kPillHeight / 2, kPillHeight / 2);
  double x = kPillPadX;
  const QColor text = text_(this);
  if (icon_) {
    paintIcon(p, QRectF(x, box.top() + (kPillHeight - kPillIcon) / 2, kPillIcon, kPillIcon), *icon_,
              kPillIcon, text);
    x += kPillIcon + kPillIconGap;
  }
  const QFont font = kitFont(this, TextStyles::caption2Semibold);
  p.setFont(font);
  p.setPen(text);
  const QRectF textBox(x, box.top(), std::max(0.0, box.right() - kPillPadX - x), kPillHeight);
  p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
             QFontMetricsF(font).elidedText(label_, Qt::ElideRight, textBox.width()));
}

SchedulePill* makeScheduleNowPill(QWidget* parent) {
  auto* pill = new SchedulePill(EventsScheduleStrings::of(parent).eventScheduleNowPill(),
                                &ScheduleColors::accent, &ScheduleColors::onAccent, std::nullopt, parent);
  return pill;
}

SchedulePill* makeScheduleConflictPill(QWidget* parent) {
  return new SchedulePill(EventsScheduleStrings::of(parent).eventScheduleConflictPill(),
                          &ScheduleColors::attentionFill, &ScheduleColors::attentionText, kPillWarningGlyph,
                          parent);
}

SchedulePill* makeScheduleOffsitePill(QWidget* parent) {
  return new SchedulePill(EventsScheduleStrings::of(parent).eventScheduleOffsitePill(),
                          &ScheduleColors::attentionFill, &ScheduleColors::attentionText, std::nullopt,
                          parent);
}

}  // namespace halvoren
