#include "app/core/ui/calendar/month_grid_calendar.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/tap_target.h"
#include "app/l10n/kit_strings.h"
#include "foundation/async/clock.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>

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
  setObjectName(QStringLiteral("month-grid"));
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
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  rebuild();
}

void MonthGridCalendar::setMonth(const foundation::DateTime& month) {
  month_ = monthGridDayKey(month);
  rebuild();
}

void MonthGridCalendar::setSelectedDay(const foundation::DateTime& selectedDay) {
  selected_ = monthGridDayKey(selectedDay);
  rebuild();
}

void MonthGridCalendar::setLocaleName(const QString& localeName) {
  localeName_ = localeName;
  rebuild();
}

void MonthGridCalendar::setMarkersForDay(MarkersForDay markersForDay) {
  markersForDay_ = std::move(markersForDay);
  rebuild();
}

void MonthGridCalendar::setMaxMarkers(int maxMarkers) {
  maxMarkers_ = std::max(0, maxMarkers);
  update();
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

void MonthGridCalendar::mousePressEvent(QMouseEvent* event) {
  pressedCell_ = event->button() == Qt::LeftButton ? cellAt(event->position()) : -1;
  update();
}

void MonthGridCalendar::mouseReleaseEvent(QMouseEvent* event) {
  const int pressed = pressedCell_;
  pressedCell_ = -1;
  update();
  if (pressed < 0 || event->button() != Qt::LeftButton || cellAt(event->position()) != pressed) return;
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
