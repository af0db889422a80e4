#include "app/features/groups/presentation/attendance/my_attendance_views.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/features/groups/presentation/attendance/attendance_labels.h"
#include "app/features/groups/presentation/attendance/attendance_texts.h"
#include "app/features/groups/presentation/attendance/attendance_view_parts.h"
#include "app/features/groups/presentation/attendance/attendance_views.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kRingSize = 152;
constexpr double kRingStroke = 14;
constexpr int kRibbonCell = 32;
constexpr double kCardRadius = 26;
constexpr TextStyle kRingValue{34, QFont::Bold};
constexpr TextStyle kCounterValue{17, QFont::DemiBold};
constexpr TextStyle kChipText{13, QFont::DemiBold};
constexpr TextStyle kCounterName{11, QFont::Normal};
constexpr TextStyle kRibbonTitle{13, QFont::DemiBold};

const AttendanceMarkState kCounted[] = {AttendanceMarkState::present, AttendanceMarkState::late,
                                        AttendanceMarkState::excused, AttendanceMarkState::absent};

void paintCard(QWidget* w) {
  QPainter p(w);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(roundedRect(w->rect(), kCardRadius), colors(w).card);
}

QString wireName(AttendanceMarkState state) { return toString(state).section(u'.', 1).toLower(); }

// The 8 px swatch of a counter, filled with its mark's colour.
class Swatch : public QWidget {
 public:
  Swatch(AttendanceMarkState state, double size, double radius, QWidget* parent)
      : QWidget(parent), state_(state), radius_(radius) {
    setFixedSize(static_cast<int>(size), static_cast<int>(size));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillPath(roundedRect(rect(), radius_), attendanceMarkFill(this, state_).value_or(kitColors(this).gray));
  }

 private:
  AttendanceMarkState state_;
  double radius_;
};

// A pill with the state's dot and label, tinted by the state.
class StateChip : public QWidget {
 public:
  StateChip(AttendanceMarkState state, QWidget* parent) : QWidget(parent), state_(state) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text());
  }
  QString text() const { return attendanceMarkLabel(GroupsAttendanceStrings::of(this), state_); }
  QSize sizeHint() const override {
    const QFont font = kitFont(this, kChipText);
    const double w = 10 + 6 + 4 + textWidth(text(), font) + 10;
    return QSize(static_cast<int>(std::ceil(w)),
                 static_cast<int>(std::ceil(QFontMetricsF(font).height() + 8)));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AttendanceTone tone =
        attendanceStatusTone(this, attendanceStatusOf(state_).value_or(AttendanceStatus::absent));
    p.fillPath(pillPath(rect()), tone.tint);
    const double dot = 6;
    p.setPen(Qt::NoPen);
    p.setBrush(attendanceMarkFill(this, state_).value_or(tone.strong));
    p.drawEllipse(QRectF(10, (height() - dot) / 2, dot, dot));
    drawText(p, QRectF(10 + dot + 4, 0, width() - 10 - dot - 4, height()), text(), kitFont(this, kChipText),
             tone.strong, {.maxLines = 1, .alignment = Qt::AlignLeft | Qt::AlignVCenter, .wrap = false});
  }

 private:
  AttendanceMarkState state_;
};

QWidget* entryRow(const AttendanceTexts& t, const MyAttendanceEntry& entry, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(u"my-attendance-entry-%1"_s.arg(entry.meetingId));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(16, 12, 16, 12);
  line->setSpacing(8);
  auto* column = new QVBoxLayout();
  column->setSpacing(2);
  auto* dateLine = new QHBoxLayout();
  dateLine->setSpacing(6);
  const QDate day = entry.scheduledDate.toLocal().date();
  const bool faded =
      entry.state == AttendanceMarkState::notHeld || entry.state == AttendanceMarkState::notInGroup;
  dateLine->addWidget(attendanceLabel(attendanceDayMonth(day, t.locale), TextStyles::headline,
                                      faded ? attendanceTertiary() : attendancePrimary(), row));
  dateLine->addWidget(attendanceLabel(attendanceWeekday(day, t.locale).toLower(), TextStyles::footnote,
                                      attendanceTertiary(), row),
                      1);
  column->addLayout(dateLine);
  if (entry.state == AttendanceMarkState::excused) {
    auto* excused =
        attendanceLabel(t.s.attendanceMyExcused(), TextStyles::footnote, attendanceSecondary(), row);
    excused->setObjectName(u"my-attendance-entry-%1-excused"_s.arg(entry.meetingId));
    column->addWidget(excused);
  }
  if (attendanceStatusOf(entry.state)) {
    line->addLayout(column, 1);
    auto* chip = new StateChip(entry.state, row);
    chip->setObjectName(u"my-attendance-entry-%1-chip"_s.arg(entry.meetingId));
    line->addWidget(chip, 0, Qt::AlignVCenter);
  } else {
    line->addLayout(column, 2);
    auto* neutral = attendanceLabel(myAttendanceNeutralLabel(t, entry.state), TextStyles::footnote,
                                    attendanceTertiary(), row);
    neutral->setObjectName(u"my-attendance-entry-%1-label"_s.arg(entry.meetingId));
    neutral->setMaxLines(2);
    neutral->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line->addWidget(neutral, 1, Qt::AlignVCenter);
  }
  return row;
}

}  // namespace

AttendanceRing::AttendanceRing(int percent, QWidget* parent)
    : QWidget(parent), percent_(std::clamp(percent, 0, 100)) {
  setFixedSize(kRingSize, kRingSize);
}

void AttendanceRing::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box =
      QRectF(rect()).adjusted(kRingStroke / 2, kRingStroke / 2, -kRingStroke / 2, -kRingStroke / 2);
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(kitColors(this).fillSecondary, kRingStroke, Qt::SolidLine, Qt::FlatCap));
  p.drawEllipse(box);
  if (percent_ > 0) {
    p.setPen(
        QPen(colors(this).accent, kRingStroke, Qt::SolidLine, percent_ < 100 ? Qt::RoundCap : Qt::FlatCap));
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock.
    p.drawArc(box, 90 * 16, -static_cast<int>(std::lround(360.0 * 16 * percent_ / 100.0)));
  }
}

MyAttendanceHeaderCard::MyAttendanceHeaderCard(const MyAttendance& mine, int percent, QWidget* parent)
    : QWidget(parent) {
  setObjectName(u"my-attendance-header"_s);
  const AttendanceTexts t = attendanceTextsOf(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 20, 16, 16);
  column->setSpacing(0);

  auto* ring = new AttendanceRing(percent, this);
  ring->setObjectName(u"my-attendance-ring"_s);
  auto* inRing = new QVBoxLayout(ring);
  inRing->setContentsMargins(kRingStroke + 4, 0, kRingStroke + 4, 0);
  inRing->setSpacing(0);
  inRing->addStretch(1);
  auto* value =
      attendanceLabel(attendancePercentText(percent, t.locale), kRingValue, attendancePrimary(), ring);
  value->setObjectName(u"my-attendance-percent"_s);
  value->setAlignment(Qt::AlignCenter);
  inRing->addWidget(value);
  auto* word = attendanceLabel(t.s.attendanceRingCaption(), TextStyles::caption, attendanceSecondary(), ring);
  word->setAlignment(Qt::AlignCenter);
  inRing->addWidget(word);
  inRing->addStretch(1);
  column->addWidget(ring, 0, Qt::AlignHCenter);

  column->addSpacing(16);
  auto* counts = attendanceLabel(t.s.attendanceMyAttendedOf(mine.attendedCount, mine.eligibleCount),
                                 TextStyles::headline, attendancePrimary(), this);
  counts->setObjectName(u"my-attendance-counts"_s);
  counts->setAlignment(Qt::AlignCenter);
  counts->setMaxLines(2);
  column->addWidget(counts);
  if (mine.joinedAt) {
    column->addSpacing(4);
    auto* since =
        attendanceLabel(t.s.attendanceInGroupSince(attendanceInstantDayMonth(*mine.joinedAt, t.locale)),
                        TextStyles::footnote, attendanceSecondary(), this);
    since->setObjectName(u"my-attendance-since"_s);
    since->setAlignment(Qt::AlignCenter);
    column->addWidget(since);
  }
  column->addSpacing(16);
  auto* counters = new QHBoxLayout();
  counters->setSpacing(8);
  for (AttendanceMarkState state : kCounted) {
    auto* counter = new QWidget(this);
    counter->setObjectName(u"my-attendance-counter-"_s + wireName(state));
    auto* stack = new QVBoxLayout(counter);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(2);
    auto* top = new QHBoxLayout();
    top->setSpacing(4);
    top->addStretch(1);
    top->addWidget(new Swatch(state, 8, 2, counter), 0, Qt::AlignVCenter);
    auto* number =
        attendanceLabel(QString::number(mine.countOf(state)), kCounterValue, attendancePrimary(), counter);
    number->setObjectName(u"my-attendance-counter-"_s + wireName(state) + u"-value"_s);
    top->addWidget(number);
    top->addStretch(1);
    stack->addLayout(top);
    auto* name = attendanceLabel(attendanceStatusLabel(t.s, *attendanceStatusOf(state)).toLower(),
                                 kCounterName, attendanceSecondary(), counter);
    name->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    stack->addWidget(name);
    counters->addWidget(counter, 1, Qt::AlignTop);
  }
  column->addLayout(counters);
}

void MyAttendanceHeaderCard::paintEvent(QPaintEvent*) { paintCard(this); }

MyAttendanceRibbonCard::MyAttendanceRibbonCard(const MyAttendance& mine, QWidget* parent) : QWidget(parent) {
  setObjectName(u"my-attendance-ribbon-card"_s);
  const QList<MyAttendanceEntry> entries = mine.ribbonEntries();
  if (entries.isEmpty()) {
    hide();
    return;
  }
  const AttendanceTexts t = attendanceTextsOf(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(8);
  auto* title = attendanceLabel(t.groups.groupsAttendanceLastMeetings(entries.size()), kRibbonTitle,
                                attendancePrimary(), this);
  title->setObjectName(u"my-attendance-ribbon-title"_s);
  column->addWidget(title);
  QList<AttendanceMarkState> marks;
  QStringList captions;
  for (const MyAttendanceEntry& e : entries) {
    marks.append(e.state);
    captions.append(t.locale.toString(e.scheduledDate.toLocal().date(), u"d.MM"_s));
  }
  auto* ribbon = new AttendanceRibbon(marks, captions, kRibbonCell);
  ribbon->setObjectName(u"my-attendance-ribbon"_s);
  auto* scroll = new ScrollPageArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  scroll->setWidgetResizable(false);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setStyleSheet(u"QScrollArea { background: transparent; }"_s);
  setScrollPageWidget(scroll, ribbon);
  scroll->setFixedHeight(ribbon->sizeHint().height() + 2);
  column->addWidget(scroll);
}

void MyAttendanceRibbonCard::paintEvent(QPaintEvent*) { paintCard(this); }

MyAttendanceMeetings::MyAttendanceMeetings(MyAttendance mine, QWidget* parent) : QWidget(parent) {
  setObjectName(u"my-attendance-meetings"_s);
  newestFirst_ = mine.entries;
  std::reverse(newestFirst_.begin(), newestFirst_.end());
  if (newestFirst_.isEmpty()) {
    hide();
    return;
  }
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  auto* title = attendanceLabel(GroupsAttendanceStrings::of(this).attendanceMeetingsHeader(),
                                TextStyles::title, attendancePrimary(), this);
  column->addWidget(title);
  cardHost_ = new QVBoxLayout();
  cardHost_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(cardHost_);
  rebuildCard();
}

void MyAttendanceMeetings::expand() {
  if (expanded_ || newestFirst_.size() <= kMyAttendanceVisibleEntries) return;
  expanded_ = true;
  rebuildCard();
}

namespace {

class MoreRow : public TapTarget {
 public:
  MoreRow(const QString& text, QWidget* parent) : TapTarget(parent) {
    setObjectName(u"my-attendance-expander"_s);
    setCursor(Qt::PointingHandCursor);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(16, 12, 16, 12);
    auto* l = attendanceLabel(
        text, TextStyles::body, [](const QWidget* w) { return colors(w).accent; }, this);
    l->setObjectName(u"my-attendance-expander-text"_s);
    line->addWidget(l);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    paintInk(p, roundedRect(rect(), 0));
  }
};

}  // namespace

void MyAttendanceMeetings::rebuildCard() {
  if (card_) {
    card_->hide();
    card_->deleteLater();
  }
  const AttendanceTexts t = attendanceTextsOf(this);
  const bool all = expanded_ || newestFirst_.size() <= kMyAttendanceVisibleEntries;
  const QList<MyAttendanceEntry> shown =
      all ? newestFirst_ : newestFirst_.mid(0, kMyAttendanceVisibleEntries);
  QList<QWidget*> rows;
  for (const MyAttendanceEntry& e : shown) rows.append(entryRow(t, e, this));
  if (!all) {
    auto* more = new MoreRow(t.s.attendanceAllMeetings(newestFirst_.size()), this);
    more->setOnTap([this] { expand(); });
    rows.append(more);
  }
  card_ = new HalvorenFormCard(rows, this);
  cardHost_->addWidget(card_);
}

}  // namespace halvoren
