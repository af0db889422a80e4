#include "app/features/groups/presentation/attendance/attendance_summary_sections.h"

#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/badges/halvoren_status_chip.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/features/groups/presentation/attendance/attendance_labels.h"
#include "app/features/groups/presentation/attendance/attendance_texts.h"
#include "app/features/groups/presentation/attendance/attendance_view_parts.h"
#include "app/features/groups/presentation/attendance/attendance_views.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kCaretDown = 0xE136;
constexpr int kPersonCell = 14;

KitLabel* sectionHeader(const QString& text, QWidget* parent) {
  auto* header = attendanceLabel(text, TextStyles::title, attendancePrimary(), parent);
  return header;
}

// A row of a card that opens something: its content, then a caret at the end.
class CaretRow : public TapTarget {
 public:
  CaretRow(char32_t caret, KitLabel::ColorOf caretColor, QWidget* parent)
      : TapTarget(parent), caret_(caret), caretColor_(std::move(caretColor)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paintInk(p, roundedRect(rect(), 0));
    const QRectF box(width() - 16 - 18, (height() - 18) / 2.0, 18, 18);
    paintIcon(p, box, caret_, 16, caretColor_(this));
  }

 private:
  char32_t caret_;
  KitLabel::ColorOf caretColor_;
};

QWidget* personRow(const AttendanceTexts& t, const AttendanceSummaryPerson& person,
                   const QList<AttendanceSummaryMeeting>& strip, QWidget* parent) {
  auto* row = new QWidget(parent);
  row->setObjectName(u"attendance-person-%1"_s.arg(person.userId));
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(16, 10, 16, 10);
  line->setSpacing(12);
  const QString name = attendancePersonName(t, person);
  auto* avatar = new HalvorenAvatar(name, person.userId, 40, row);
  avatar->setAvatarUrl(person.avatarUrl);
  line->addWidget(avatar, 0, Qt::AlignTop);

  auto* column = new QVBoxLayout();
  column->setSpacing(4);
  auto* top = new QHBoxLayout();
  top->setSpacing(8);
  auto* nameLabel = attendanceLabel(name, TextStyles::body, attendancePrimary(), row);
  top->addWidget(nameLabel, 1);
  auto* percent =
      attendanceLabel(attendancePercentText(attendanceRatePercent(person.attendanceRate), t.locale),
                      TextStyles::calloutSemibold, attendancePrimary(), row);
  percent->setObjectName(u"attendance-person-%1-percent"_s.arg(person.userId));
  top->addWidget(percent, 0);
  column->addLayout(top);

  auto* second = new QHBoxLayout();
  second->setSpacing(8);
  if (!strip.isEmpty()) {
    QList<AttendanceMarkState> marks;
    for (const AttendanceSummaryMeeting& m : strip)
      marks.append(person.marksByMeeting.value(m.id, AttendanceMarkState::notMarked));
    auto* ribbon = new AttendanceRibbon(marks, std::nullopt, kPersonCell, row);
    ribbon->setObjectName(u"attendance-person-%1-ribbon"_s.arg(person.userId));
    second->addWidget(ribbon, 0, Qt::AlignVCenter);
  }
  auto* caption =
      attendanceLabel(attendancePersonCaption(t, person), TextStyles::footnote, attendanceSecondary(), row);
  caption->setObjectName(u"attendance-person-%1-caption"_s.arg(person.userId));
  second->addWidget(caption, 1, Qt::AlignVCenter);
  column->addLayout(second);
  line->addLayout(column, 1);
  return row;
}

QWidget* meetingRow(const AttendanceTexts& t, const AttendanceSummary& summary,
                    const AttendanceSummaryMeeting& meeting, const std::function<void(qint64)>& onOpen,
                    QWidget* parent) {
  auto* row = new CaretRow(Icons::caretRight, attendanceTertiary(), parent);
  row->setObjectName(u"attendance-meeting-%1"_s.arg(meeting.id));
  const qint64 id = meeting.id;
  row->setOnTap([onOpen, id] {
    if (onOpen) onOpen(id);
  });
  auto* column = new QVBoxLayout(row);
  column->setContentsMargins(16, 10, 16 + 18 + 8, 10);
  column->setSpacing(2);
  const QDate day = meeting.scheduledDate.toLocal().date();
  auto* title = new QHBoxLayout();
  title->setSpacing(6);
  const bool skipped = meeting.isSkipped();
  title->addWidget(attendanceLabel(attendanceDayMonth(day, t.locale), TextStyles::headline,
                                   skipped ? attendanceTertiary() : attendancePrimary(), row));
  title->addWidget(attendanceLabel(attendanceWeekday(day, t.locale).toLower(), TextStyles::callout,
                                   attendanceTertiary(), row));
  if (!meeting.isSubmitted()) {
    auto* chip = new HalvorenStatusChip(t.s.attendanceMarkNotMarked(), StatusChipTone::accent, row);
    chip->setObjectName(u"attendance-meeting-%1-unmarked"_s.arg(meeting.id));
    chip->setAttribute(Qt::WA_TransparentForMouseEvents);
    title->addWidget(chip, 0, Qt::AlignVCenter);
  }
  title->addStretch(1);
  column->addLayout(title);
  const AttendanceStatusLine status =
      attendanceMeetingStatusLine(t, meeting, attendanceEligibleAt(summary, meeting.id));
  auto* statusLabel =
      attendanceLabel(status.text, TextStyles::footnote,
                      status.held ? KitLabel::ColorOf([](const QWidget* w) { return colors(w).success; })
                                  : attendanceSecondary(),
                      row);
  statusLabel->setObjectName(u"attendance-meeting-%1-status"_s.arg(meeting.id));
  column->addWidget(statusLabel);
  if (const std::optional<QString> note = attendanceNoteFirstLine(meeting.studyNote)) {
    auto* noteLabel = attendanceLabel(*note, TextStyles::footnote, attendanceTertiary(), row);
    noteLabel->setObjectName(u"attendance-meeting-%1-note"_s.arg(meeting.id));
    column->addWidget(noteLabel);
  }
  return row;
}

// The last row of a collapsed list: its text in the accent colour and a downward caret.
CaretRow* expanderRow(const QString& key, const QString& text, QWidget* parent) {
  const KitLabel::ColorOf accent = [](const QWidget* w) { return colors(w).accent; };
  auto* row = new CaretRow(kCaretDown, accent, parent);
  row->setObjectName(key);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(16, 12, 16 + 18 + 8, 12);
  auto* textLabel = attendanceLabel(text, TextStyles::body, accent, row);
  textLabel->setObjectName(key + u"-text"_s);
  line->addWidget(textLabel, 1);
  return row;
}

}  // namespace

AttendanceSummaryPeople::AttendanceSummaryPeople(AttendanceSummary summary, QWidget* parent)
    : QWidget(parent),
      summary_(std::move(summary)),
      people_(summary_.peopleByWorstRate()),
      strip_(summary_.ribbonMeetings()) {
  setObjectName(u"attendance-people"_s);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  if (people_.isEmpty()) {
    hide();
    return;
  }
  const AttendanceTexts t = attendanceTextsOf(this);
  column->addWidget(sectionHeader(t.s.attendancePeopleHeader(), this));
  if (!strip_.isEmpty()) {
    auto* hint =
        attendanceLabel(t.s.attendanceStripHint(), TextStyles::footnote, attendanceSecondary(), this);
    hint->setObjectName(u"attendance-strip-hint"_s);
    hint->setMaxLines(0);
    column->addWidget(hint);
    auto* legend = new AttendanceLegend(this);
    legend->setObjectName(u"attendance-legend"_s);
    column->addWidget(legend);
  }
  rowsHost_ = new QVBoxLayout();
  rowsHost_->setContentsMargins(0, 0, 0, 0);
  rowsHost_->setSpacing(8);
  column->addLayout(rowsHost_);
  rebuildRows();
}

void AttendanceSummaryPeople::expand() {
  if (expanded_ || people_.size() <= kAttendanceVisiblePeople) return;
  expanded_ = true;
  rebuildRows();
}

void AttendanceSummaryPeople::rebuildRows() {
  for (QWidget* old : {card_, expander_}) {
    if (!old) continue;
    old->hide();
    old->deleteLater();
  }
  card_ = nullptr;
  expander_ = nullptr;
  const AttendanceTexts t = attendanceTextsOf(this);
  const bool all = expanded_ || people_.size() <= kAttendanceVisiblePeople;
  const QList<AttendanceSummaryPerson> shown = all ? people_ : people_.mid(0, kAttendanceVisiblePeople);
  QList<QWidget*> rows;
  for (const AttendanceSummaryPerson& p : shown) rows.append(personRow(t, p, strip_, this));
  auto* card = new HalvorenFormCard(rows, this);
  card->setDividerIndent(68, 0);
  card_ = card;
  rowsHost_->addWidget(card_);
  if (!all) {
    CaretRow* expander =
        expanderRow(u"attendance-people-expander"_s, attendanceMorePeopleText(t, people_), this);
    expander->setOnTap([this] { expand(); });
    expander_ = expander;
    rowsHost_->addWidget(expander_);
  }
}

AttendanceSummaryMeetings::AttendanceSummaryMeetings(AttendanceSummary summary,
                                                     std::function<void(qint64)> onOpenMeeting,
                                                     QWidget* parent)
    : QWidget(parent), summary_(std::move(summary)), onOpenMeeting_(std::move(onOpenMeeting)) {
  setObjectName(u"attendance-meetings"_s);
  newestFirst_ = summary_.meetings;
  std::reverse(newestFirst_.begin(), newestFirst_.end());
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  if (newestFirst_.isEmpty()) {
    hide();
    return;
  }
  column->addWidget(sectionHeader(GroupsAttendanceStrings::of(this).attendanceMeetingsHeader(), this));
  cardHost_ = new QVBoxLayout();
  cardHost_->setContentsMargins(0, 0, 0, 0);
  column->addLayout(cardHost_);
  rebuildCard();
}

void AttendanceSummaryMeetings::expand() {
  if (expanded_ || newestFirst_.size() <= kAttendanceVisibleMeetings) return;
  expanded_ = true;
  rebuildCard();
}

void AttendanceSummaryMeetings::rebuildCard() {
  if (card_) {
    card_->hide();
    card_->deleteLater();
  }
  const AttendanceTexts t = attendanceTextsOf(this);
  const bool all = expanded_ || newestFirst_.size() <= kAttendanceVisibleMeetings;
  const QList<AttendanceSummaryMeeting> shown =
      all ? newestFirst_ : newestFirst_.mid(0, kAttendanceVisibleMeetings);
  QList<QWidget*> rows;
  for (const AttendanceSummaryMeeting& m : shown)
    rows.append(meetingRow(t, summary_, m, onOpenMeeting_, this));
  if (!all) {
    CaretRow* expander =
        expanderRow(u"attendance-meetings-expander"_s, t.s.attendanceAllMeetings(newestFirst_.size()), this);
    expander->setOnTap([this] { expand(); });
    rows.append(expander);
  }
  card_ = new HalvorenFormCard(rows, this);
  cardHost_->addWidget(card_);
}

}  // namespace halvoren
