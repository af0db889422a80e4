// The inline panels of the repeat sheet:
//
//   RepeatInsetPanel      a tinted panel (corner 16, 12 px inside, 8 px below), 30 px in when indented
//   RepeatPanelCaption    a small upper-cased caption just above the control it names
//   RepeatWeekdayCells    seven round cells, Monday to Sunday, spread over the width
//   RepeatMonthDayGrid    the days 1 to 31 in five rows of seven (the last row: 29, 30, 31 and four gaps)
//   RepeatMonthWeekChips  the weeks of the month 1st, 2nd, 3rd, 4th and Last as wrapping chips
//
//   auto* cells = new RepeatWeekdayCells({u"MONDAY"_s}, u"en"_s,
//                                        [controller](const QString& code) { controller->toggleWeekday(code); });
//   auto* panel = new RepeatInsetPanel(cells, /*indented=*/true);
//
// A selected cell or chip is filled with the accent colour and its text drawn in the colour that reads on it
// in the theme; the others have a neutral fill. A tap reports the value and changes nothing itself. Keys:
// "calendar-weekday-<code>", "calendar-monthday-<day>", "calendar-monthweek-<1…4|last>". UI thread only.
#pragma once

#include "app/core/ui/common/tap_target.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtGui/QColor>

#include <functional>
#include <optional>

namespace halvoren {

class KitLabel;

// The glyph colour on a selected cell: the accent's own contrast colour in each theme.
QColor selectedCellGlyphColor(const QWidget* widget);

class RepeatInsetPanel : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kIndent = 30;

  RepeatInsetPanel(QWidget* child, bool indented, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class RepeatPanelCaption : public QWidget {
  Q_OBJECT

 public:
  explicit RepeatPanelCaption(const QString& text, QWidget* parent = nullptr);
  QString shownText() const;

 private:
  KitLabel* label_ = nullptr;
};

// A 32 px round cell with a short text: a weekday, a day of the month, or (as a pill) a week of the month.
class RepeatRoundCell : public TapTarget {
  Q_OBJECT

 public:
  static constexpr int kDiameter = 32;

  RepeatRoundCell(QString text, bool selected, bool pill = false, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  bool isSelected() const { return selected_; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
  bool selected_;
  bool pill_;
};

class RepeatWeekdayCells : public QWidget {
  Q_OBJECT

 public:
  RepeatWeekdayCells(const QSet<QString>& selected, const QString& localeName,
                     std::function<void(const QString& code)> onTap, QWidget* parent = nullptr);
  QList<RepeatRoundCell*> cells() const { return cells_; }

 private:
  QList<RepeatRoundCell*> cells_;
};

class RepeatMonthDayGrid : public QWidget {
  Q_OBJECT

 public:
  RepeatMonthDayGrid(std::optional<int> selectedDay, std::function<void(int day)> onTap,
                     QWidget* parent = nullptr);
  // The 31 day cells in order; the four empty places of the last row are not cells.
  QList<RepeatRoundCell*> cells() const { return cells_; }
  int rowCount() const { return 5; }

 private:
  QList<RepeatRoundCell*> cells_;
};

class RepeatMonthWeekChips : public QWidget {
  Q_OBJECT

 public:
  RepeatMonthWeekChips(std::optional<int> selectedWeek, std::function<void(int week)> onTap,
                       QWidget* parent = nullptr);
  QList<RepeatRoundCell*> chips() const { return chips_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Places the chips in rows within `width`; returns the height used.
  int place(int width, bool apply) const;

  QList<RepeatRoundCell*> chips_;
};

}  // namespace halvoren
