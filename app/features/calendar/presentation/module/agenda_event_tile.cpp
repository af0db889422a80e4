#include "app/features/calendar/presentation/module/agenda_event_tile.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/l10n/calendar_module_strings.h"
#include "app/l10n/skeleton_date_format.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kDot = 10;
constexpr int kPadding = 16;
constexpr int kGap = 12;
constexpr int kChevron = 16;
constexpr int kTwoLineHeight = 60;

}  // namespace

AgendaTileFace agendaTileFace(const CalendarOccurrence& occurrence, const QString& localeName,
                              const QString& allDayText, QColor color,
                              const std::optional<QString>& calendarName) {
  AgendaTileFace face{.color = color, .allDay = occurrence.allDay, .title = occurrence.title};
  const SkeletonDateFormat hours(u"Hm"_s, localeName);
  face.start = occurrence.allDay ? allDayText : hours.format(occurrence.start.toQDateTime());
  if (!occurrence.allDay && occurrence.end) face.end = hours.format(occurrence.end->toQDateTime());
  const std::optional<QString>& name = occurrence.calendarName ? occurrence.calendarName : calendarName;
  if (name) face.subtitle = name->trimmed();
  return face;
}

int agendaTileHeight(const AgendaTileFace& face) {
  return face.subtitle.isEmpty() && face.end.isEmpty() ? AgendaEventTile::kMinHeight : kTwoLineHeight;
}

void paintAgendaTile(QPainter& p, const QRectF& box, const AgendaTileFace& face, bool highlighted,
                     const QWidget* view) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const auto& c = colors(view);
  const KitPalette k = kitColors(view);
  if (highlighted) {
    QColor tint = c.accent;
    tint.setAlphaF(0.16);
    p.fillRect(box, tint);
  }
  const double top = box.top();
  const double height = box.height();
  const double mid = top + height / 2.0;
  double x = box.left() + kPadding;
  p.setPen(Qt::NoPen);
  p.setBrush(face.color);
  p.drawEllipse(QRectF(x, mid - kDot / 2.0, kDot, kDot));
  x += kDot + kGap;

  const int timeWidth = AgendaEventTile::kTimeWidth;
  const QFont timeFont = kitFont(view, TextStyles::footnoteMedium);
  const QFont endFont = kitFont(view, TextStyles::caption);
  p.setFont(timeFont);
  p.setPen(k.labelPrimary);
  const QString startShown = QFontMetrics(timeFont).elidedText(face.start, Qt::ElideRight, timeWidth);
  if (face.allDay) {
    // "All day" may take two lines in a language whose words are longer than the column.
    p.setFont(kitFont(view, TextStyles::caption2Semibold));
    p.drawText(QRectF(x, top, timeWidth, height), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
               face.start);
  } else if (face.end.isEmpty()) {
    p.drawText(QRectF(x, top, timeWidth, height), Qt::AlignVCenter | Qt::AlignLeft, startShown);
  } else {
    p.drawText(QRectF(x, top, timeWidth, height / 2.0), Qt::AlignBottom | Qt::AlignLeft, startShown);
    p.setFont(endFont);
    p.setPen(k.labelSecondary);
    p.drawText(QRectF(x, mid + 1, timeWidth, height / 2.0), Qt::AlignTop | Qt::AlignLeft, face.end);
  }
  x += timeWidth + kGap;

  const double right = box.right() - kPadding - kChevron - 8;
  const double textWidth = std::max(0.0, right - x);
  const QFont titleFont = kitFont(view, TextStyles::callout);
  const QFont subFont = kitFont(view, TextStyles::footnote);
  p.setFont(titleFont);
  p.setPen(k.labelPrimary);
  const QString title = QFontMetrics(titleFont).elidedText(face.title, Qt::ElideRight, int(textWidth));
  if (face.subtitle.isEmpty()) {
    p.drawText(QRectF(x, top, textWidth, height), Qt::AlignVCenter | Qt::AlignLeft, title);
  } else {
    p.drawText(QRectF(x, top, textWidth, height / 2.0), Qt::AlignBottom | Qt::AlignLeft, title);
    p.setFont(subFont);
    p.setPen(k.labelSecondary);
    p.drawText(QRectF(x, mid + 1, textWidth, height / 2.0), Qt::AlignTop | Qt::AlignLeft,
               QFontMetrics(subFont).elidedText(face.subtitle, Qt::ElideRight, int(textWidth)));
  }
  paintIcon(p, QRectF(box.right() - kPadding - kChevron, mid - kChevron / 2.0, kChevron, kChevron),
            Icons::caretRight, kChevron, k.labelTertiary);
  p.restore();
}

AgendaEventTile::AgendaEventTile(CalendarOccurrence occurrence, QString localeName, QColor color,
                                 std::optional<QString> calendarName, QWidget* parent)
    : TapTarget(parent),
      occurrence_(std::move(occurrence)),
      localeName_(std::move(localeName)),
      color_(color),
      calendarName_(std::move(calendarName)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setCursor(Qt::PointingHandCursor);
}

void AgendaEventTile::showEvent(QShowEvent* event) {
  TapTarget::showEvent(event);
  // Named once it stands in its window, whose language says "All day"; the trace and every reader read it.
  setAccessibleName(accessibleText());
}

QString AgendaEventTile::accessibleText() const {
  // What the tile shows, in the order it shows it: its time, its title, its calendar (or subtitle).
  const AgendaTileFace shown = face();
  QStringList parts;
  parts << (shown.end.isEmpty() ? shown.start : shown.start + QStringLiteral(" – ") + shown.end);
  parts << shown.title;
  if (!shown.subtitle.isEmpty()) parts << shown.subtitle;
  parts.removeAll(QString());
  return parts.join(QStringLiteral(", "));
}

void AgendaEventTile::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  update();
}

AgendaTileFace AgendaEventTile::face() const {
  return agendaTileFace(occurrence_, localeName_, CalendarModuleStrings::of(this).calendarModuleAllDay(),
                        color_, calendarName_);
}

QString AgendaEventTile::startText() const { return face().start; }

QString AgendaEventTile::endText() const { return face().end; }

QString AgendaEventTile::subtitle() const { return face().subtitle; }

QSize AgendaEventTile::sizeHint() const { return QSize(320, agendaTileHeight(face())); }

QSize AgendaEventTile::minimumSizeHint() const { return QSize(200, sizeHint().height()); }

void AgendaEventTile::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintAgendaTile(p, QRectF(rect()), face(), highlighted_, this);
  QPainterPath shape;
  shape.addRect(QRectF(rect()));
  paintInk(p, shape);
}

}  // namespace halvoren
