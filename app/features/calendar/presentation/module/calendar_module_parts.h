// Small pieces the calendar module and its agenda pane share: a day key as the local midnight the occurrence
// providers are keyed by, a one-line row with a trailing accent word ("No events … Add", "… Retry"), a
// centred message with an icon, and the agenda card of a day's occurrences.
//
//   auto* row = new CalendarTextRow(texts.calendarModuleNoEvents(), texts.calendarModuleAdd());
//   row->setOnTap([this] { openCreate(day); });
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"
#include "app/features/calendar/presentation/module/calendar_agenda_rules.h"

#include "foundation/time/date_time.h"

#include <QtCore/QDate>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>
#include <optional>

namespace halvoren {

// Local 00:00 of `day`.
foundation::DateTime calendarDayStart(QDate day);

class CalendarTextRow : public TapTarget {
  Q_OBJECT

 public:
  CalendarTextRow(QString text, std::optional<QString> trailing, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  const std::optional<QString>& trailing() const { return trailing_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return QSize(160, sizeHint().height()); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  std::optional<QString> trailing_;
};

// The key of an occurrence's tile under `day`, unique among the tiles of one list (`used`): a multi-day
// occurrence's first tile takes `prefix` and its id, the others the day's as well.
QString calendarTileKey(const QString& prefix, const CalendarOccurrence& occurrence, QDate day,
                        QSet<QString>& used);

struct CalendarAgendaCardOptions {
  // "agenda-event-" (the selected day's), "preview-event-" (the upcoming preview's) or "pane-agenda-event-"
  QString keyPrefix;
  std::optional<QString> highlightedId;
  std::function<void(const CalendarOccurrence&)> onTap;
  // The card's day, which its tiles' times are told for; for a card of a list of days, also the keys its list
  // has given, so that an occurrence under several days has a tile of its own name under each.
  QDate day;
  QSet<QString>* usedKeys = nullptr;
};

// A form card with one AgendaEventTile per occurrence, in the given order.
QWidget* buildCalendarAgendaCard(const QList<CalendarOccurrence>& occurrences, const CalendarsById& calendars,
                                 const QString& localeName, const CalendarAgendaCardOptions& options,
                                 QWidget* parent);

// The module's glyphs beyond the calendar's shared ones (calendar_glyphs.h).
namespace CalendarModuleGlyphs {
inline constexpr char32_t moduleOff = 0xE4A8;   // prohibit
inline constexpr char32_t connection = 0xE4F2;  // wifi-slash
inline constexpr char32_t filter = 0xE266;      // funnel
}  // namespace CalendarModuleGlyphs

}  // namespace halvoren
