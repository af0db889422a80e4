#include "app/features/calendar/presentation/module/agenda_event_tile.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/list/list_row_model.h"
#include "app/features/calendar/presentation/widgets/calendar_end_time_text.h"
#include "app/l10n/calendar_module_strings.h"
#include "app/l10n/skeleton_date_format.h"

#include "foundation/time/calendar.h"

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

// The time column of the tile under `day`.
void setTileTimes(AgendaTileFace& face, const CalendarOccurrence& occurrence, QDate day,
                  const QString& localeName, const CalendarModuleStrings& texts) {
  if (occurrence.allDay) {
    face.timeWraps = true;
    face.start = texts.calendarModuleAllDay();
    return;
  }
  const SkeletonDateFormat hours(u"Hm"_s, localeName);
  const foundation::DateTime start = occurrence.start.toLocal();
  if (!day.isValid() || day <= start.date()) {
    face.start = hours.format(start.toQDateTime());
    if (occurrence.end) face.end = calendarEndTimeText(start, *occurrence.end, localeName);
    return;
  }
  // A later day: neither the start nor (unless it ends before the next midnight) the end is that day's.
  const foundation::DateTime end = occurrence.effectiveEnd().toLocal();
  face.timeWraps = true;
  face.start = end < foundation::startOfLocalDay(day.addDays(1))
                   ? texts.calendarModuleUntil(hours.format(end.toQDateTime()))
                   : texts.calendarModuleAllDay();
}

}  // namespace

AgendaTileFace agendaTileFace(const CalendarOccurrence& occurrence, QDate day, const QString& localeName,
                              const CalendarModuleStrings& texts, QColor color,
                              const std::optional<QString>& calendarName) {
  AgendaTileFace face{.color = color, .title = occurrence.title};
  setTileTimes(face, occurrence, day, localeName, texts);
  const std::optional<QString>& name = occurrence.calendarName ? occurrence.calendarName : calendarName;
  if (name) face.subtitle = name->trimmed();
  return face;
}

QString agendaTileSpokenText(const AgendaTileFace& face) {
  const QString time = face.end.isEmpty() ? face.start : face.start + u" – "_s + face.end;
  return ListRowModel::spokenRow({time, face.title, face.subtitle});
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
  if (face.timeWraps) {
    // "All day" or "Until 12:00" may take two lines when its words are longer than the column.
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

AgendaEventTile::AgendaEventTile(CalendarOccurrence occurrence, QDate day, QString localeName, QColor color,
                                 std::optional<QString> calendarName, QWidget* parent)
    : TapTarget(parent),
      occurrence_(std::move(occurrence)),
      day_(day),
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

QString AgendaEventTile::accessibleText() const { return agendaTileSpokenText(face()); }

void AgendaEventTile::setHighlighted(bool highlighted) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  update();
}

AgendaTileFace AgendaEventTile::face() const {
  return agendaTileFace(occurrence_, day_, localeName_, CalendarModuleStrings::of(this), color_,
                        calendarName_);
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
