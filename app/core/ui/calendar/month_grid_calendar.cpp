#include "app/core/ui/calendar/month_grid_calendar.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/accessible_control.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/tap_target.h"
#include "app/l10n/kit_strings.h"
#include "foundation/async/clock.h"

#include <QtCore/QPointer>
#include <QtGui/QAccessible>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAccessibleWidget>

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace halvoren {

namespace {

constexpr double kHeaderLeft = 16;
constexpr double kHeaderTop = 8;
constexpr double kHeaderRight = 4;
constexpr double kHeaderBottom = 4;
constexpr double kArrow = 44;
constexpr double kPillGap = 4;
constexpr double kPillPadH = 12;
constexpr double kPillPadV = 6;
constexpr double kSide = 16;
constexpr double kWeekdayHeight = 16;
constexpr double kGridTop = 4;
constexpr double kGridBottom = 12;
constexpr double kCellPadV = 4;
constexpr double kCircle = 32;
constexpr double kMarkerGap = 3;
constexpr double kMarkerRow = 6;
constexpr double kMarker = 6;
constexpr double kMarkerSpacing = 2;
constexpr double kRing = 1.5;
constexpr double kCellHeight = kCellPadV + kCircle + kMarkerGap + kMarkerRow + kCellPadV;
constexpr int kWeeks = 6;
constexpr int kCells = kWeeks * 7;

constexpr TextStyle kTitleStyle{20, QFont::DemiBold, -0.45};
constexpr TextStyle kPillStyle{13, QFont::Medium};
constexpr TextStyle kWeekdayStyle{12, QFont::Normal};
constexpr TextStyle kDayStyle{13, QFont::Normal, -0.08};
constexpr TextStyle kDayStrongStyle{13, QFont::DemiBold, -0.08};

// ICU formats at noon UTC with a UTC formatter, so the day shown never depends on the device's zone.
QString formatWithSkeleton(QDate date, const QString& skeleton, const QString& localeName) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale locale(localeName.toUtf8().constData());
  std::unique_ptr<icu::DateTimePatternGenerator> generator(
      icu::DateTimePatternGenerator::createInstance(locale, status));
  if (U_FAILURE(status)) return date.toString(Qt::ISODate);
  const icu::UnicodeString pattern =
      generator->getBestPattern(icu::UnicodeString(reinterpret_cast<const char16_t*>(skeleton.utf16()),
                                                   static_cast<int32_t>(skeleton.size())),
                                status);
  icu::SimpleDateFormat format(pattern, locale, status);
  if (U_FAILURE(status)) return date.toString(Qt::ISODate);
  format.adoptTimeZone(icu::TimeZone::createTimeZone("Etc/UTC"));
  const UDate when = static_cast<UDate>(QDateTime(date, QTime(12, 0), Qt::UTC).toMSecsSinceEpoch());
  icu::UnicodeString text;
  format.format(when, text);
  return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

QString capitalizedFirst(const QString& text) {
  if (text.isEmpty()) return text;
  return text.left(1).toUpper() + text.mid(1);
}

// The today pill and the month arrows: tappable, growing while pressed.
class GridButton : public TapTarget {
 public:
  GridButton(const QString& key, QWidget* parent)
      : TapTarget(parent), press_(this, PressEffect::grow, PressHaptic::selection) {
    setObjectName(key);
  }

  void setGlyph(char32_t glyph) { glyph_ = glyph; }
  void setLabel(const QString& label) {
    label_ = label;
    setAccessibleName(label);
  }

  QSize sizeHint() const override {
    if (label_.isEmpty()) return QSize(static_cast<int>(kArrow), static_cast<int>(kArrow));
    const double w = textWidth(label_, kitFont(this, kPillStyle)) + 2 * kPillPadH;
    return QSize(static_cast<int>(std::ceil(w)), static_cast<int>(kArrow));
  }

 protected:
  void callbacksChanged() override { press_.setEnabled(hasOnTap()); }

  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    press_.applyScale(p, rect());
    if (!isEnabled()) p.setOpacity(0.4);
    const auto c = colors(this);
    if (label_.isEmpty()) {
      paintIcon(p, QRectF(rect()), glyph_, 20, c.accent, IconStyle::bold);
      return;
    }
    const QFont font = kitFont(this, kPillStyle);
    const double h = QFontMetricsF(font).height() + 2 * kPillPadV;
    const QRectF plate(0, (height() - h) / 2, width(), h);
    p.fillPath(pillPath(plate), kitColors(this).fillTertiary);
    paintInk(p, pillPath(plate));
    drawText(p, plate, label_, font, c.accent, {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  }

 private:
  Pressable press_;
  char32_t glyph_ = 0;
  QString label_;
};

}  // namespace

// A day of the grid as a reader reads it: an item of the grid's list, named by its date and what the screen
// says of it, focused while it is the keyboard's day and the grid has the keyboard; its press picks it. It
// asks the grid for everything, so a month shown anew reads anew.
class MonthGridDayAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  MonthGridDayAccessible(MonthGridCalendar* grid, int cell) : grid_(grid), cell_(cell) {}

  bool isValid() const override { return grid_ && cell_ < grid_->days_.size(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    return grid_ && grid_->window() ? grid_->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override {
    return grid_ ? QAccessible::queryAccessibleInterface(grid_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && isValid() ? grid_->spokenDay(cell_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid() || !grid_->isVisible()) return {};
    const QRect local = grid_->cellRect(cell_).toAlignedRect();
    return QRect(grid_->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const QDate day = grid_->days_[cell_];
    s.focusable = true;
    s.focused = grid_->hasFocus() && day == grid_->keyboardDay_;
    s.selectable = true;
    s.selected = day == grid_->selected_;
    s.invisible = !grid_->isVisible();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name != pressAction() || !isValid() || !grid_->onDaySelected_) return;
    auto callback = grid_->onDaySelected_;
    callback(grid_->days_[cell_]);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<MonthGridCalendar> grid_;
  int cell_;
};

// The grid as a reader reads it: a list named by the month it shows, whose items are its controls (the
// today pill, the arrows) and then its 42 days.
class MonthGridAccessible : public QAccessibleWidget {
 public:
  explicit MonthGridAccessible(MonthGridCalendar* grid) : QAccessibleWidget(grid, QAccessible::List) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return grid()->title_;
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return QAccessibleWidget::childCount() + int(grid()->days_.size()); }
  QAccessibleInterface* child(int index) const override {
    const int controls = QAccessibleWidget::childCount();
    if (index < controls) return QAccessibleWidget::child(index);
    return day(index - controls);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const int controls = QAccessibleWidget::childCount();
    for (int cell = 0; cell < grid()->dayInterfaceIds_.size(); ++cell) {
      const unsigned id = grid()->dayInterfaceIds_[cell];
      if (id && QAccessible::accessibleInterface(id) == child) return controls + cell;
    }
    return QAccessibleWidget::indexOfChild(child);
  }
  // While the grid has the keyboard, the day it is on.
  QAccessibleInterface* focusChild() const override {
    if (!grid()->hasFocus()) return QAccessibleWidget::focusChild();
    return day(int(grid()->days_.indexOf(grid()->keyboardDay_)));
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    if (QAccessibleInterface* control = QAccessibleWidget::childAt(x, y)) return control;
    const QPoint local = grid()->mapFromGlobal(QPoint(x, y));
    const int cell = grid()->cellAt(local);
    return cell >= 0 ? day(cell) : nullptr;
  }

  // The interface of the day in `cell`, made once and kept with the grid.
  QAccessibleInterface* day(int cell) const {
    MonthGridCalendar* g = grid();
    if (cell < 0 || cell >= g->days_.size()) return nullptr;
    while (g->dayInterfaceIds_.size() < g->days_.size()) g->dayInterfaceIds_.append(0);
    if (QAccessibleInterface* known = QAccessible::accessibleInterface(g->dayInterfaceIds_[cell]))
      return known;
    auto* made = new MonthGridDayAccessible(g, cell);
    g->dayInterfaceIds_[cell] = QAccessible::registerAccessibleInterface(made);
    return made;
  }

 private:
  MonthGridCalendar* grid() const { return static_cast<MonthGridCalendar*>(widget()); }
};

namespace {

QAccessibleInterface* monthGridFactory(const QString&, QObject* object) {
  auto* grid = qobject_cast<MonthGridCalendar*>(object);
  return grid ? new MonthGridAccessible(grid) : nullptr;
}

}  // namespace

QDate monthGridDayKey(const foundation::DateTime& moment) { return moment.toLocal().date(); }

QList<QDate> monthGridDays(QDate month) {
  const QDate first(month.year(), month.month(), 1);
  const QDate start = first.addDays(-(first.dayOfWeek() - 1));
  QList<QDate> days;
  days.reserve(kCells);
  for (int i = 0; i < kCells; ++i) days << start.addDays(i);
  return days;
}

bool monthGridShowsTodayPill(QDate month, QDate selectedDay, QDate today) {
  return month.year() != today.year() || month.month() != today.month() || selectedDay != today;
}

QString monthGridTitle(QDate month, const QString& localeName) {
  return capitalizedFirst(formatWithSkeleton(month, QStringLiteral("yMMMM"), localeName));
}

QStringList monthGridWeekdayNames(const QString& localeName) {
  // 1 January 2024 was a Monday.
  const QDate monday(2024, 1, 1);
  QStringList names;
  for (int i = 0; i < 7; ++i)
    names << formatWithSkeleton(monday.addDays(i), QStringLiteral("E"), localeName).toUpper();
  return names;
}

MonthGridCalendar::MonthGridCalendar(QWidget* parent) : QWidget(parent) {
  static const bool readable = [] {
    QAccessible::installFactory(monthGridFactory);
    return true;
  }();
  Q_UNUSED(readable);
  setObjectName(QStringLiteral("month-grid"));
  // The days are one Tab stop, walked by the arrows.
  setFocusPolicy(Qt::StrongFocus);
  watchFocusModality();
  auto* today = new GridButton(QStringLiteral("month-grid-today"), this);
  todayPill_ = today;
  auto* previous = new GridButton(QStringLiteral("month-grid-prev"), this);
  previous->setGlyph(Icons::caretLeft);
  previous_ = previous;
  auto* next = new GridButton(QStringLiteral("month-grid-next"), this);
  next->setGlyph(Icons::caretRight);
  next_ = next;
  const QDate now = monthGridDayKey(clockOf(this).now());
  month_ = now;
  selected_ = now;
  keyboardDay_ = now;
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  rebuild();
}

MonthGridCalendar::~MonthGridCalendar() {
  for (const unsigned id : std::as_const(dayInterfaceIds_)) {
    if (id && QAccessible::accessibleInterface(id)) QAccessible::deleteAccessibleInterface(id);
  }
}

void MonthGridCalendar::setMonth(const foundation::DateTime& month) {
  month_ = monthGridDayKey(month);
  rebuild();
}

void MonthGridCalendar::setSelectedDay(const foundation::DateTime& selectedDay) {
  selected_ = monthGridDayKey(selectedDay);
  keyboardDay_ = selected_;
  rebuild();
}

void MonthGridCalendar::setLocaleName(const QString& localeName) {
  localeName_ = localeName;
  rebuild();
}

void MonthGridCalendar::setMarkersForDay(MarkersForDay markersForDay, DescribeDay describe) {
  markersForDay_ = std::move(markersForDay);
  describeDay_ = std::move(describe);
  rebuild();
}

void MonthGridCalendar::setMaxMarkers(int maxMarkers) {
  maxMarkers_ = std::max(0, maxMarkers);
  update();
}

QString MonthGridCalendar::spokenDay(int cell) const {
  if (cell < 0 || cell >= days_.size()) return {};
  const QDate day = days_[cell];
  QStringList parts{formatWithSkeleton(day, QStringLiteral("yMMMMEEEEd"), localeName_)};
  if (day == today_ && !todayLabel_.isEmpty()) parts << todayLabel_;
  if (describeDay_) {
    if (const QString said = describeDay_(day); !said.trimmed().isEmpty()) parts << said;
  }
  return parts.join(QStringLiteral(", "));
}

void MonthGridCalendar::setOnDaySelected(std::function<void(QDate)> onDaySelected) {
  onDaySelected_ = std::move(onDaySelected);
}

void MonthGridCalendar::setOnPreviousMonth(std::function<void()> onPrevious) {
  previous_->setOnTap(std::move(onPrevious));
}

void MonthGridCalendar::setOnNextMonth(std::function<void()> onNext) { next_->setOnTap(std::move(onNext)); }

void MonthGridCalendar::setOnToday(std::function<void()> onToday, const QString& todayLabel) {
  onToday_ = std::move(onToday);
  todayLabel_ = todayLabel;
  static_cast<GridButton*>(todayPill_)->setLabel(todayLabel);
  todayPill_->setOnTap(onToday_);
  rebuild();
}

void MonthGridCalendar::rebuild() {
  today_ = monthGridDayKey(clockOf(this).now());
  days_ = monthGridDays(month_);
  markers_.clear();
  for (const QDate& day : days_) markers_ << (markersForDay_ ? markersForDay_(day) : QList<QColor>{});
  title_ = monthGridTitle(month_, localeName_);
  weekdays_ = monthGridWeekdayNames(localeName_);
  // A month shown anew without the keyboard's day: the selected day, else the month's first.
  if (!days_.contains(keyboardDay_))
    keyboardDay_ = days_.contains(selected_) ? selected_ : QDate(month_.year(), month_.month(), 1);
  // The arrows' tooltips follow the window's language, as the platform's own ones would.
  previous_->setToolTip(KitStrings::of(this).kitCalendarPreviousMonth());
  previous_->setAccessibleName(previous_->toolTip());
  next_->setToolTip(KitStrings::of(this).kitCalendarNextMonth());
  next_->setAccessibleName(next_->toolTip());
  todayPill_->setVisible(isTodayPillShown());
  layoutHeader();
  update();
}

QList<QColor> MonthGridCalendar::markersShown(int cell) const {
  if (cell < 0 || cell >= markers_.size()) return {};
  return markers_[cell].mid(0, maxMarkers_);
}

bool MonthGridCalendar::isTodayPillShown() const {
  return onToday_ != nullptr && monthGridShowsTodayPill(month_, selected_, today_);
}

double MonthGridCalendar::gridTop() const {
  return kHeaderTop + kArrow + kHeaderBottom + kWeekdayHeight + kGridTop;
}

QSize MonthGridCalendar::sizeHint() const {
  return QSize(375, static_cast<int>(std::ceil(gridTop() + kWeeks * kCellHeight + kGridBottom)));
}

QRectF MonthGridCalendar::cellRect(int cell) const {
  const double cellWidth = (width() - 2 * kSide) / 7.0;
  return QRectF(kSide + (cell % 7) * cellWidth, gridTop() + (cell / 7) * kCellHeight, cellWidth, kCellHeight);
}

int MonthGridCalendar::cellAt(QPointF position) const {
  for (int i = 0; i < kCells; ++i) {
    if (cellRect(i).contains(position)) return i;
  }
  return -1;
}

void MonthGridCalendar::layoutHeader() {
  double right = width() - kHeaderRight;
  next_->setGeometry(static_cast<int>(right - kArrow), static_cast<int>(kHeaderTop), static_cast<int>(kArrow),
                     static_cast<int>(kArrow));
  right -= kArrow;
  previous_->setGeometry(static_cast<int>(right - kArrow), static_cast<int>(kHeaderTop),
                         static_cast<int>(kArrow), static_cast<int>(kArrow));
  right -= kArrow;
  if (todayPill_->isVisibleTo(this)) {
    const int w = todayPill_->sizeHint().width();
    right -= kPillGap;
    todayPill_->setGeometry(static_cast<int>(right - w), static_cast<int>(kHeaderTop), w,
                            static_cast<int>(kArrow));
  }
}

void MonthGridCalendar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutHeader();
}

void MonthGridCalendar::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  rebuild();
}

void MonthGridCalendar::keyPressEvent(QKeyEvent* event) {
  if (event->modifiers() != Qt::NoModifier && event->modifiers() != Qt::KeypadModifier) {
    QWidget::keyPressEvent(event);
    return;
  }
  switch (event->key()) {
    case Qt::Key_Left:
      moveKeyboardDay(layoutDirection() == Qt::RightToLeft ? 1 : -1);
      return;
    case Qt::Key_Right:
      moveKeyboardDay(layoutDirection() == Qt::RightToLeft ? -1 : 1);
      return;
    case Qt::Key_Up:
      moveKeyboardDay(-7);
      return;
    case Qt::Key_Down:
      moveKeyboardDay(7);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (onDaySelected_) {
        auto callback = onDaySelected_;
        callback(keyboardDay_);
      }
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void MonthGridCalendar::moveKeyboardDay(int days) {
  const QDate to = keyboardDay_.addDays(days);
  if (!days_.contains(to)) {
    // Past the weeks shown: the day reached is picked, and the screen shows its month.
    if (onDaySelected_) {
      auto callback = onDaySelected_;
      callback(to);
    }
    return;
  }
  keyboardDay_ = to;
  update();
  announceKeyboardDay();
}

void MonthGridCalendar::announceKeyboardDay() {
  if (!hasFocus() || !accessibleEventsHeard()) return;
  auto* grid = dynamic_cast<MonthGridAccessible*>(QAccessible::queryAccessibleInterface(this));
  QAccessibleInterface* day = grid ? grid->day(int(days_.indexOf(keyboardDay_))) : nullptr;
  if (!day) return;
  QAccessibleEvent focused(day, QAccessible::Focus);
  sendAccessibleEvent(&focused);
}

void MonthGridCalendar::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
  // The grid is named by its month; the day the keyboard is on is what a reader says next.
  announceKeyboardDay();
}

void MonthGridCalendar::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void MonthGridCalendar::mousePressEvent(QMouseEvent* event) {
  pressedCell_ = event->button() == Qt::LeftButton ? cellAt(event->position()) : -1;
  update();
}

void MonthGridCalendar::mouseReleaseEvent(QMouseEvent* event) {
  const int pressed = pressedCell_;
  pressedCell_ = -1;
  update();
  if (pressed < 0 || event->button() != Qt::LeftButton || cellAt(event->position()) != pressed) return;
  keyboardDay_ = days_[pressed];
  if (onDaySelected_) {
    auto callback = onDaySelected_;
    callback(days_[pressed]);
  }
}

void MonthGridCalendar::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const auto c = colors(this);
  const auto k = kitColors(this);

  double titleRight = (todayPill_->isVisibleTo(this) ? todayPill_->x() - kPillGap : previous_->x());
  drawText(p, QRectF(kHeaderLeft, kHeaderTop, std::max(0.0, titleRight - kHeaderLeft), kArrow), title_,
           kitFont(this, kTitleStyle), k.labelPrimary,
           {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});

  const double cellWidth = (width() - 2 * kSide) / 7.0;
  const double weekdayTop = kHeaderTop + kArrow + kHeaderBottom;
  const QFont weekdayFont = kitFont(this, kWeekdayStyle);
  for (int i = 0; i < weekdays_.size(); ++i) {
    drawText(p, QRectF(kSide + i * cellWidth, weekdayTop, cellWidth, kWeekdayHeight), weekdays_[i],
             weekdayFont, k.labelTertiary, {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
  }

  const QFont regular = kitFont(this, kDayStyle);
  const QFont strong = kitFont(this, kDayStrongStyle);
  for (int i = 0; i < days_.size(); ++i) {
    const QDate day = days_[i];
    const QRectF cell = cellRect(i);
    const QRectF circle(cell.center().x() - kCircle / 2, cell.top() + kCellPadV, kCircle, kCircle);
    const bool selected = day == selected_;
    const bool today = day == today_;
    const bool inMonth = day.month() == month_.month() && day.year() == month_.year();
    if (i == pressedCell_) {
      p.setPen(Qt::NoPen);
      p.setBrush(withOpacity(k.labelPrimary, 0.08));
      p.drawEllipse(circle.adjusted(-4, -4, 4, 4));
    }
    QColor number = inMonth ? k.labelPrimary : k.labelTertiary;
    if (selected) {
      p.setPen(Qt::NoPen);
      p.setBrush(c.accent);
      p.drawEllipse(circle);
      number = c.onAccent;
    } else if (today) {
      p.setPen(QPen(c.accent, kRing));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(circle.adjusted(kRing / 2, kRing / 2, -kRing / 2, -kRing / 2));
    }
    drawText(p, circle, QString::number(day.day()), selected || today ? strong : regular, number,
             {.maxLines = 1, .alignment = Qt::AlignCenter, .wrap = false});
    if (day == keyboardDay_ && showsFocusRing(this))
      paintFocusRing(p, this, circle.adjusted(-3, -3, 3, 3), kCircle / 2 + 3);

    const QList<QColor> shown = markersShown(i);
    if (shown.isEmpty()) continue;
    const double rowWidth = shown.size() * kMarker + (shown.size() - 1) * kMarkerSpacing;
    double x = cell.center().x() - rowWidth / 2;
    const double y = circle.bottom() + kMarkerGap;
    p.setPen(Qt::NoPen);
    for (const QColor& colour : shown) {
      p.setBrush(colour);
      p.drawEllipse(QRectF(x, y, kMarker, kMarker));
      x += kMarker + kMarkerSpacing;
    }
  }
}

}  // namespace halvoren
