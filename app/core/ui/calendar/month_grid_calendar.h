// MonthGridCalendar: the month view of the calendar screens: the month's name with a today pill and
// previous/next arrows, the weekday names (Monday first) and six weeks of day cells, each with up to
// `maxMarkers` coloured markers. It keeps no state: the screen passes the month, the selected day and the
// markers, and moves them in its callbacks.
//
//   auto* grid = new MonthGridCalendar(this);
//   grid->setMonth(shownMonth_);
//   grid->setSelectedDay(selected_);
//   grid->setLocaleName(u"ru"_s);
//   grid->setMarkersForDay([this](QDate day) { return markerColours(day); },
//                          [this](QDate day) { return strings.eventCount(eventsOn(day)); });
//   grid->setOnDaySelected([this](QDate day) { select(day); });
//   grid->setOnToday([this] { jumpToToday(); }, u"Today"_s);
//
// Day keys are local dates (QDate): monthGridDayKey turns any moment into one. Today is read from the
// widget's clock at every rebuild.
//
// By keyboard the days are one Tab stop: the arrows walk the keyboard's day (Left and Right a day, Up and
// Down a week; past the six weeks shown they pick the day they reach, which brings its month), Return,
// Enter or Space picks it, and a ring shows it. A reader hears the grid as a list named by its month and
// each day as an item of it, said with its date, "Today" for today and what its markers show ("2 events":
// the words come with the markers, in one call, so that no screen marks a day a reader hears as its date
// alone), the selected day as selected; the keyboard's day is the item focused.
//
// UI thread only.
#pragma once

#include "app/core/motion/pressable.h"

#include "foundation/time/date_time.h"

#include <QtCore/QDate>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <functional>

namespace halvoren {

class TapTarget;

// The local calendar day of `moment`.
QDate monthGridDayKey(const foundation::DateTime& moment);
// The 42 consecutive days the grid shows for the month of `month`: from the Monday on or before its first
// day.
QList<QDate> monthGridDays(QDate month);
// Whether the today pill shows: the shown month is not the current one, or the selected day is not today.
bool monthGridShowsTodayPill(QDate month, QDate selectedDay, QDate today);
// The month's name in `localeName` (date pattern "yMMMM"), its first character upper-cased.
QString monthGridTitle(QDate month, const QString& localeName);
// The abbreviated weekday names in `localeName` (date pattern "E"), Monday first, upper-cased.
QStringList monthGridWeekdayNames(const QString& localeName);

class MonthGridCalendar : public QWidget {
  Q_OBJECT

 public:
  using MarkersForDay = std::function<QList<QColor>(QDate)>;
  // What a reader hears of a day after its date: what its markers show; an empty text for a day without.
  using DescribeDay = std::function<QString(QDate)>;

  explicit MonthGridCalendar(QWidget* parent = nullptr);
  ~MonthGridCalendar() override;

  void setMonth(const foundation::DateTime& month);
  void setSelectedDay(const foundation::DateTime& selectedDay);
  void setLocaleName(const QString& localeName);
  void setMarkersForDay(MarkersForDay markersForDay, DescribeDay describe);
  void setMaxMarkers(int maxMarkers);
  void setOnDaySelected(std::function<void(QDate)> onDaySelected);
  void setOnPreviousMonth(std::function<void()> onPrevious);
  void setOnNextMonth(std::function<void()> onNext);
  // Without a callback no today pill is shown.
  void setOnToday(std::function<void()> onToday, const QString& todayLabel);

  // What the last rebuild laid out (tests and screens read it).
  const QList<QDate>& days() const { return days_; }
  QDate today() const { return today_; }
  QList<QColor> markersShown(int cell) const;
  bool isTodayPillShown() const;
  QRectF cellRect(int cell) const;
  // The day the arrows move and Return picks: the selected day, when it is shown.
  QDate keyboardDay() const { return keyboardDay_; }
  // What a reader hears of the day in `cell`.
  QString spokenDay(int cell) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return QSize(280, sizeHint().height()); }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  friend class MonthGridAccessible;
  friend class MonthGridDayAccessible;
  void rebuild();
  // Moves the keyboard's day by `days`, or picks the day reached when it is not shown.
  void moveKeyboardDay(int days);
  // Tells a reader the keyboard's day, while the grid has the keyboard.
  void announceKeyboardDay();
  void layoutHeader();
  int cellAt(QPointF position) const;
  double gridTop() const;

  QDate month_;
  QDate selected_;
  QString localeName_ = QStringLiteral("en");
  MarkersForDay markersForDay_;
  int maxMarkers_ = 4;
  std::function<void(QDate)> onDaySelected_;
  std::function<void()> onToday_;
  QString todayLabel_;
  DescribeDay describeDay_;
  QDate keyboardDay_;
  // The accessibility interfaces of the day cells (QAccessible ids, by cell), made as a reader asks for them
  // and let go with the grid.
  mutable QList<unsigned> dayInterfaceIds_;

  QList<QDate> days_;
  QList<QList<QColor>> markers_;
  QDate today_;
  QString title_;
  QStringList weekdays_;
  int pressedCell_ = -1;

  TapTarget* todayPill_ = nullptr;
  TapTarget* previous_ = nullptr;
  TapTarget* next_ = nullptr;
};

}  // namespace halvoren
