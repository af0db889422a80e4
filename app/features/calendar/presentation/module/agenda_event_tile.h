// AgendaEventTile: one occurrence in a day's card: a dot in its colour, the time column ("All day", or the
// start with the end under it), the title on one line and the calendar's name under it, and a chevron. The
// tile of the occurrence shown beside the list is tinted.
//
//   auto* tile = new AgendaEventTile(occurrence, u"en"_s, colour, calendar ? calendar->name : std::nullopt);
//   tile->setOnTap([=] { open(occurrence); });
//   tile->setHighlighted(occurrence.occurrenceId == selectedId);
//
// A painted list draws the same tile without the widget: it works out the tile's face once and paints it
// into a row's box.
//
//   const AgendaTileFace face = agendaTileFace(occurrence, localeName, allDayText, colour, calendarName);
//   paintAgendaTile(p, box, face, highlighted, view);
//
// UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"
#include "app/features/calendar/domain/calendar_occurrence.h"

#include <QtGui/QColor>

#include <optional>

class QPainter;

namespace halvoren {

// What a tile shows, in the language it was worked out in.
struct AgendaTileFace {
  QColor color;
  bool allDay = false;
  QString start;  // "All day", or the start time
  QString end;    // the end time under the start; empty for none
  QString title;
  QString subtitle;  // empty for none
  bool operator==(const AgendaTileFace&) const = default;
};

// `allDayText` is "All day" in the view's language; the calendar's name stands in when the occurrence names
// none.
AgendaTileFace agendaTileFace(const CalendarOccurrence& occurrence, const QString& localeName,
                              const QString& allDayText, QColor color,
                              const std::optional<QString>& calendarName);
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

  AgendaEventTile(CalendarOccurrence occurrence, QString localeName, QColor color,
                  std::optional<QString> calendarName, QWidget* parent = nullptr);

  void setHighlighted(bool highlighted);
  bool highlighted() const { return highlighted_; }
  const CalendarOccurrence& occurrence() const { return occurrence_; }
  QColor color() const { return color_; }
  // What the tile writes: the time column's two lines (the second may be empty) and the subtitle (empty when
  // none is shown).
  QString startText() const;
  QString endText() const;
  QString subtitle() const;
  AgendaTileFace face() const;
  // A reader hears the tile as it shows: "10:00 – 11:30, Sunday service, Grace Church".
  QString accessibleText() const override;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  CalendarOccurrence occurrence_;
  QString localeName_;
  QColor color_;
  std::optional<QString> calendarName_;
  bool highlighted_ = false;
};

}  // namespace halvoren
