// AgendaEventTile: one occurrence in the card of a day it covers: a dot in its colour, the time column, the
// title on one line and the calendar's name under it, and a chevron. The tile of the occurrence shown beside
// the list is tinted.
//
// The time column tells what holds on the tile's day: "All day" for an all-day occurrence; on the day a timed
// one starts, its start with its end under it (the end " +N" when it falls N days later, as the event's page
// writes it); on a day it runs through, "All day"; on the later day it ends, "Until 12:00".
//
//   auto* tile = new AgendaEventTile(occurrence, day, u"en"_s, colour, calendar ? calendar->name : std::nullopt);
//   tile->setOnTap([=] { open(occurrence); });
//   tile->setHighlighted(occurrence.occurrenceId == selectedId);
//
// A painted list draws the same tile without the widget: it works out the tile's face once and paints it
// into a row's box.
//
//   const AgendaTileFace face = agendaTileFace(occurrence, day, localeName, texts, colour, calendarName);
//   paintAgendaTile(p, box, face, highlighted, view);
//   const QString heard = agendaTileSpokenText(face);
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"
#include "app/features/calendar/domain/calendar_occurrence.h"

#include <QtCore/QDate>
#include <QtGui/QColor>

#include <optional>

class QPainter;

namespace halvoren {

class CalendarModuleStrings;

// What a tile shows, in the language it was worked out in.
struct AgendaTileFace {
  QColor color;
  bool timeWraps = false;  // the time column is one text that may take two lines: "All day", "Until 12:00"
  QString start;           // that text, or the start time
  QString end;             // the end time under the start; empty for none
  QString title;
  QString subtitle;  // empty for none
  bool operator==(const AgendaTileFace&) const = default;
};

// The face of `occurrence` in the card of `day`, one of the days it covers (dayKeys; an invalid day reads as
// its first); times in `localeName`, words from `texts`. The calendar's name stands in when the occurrence names none.
AgendaTileFace agendaTileFace(const CalendarOccurrence& occurrence, QDate day, const QString& localeName,
                              const CalendarModuleStrings& texts, QColor color,
                              const std::optional<QString>& calendarName);
// What a reader hears of a tile, in the order it shows: its time ("10:00 – 11:30"), its title, its subtitle:
// "10:00 – 11:30, Sunday service, Grace Church". Every list of tiles names them by it.
QString agendaTileSpokenText(const AgendaTileFace& face);
// 60 px with a second line (an end time or a subtitle), else 52.
int agendaTileHeight(const AgendaTileFace& face);
// The tile's dot, time column, texts and chevron in `box`, on the highlight's tint when `highlighted`.
void paintAgendaTile(QPainter& p, const QRectF& box, const AgendaTileFace& face, bool highlighted,
                     const QWidget* view);

class AgendaEventTile : public TapTarget {
  Q_OBJECT

 public:
  static constexpr int kMinHeight = 52;
  static constexpr int kTimeWidth = 50;

  AgendaEventTile(CalendarOccurrence occurrence, QDate day, QString localeName, QColor color,
                  std::optional<QString> calendarName, QWidget* parent = nullptr);

  void setHighlighted(bool highlighted);
  bool highlighted() const { return highlighted_; }
  const CalendarOccurrence& occurrence() const { return occurrence_; }
  QDate day() const { return day_; }
  QColor color() const { return color_; }
  // What the tile writes: the time column's two lines (the second may be empty) and the subtitle (empty when
  // none is shown).
  QString startText() const;
  QString endText() const;
  QString subtitle() const;
  AgendaTileFace face() const;
  // agendaTileSpokenText of its face.
  QString accessibleText() const override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  CalendarOccurrence occurrence_;
  QDate day_;
  QString localeName_;
  QColor color_;
  std::optional<QString> calendarName_;
  bool highlighted_ = false;
};

}  // namespace halvoren
