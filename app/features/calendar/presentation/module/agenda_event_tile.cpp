#include "app/features/calendar/presentation/module/agenda_event_tile.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/l10n/calendar_module_strings.h"
#include "app/l10n/skeleton_date_format.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kDot = 10;
constexpr int kPadding = 16;
constexpr int kGap = 12;
constexpr int kChevron = 16;

}  // namespace

AgendaEventTile::AgendaEventTile(CalendarOccurrence occurrence, QString localeName, QColor color,
                                 std::optional<QString> calendarName, QWidget* parent)
    : TapTarget(parent),
      occurrence_(std::move(occurrence)),
      localeName_(std::move(localeName)),
      color_(color),
      calendarName_(std::move(calendarName)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(occurrence_.title);
}

void AgendaEventTile::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  update();
}

QString AgendaEventTile::startText() const {
  if (occurrence_.allDay) return CalendarModuleStrings::of(this).calendarModuleAllDay();
  return SkeletonDateFormat(u"Hm"_s, localeName_).format(occurrence_.start.toQDateTime());
}

QString AgendaEventTile::endText() const {
  if (occurrence_.allDay || !occurrence_.end) return {};
  return SkeletonDateFormat(u"Hm"_s, localeName_).format(occurrence_.end->toQDateTime());
}

QString AgendaEventTile::subtitle() const {
  const std::optional<QString>& name = occurrence_.calendarName ? occurrence_.calendarName : calendarName_;
  return name ? name->trimmed() : QString();
}

QSize AgendaEventTile::sizeHint() const {
  const bool twoLines = !subtitle().isEmpty() || !endText().isEmpty();
  return QSize(320, twoLines ? 60 : kMinHeight);
}

QSize AgendaEventTile::minimumSizeHint() const { return QSize(200, sizeHint().height()); }

void AgendaEventTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto& c = colors(this);
  const KitPalette k = kitColors(this);
  if (highlighted_) {
    QColor tint = c.accent;
    tint.setAlphaF(0.16);
    p.fillRect(rect(), tint);
  }
  const double mid = height() / 2.0;
  double x = kPadding;
  p.setPen(Qt::NoPen);
  p.setBrush(color_);
  p.drawEllipse(QRectF(x, mid - kDot / 2.0, kDot, kDot));
  x += kDot + kGap;

  const QString start = startText();
  const QString end = endText();
  const QFont timeFont = kitFont(this, TextStyles::footnoteMedium);
  const QFont endFont = kitFont(this, TextStyles::caption);
  p.setFont(timeFont);
  p.setPen(k.labelPrimary);
  const QFontMetrics timeMetrics(timeFont);
  const QString startShown = timeMetrics.elidedText(start, Qt::ElideRight, kTimeWidth);
  if (occurrence_.allDay) {
    // "All day" may take two lines in a language whose words are longer than the column.
    p.setFont(kitFont(this, TextStyles::caption2Semibold));
    p.drawText(QRectF(x, 0, kTimeWidth, height()), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
               start);
  } else if (end.isEmpty()) {
    p.drawText(QRectF(x, 0, kTimeWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, startShown);
  } else {
    p.drawText(QRectF(x, 0, kTimeWidth, mid), Qt::AlignBottom | Qt::AlignLeft, startShown);
    p.setFont(endFont);
    p.setPen(k.labelSecondary);
    p.drawText(QRectF(x, mid + 1, kTimeWidth, mid), Qt::AlignTop | Qt::AlignLeft, end);
  }
  x += kTimeWidth + kGap;

  const double right = width() - kPadding - kChevron - 8;
  const double textWidth = std::max(0.0, right - x);
  const QFont titleFont = kitFont(this, TextStyles::callout);
  const QFont subFont = kitFont(this, TextStyles::footnote);
  const QString sub = subtitle();
  p.setFont(titleFont);
  p.setPen(k.labelPrimary);
  const QString title = QFontMetrics(titleFont).elidedText(occurrence_.title, Qt::ElideRight, int(textWidth));
  if (sub.isEmpty()) {
    p.drawText(QRectF(x, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, title);
  } else {
    p.drawText(QRectF(x, 0, textWidth, mid), Qt::AlignBottom | Qt::AlignLeft, title);
    p.setFont(subFont);
    p.setPen(k.labelSecondary);
    p.drawText(QRectF(x, mid + 1, textWidth, mid), Qt::AlignTop | Qt::AlignLeft,
               QFontMetrics(subFont).elidedText(sub, Qt::ElideRight, int(textWidth)));
  }
  paintIcon(p, QRectF(width() - kPadding - kChevron, mid - kChevron / 2.0, kChevron, kChevron),
            Icons::caretRight, kChevron, k.labelTertiary);
  QPainterPath shape;
  shape.addRect(QRectF(rect()));
  paintInk(p, shape);
}

}  // namespace halvoren
