#include "app/features/calendar/presentation/module/calendar_module_parts.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/features/calendar/presentation/module/agenda_event_tile.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kRowHeight = 52;
}  // namespace

foundation::DateTime calendarDayStart(QDate day) {
  return foundation::DateTime::local(day.year(), day.month(), day.day());
}

CalendarTextRow::CalendarTextRow(QString text, std::optional<QString> trailing, QWidget* parent)
    : TapTarget(parent), text_(std::move(text)), trailing_(std::move(trailing)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(trailing_ ? text_ + u", "_s + *trailing_ : text_);
}

QSize CalendarTextRow::sizeHint() const { return QSize(320, kRowHeight); }

void CalendarTextRow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box = QRectF(rect()).adjusted(16, 0, -16, 0);
  double trailingWidth = 0;
  if (trailing_) {
    const QFont font = kitFont(this, TextStyles::calloutSemibold);
    trailingWidth = QFontMetricsF(font).horizontalAdvance(*trailing_) + 12;
    p.setFont(font);
    p.setPen(colors(this).accent);
    p.drawText(box, Qt::AlignVCenter | Qt::AlignRight, *trailing_);
  }
  const QFont font = kitFont(this, TextStyles::callout);
  p.setFont(font);
  p.setPen(kitColors(this).labelSecondary);
  const QRectF textBox = box.adjusted(0, 0, -trailingWidth, 0);
  p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
             QFontMetrics(font).elidedText(text_, Qt::ElideRight, int(textBox.width())));
  QPainterPath shape;
  shape.addRect(QRectF(rect()));
  paintInk(p, shape);
}

QString calendarTileKey(const QString& prefix, const CalendarOccurrence& occurrence, QDate day,
                        QSet<QString>& used) {
  QString key = prefix + occurrence.occurrenceId;
  if (used.contains(key)) key += u"-on-"_s + day.toString(Qt::ISODate);
  used.insert(key);
  return key;
}

QWidget* buildCalendarAgendaCard(const QList<CalendarOccurrence>& occurrences, const CalendarsById& calendars,
                                 const QString& localeName, const CalendarAgendaCardOptions& options,
                                 QWidget* parent) {
  QList<QWidget*> tiles;
  for (const CalendarOccurrence& occurrence : occurrences) {
    const auto found = calendars.constFind(occurrence.calendarId);
    const Calendar* calendar = found == calendars.cend() ? nullptr : &*found;
    auto* tile = new AgendaEventTile(occurrence, options.day, localeName,
                                     calendarOccurrenceColor(occurrence, calendar),
                                     calendar ? std::optional<QString>(calendar->name) : std::nullopt);
    tile->setObjectName(options.usedKeys
                            ? calendarTileKey(options.keyPrefix, occurrence, options.day, *options.usedKeys)
                            : options.keyPrefix + occurrence.occurrenceId);
    tile->setHighlighted(options.highlightedId && *options.highlightedId == occurrence.occurrenceId);
    if (options.onTap) {
      auto onTap = options.onTap;
      tile->setOnTap([onTap, occurrence] { onTap(occurrence); });
    }
    tiles.append(tile);
  }
  auto* card = new HalvorenFormCard(tiles, parent);
  card->setDividerIndent(16 + 10 + 12, 0);
  return card;
}

}  // namespace halvoren
