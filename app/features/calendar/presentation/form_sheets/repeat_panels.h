// The inline panels of the repeat sheet:
//
//   RepeatInsetPanel      a tinted panel (corner 16, 12 px inside, 8 px below), 30 px in when indented
//   RepeatPanelCaption    a small upper-cased caption just above the control it names
//   RepeatWeekdayCells    seven round cells, Monday to Sunday, spread over the width
//   RepeatMonthDayGrid    the days 1 to 31 in five rows of seven (the last row: 29, 30, 31 and four gaps)
//   RepeatMonthWeekChips  the weeks of the month 1st, 2nd, 3rd, 4th and Last as wrapping chips
//   RepeatPanelReveal     the place of a panel that opens and closes with a 280 ms size animation
//
//   auto* cells = new RepeatWeekdayCells({u"MONDAY"_s}, u"en"_s,
//                                        [controller](const QString& code) { controller->toggleWeekday(code); });
//   auto* panel = new RepeatInsetPanel(cells, /*indented=*/true);
//
// A selected cell or chip is filled with the accent colour and its text drawn in the colour that reads on it
// in the theme; the others have a neutral fill. A tap reports the value and changes nothing itself. Keys:
// "calendar-weekday-<code>", "calendar-monthday-<day>", "calendar-monthweek-<1…4|last>". UI thread only.
#pragma once

#include "app/core/ui/common/toggle_target.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtGui/QColor>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class ClockAnimation;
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
// Read by its text as chosen or not: a weekday as one of several (`chip`), a day or a week as the one choice.
class RepeatRoundCell : public ToggleTarget {
  Q_OBJECT

 public:
  static constexpr int kDiameter = 32;

  RepeatRoundCell(QString text, bool selected, ToggleKind kind, bool pill = false, QWidget* parent = nullptr);

  const QString& text() const { return text_; }
  bool isSelected() const { return isChecked(); }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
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

// The place of a panel under a repeat option (or of the end-of-repeat section): when its content comes, goes
// or changes height, its height runs from the one shown to the new content's over 280 ms, ease-out cubic,
// the content anchored at the top and clipped below. Content that goes is gone at once; the space it took
// closes. Without content it is 0 high. Runs on the clock of `clockScope` (a FakeClock in tests): the sheet's
// body, which stays in the window while the reveal moves to pages that join it only once they are filled.
//
//   auto* reveal = new RepeatPanelReveal(body);
//   reveal->setContent(new RepeatInsetPanel(cells, true), /*animate=*/false);   // shown as it opens
//   reveal->setContent(nullptr);                                                 // closes in 280 ms
class RepeatPanelReveal : public QWidget {
  Q_OBJECT

 public:
  static constexpr std::chrono::milliseconds kDuration{280};

  explicit RepeatPanelReveal(QWidget* clockScope, QWidget* parent = nullptr);
  ~RepeatPanelReveal() override;

  // Puts `content` (owned from now on; none for nothing) in place of the current one, which goes at once
  // (later, as a tap inside it may be running). The height animates from the one shown to the content's;
  // without `animate` it jumps there.
  void setContent(QWidget* content, bool animate = true);
  QWidget* content() const { return content_; }
  // Runs whenever the shown height changes, each frame while animating.
  void setOnHeightChanged(std::function<void()> onHeightChanged) {
    onHeightChanged_ = std::move(onHeightChanged);
  }

  // The height shown at `width`: the content's, or, while animating, between the one it started from and it.
  int shownHeight(int width) const;
  bool isAnimating() const;

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return shownHeight(width); }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool event(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  int contentHeight(int width) const;
  void placeContent();
  void heightChanged();

  QPointer<QWidget> clockScope_;
  QPointer<QWidget> content_;
  int from_ = 0;
  std::unique_ptr<ClockAnimation> animation_;
  std::function<void()> onHeightChanged_;
};

}  // namespace halvoren
