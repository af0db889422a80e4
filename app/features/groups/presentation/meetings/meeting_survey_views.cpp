#include "app/features/groups/presentation/meetings/meeting_survey_views.h"

#include "app/core/theme/halvoren_colors.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/badges/halvoren_status_chip.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/common/toggle_target.h"
#include "app/core/ui/feedback/halvoren_progress_bar.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/features/groups/domain/small_group.h"
#include "app/features/groups/presentation/attendance/attendance_labels.h"
#include "app/features/groups/presentation/meetings/attendance_status_chips.h"
#include "app/features/groups/presentation/meetings/meetings_glyphs.h"
#include "app/l10n/groups_attendance_strings.h"
#include "app/l10n/groups_meetings_strings.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kNoteMaxLength = 5000;
constexpr TextStyle kHeadlineStyle{26, QFont::Bold};

KitLabel::ColorOf primaryText() {
  return [](const QWidget* w) { return colors(w).textPrimary; };
}
KitLabel::ColorOf secondaryText() {
  return [](const QWidget* w) { return colors(w).textSecondary; };
}
KitLabel::ColorOf tertiaryText() {
  return [](const QWidget* w) { return colors(w).textTertiary; };
}

KitLabel* label(const QString& text, TextStyle style, KitLabel::ColorOf color, int maxLines = 0) {
  auto* l = new KitLabel(text, style, std::move(color));
  l->setMaxLines(maxLines);
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return l;
}

// Section labels other than the question are upper-cased.
KitLabel* sectionLabel(const QString& text) {
  return label(text.toUpper(), TextStyles::footnoteMedium, secondaryText(), 1);
}

QWidget* padded(QWidget* content, QMargins margins) {
  auto* holder = new QWidget;
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(margins);
  layout->addWidget(content);
  return holder;
}

QDate meetingDay(const MeetingSurveyDetail& detail) { return detail.meeting.scheduledDate.toLocal().date(); }

// One answer of "Did the meeting happen?": title, subtitle, icon and a radio mark; the chosen card has an
// accent border and a filled radio.
class SurveyOptionCard : public ToggleTarget {
 public:
  SurveyOptionCard(QString title, QString subtitle, char32_t icon, bool chosen, QWidget* parent = nullptr)
      : ToggleTarget(ToggleKind::radio, parent),
        title_(std::move(title)),
        subtitle_(std::move(subtitle)),
        icon_(icon) {
    setAccessibleName(title_);
    setChecked(chosen);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(68);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }
  bool chosen() const { return isChecked(); }
  QSize sizeHint() const override { return QSize(320, 68); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const HalvorenColors c = colors(this);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPainterPath shape;
    shape.addRoundedRect(box, 18, 18);
    p.fillPath(shape, c.card);
    p.setPen(QPen(isChecked() ? c.accent : c.border, isChecked() ? 2 : 1));
    p.drawPath(shape);
    const QRectF iconBox(box.left() + 14, box.center().y() - 18, 36, 36);
    QPainterPath plate;
    plate.addRoundedRect(iconBox, 10, 10);
    p.fillPath(plate, withOpacity(isChecked() ? c.accent : c.textSecondary, 0.12));
    paintIcon(p, iconBox, icon_, 20, isChecked() ? c.accent : c.textSecondary);
    const QRectF radio(box.right() - 36, box.center().y() - 11, 22, 22);
    p.setPen(QPen(isChecked() ? c.accent : c.border, 2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(radio.adjusted(1, 1, -1, -1));
    if (isChecked()) {
      p.setPen(Qt::NoPen);
      p.setBrush(c.accent);
      p.drawEllipse(radio.adjusted(1, 1, -1, -1));
      p.setBrush(c.onAccent);
      p.drawEllipse(radio.center(), 4, 4);
    }
    const double textLeft = iconBox.right() + 12;
    const QRectF text(textLeft, box.top() + 12, radio.left() - 10 - textLeft, box.height() - 24);
    const QFont titleFont = kitFont(this, TextStyles::headline);
    const QFont subFont = kitFont(this, TextStyles::footnote);
    const double titleH = QFontMetricsF(titleFont).height();
    drawText(p, QRectF(text.left(), text.top(), text.width(), titleH), title_, titleFont, c.textPrimary,
             {.maxLines = 1, .wrap = false});
    drawText(p, QRectF(text.left(), text.top() + titleH + 2, text.width(), text.height() - titleH - 2),
             subtitle_, subFont, c.textSecondary, {.maxLines = 1, .wrap = false});
    paintInk(p, shape);
  }

 private:
  QString title_;
  QString subtitle_;
  char32_t icon_;
};

// A round "−" or "+" of the guest stepper.
class StepperButton : public TapTarget {
 public:
  StepperButton(bool plus, QWidget* parent) : TapTarget(parent), plus_(plus) {
    setFixedSize(36, 36);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const HalvorenColors c = colors(this);
    const QColor tone = isEnabled() ? c.accent : c.textDisabled;
    QPainterPath shape;
    shape.addEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    p.fillPath(shape, withOpacity(tone, 0.12));
    p.setPen(QPen(tone, 2, Qt::SolidLine, Qt::RoundCap));
    const QPointF mid = QRectF(rect()).center();
    p.drawLine(QPointF(mid.x() - 6, mid.y()), QPointF(mid.x() + 6, mid.y()));
    if (plus_) p.drawLine(QPointF(mid.x(), mid.y() - 6), QPointF(mid.x(), mid.y() + 6));
    paintInk(p, shape);
  }

 private:
  bool plus_;
};

}  // namespace

// ---- intro

MeetingSurveyIntro::MeetingSurveyIntro(const MeetingSurveyDetail& detail, const MeetingSurveyDraft& draft,
                                       SmallGroupPtr group, TextEditingController* note, Callbacks callbacks,
                                       QWidget* parent)
    : QWidget(parent),
      detail_(detail),
      draft_(draft),
      group_(std::move(group)),
      note_(note),
      callbacks_(std::move(callbacks)) {
  setObjectName(u"survey-intro"_s);
  new QVBoxLayout(this);
  build();
}

void MeetingSurveyIntro::setDraft(const MeetingSurveyDraft& draft) {
  const bool rebuild = draft.didMeet != draft_.didMeet;
  draft_ = draft;
  if (rebuild) {
    build();
  } else if (stepper_) {
    stepper_->setCount(draft_.guestCount);
  }
}

void MeetingSurveyIntro::build() {
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* old = item->widget()) {
      old->hide();
      old->deleteLater();
    }
    delete item;
  }
  stepper_ = nullptr;
  layout->setContentsMargins(16, 8, 16, 16);
  layout->setSpacing(10);
  const GroupsMeetingsStrings s = GroupsMeetingsStrings::of(this);
  const QLocale locale = attendanceLocale(this);
  const QDate day = meetingDay(detail_);

  auto* headline =
      label(s.meetingsSurveyHeadline(attendanceWeekday(day, locale), attendanceDayMonth(day, locale)),
            kHeadlineStyle, primaryText());
  headline->setObjectName(u"survey-headline"_s);
  layout->addWidget(headline);
  if (group_) {
    const QString time = group_->meetingTime.value_or(QString());
    auto* groupLine = label(time.isEmpty() ? group_->name : s.meetingsSurveyGroupLine(group_->name, time),
                            TextStyles::callout, secondaryText(), 1);
    groupLine->setObjectName(u"survey-group-line"_s);
    layout->addWidget(groupLine);
  }
  layout->addSpacing(12);
  layout->addWidget(label(s.meetingsSurveyQuestion(), TextStyles::headline, primaryText()));

  addHeldChoice(layout);
  addNote(layout);
  if (draft_.didMeet) addGuests(layout);
  layout->addStretch(1);
}

// Whether the meeting was held: the two option cards, and the notice when it was not.
void MeetingSurveyIntro::addHeldChoice(QVBoxLayout* layout) {
  const GroupsMeetingsStrings s = GroupsMeetingsStrings::of(this);
  QPointer<MeetingSurveyIntro> self(this);
  const auto option = [&](bool held, const QString& key) {
    auto* card = new SurveyOptionCard(held ? s.meetingsSurveyHeldYes() : s.meetingsSurveyHeldNo(),
                                      held ? s.meetingsSurveyHeldYesHint() : s.meetingsSurveyHeldNoHint(),
                                      held ? MeetingsGlyphs::checkCircle : MeetingsGlyphs::xCircle,
                                      draft_.didMeet == held);
    card->setObjectName(key);
    card->setOnTap([self, held] {
      if (self && self->callbacks_.onDidMeet) self->callbacks_.onDidMeet(held);
    });
    layout->addWidget(card);
  };
  option(true, u"survey-held-yes"_s);
  option(false, u"survey-held-no"_s);

  if (!draft_.didMeet) {
    auto* notice = label(s.meetingsSurveyNotHeldNotice(), TextStyles::footnote, secondaryText());
    auto* card = new HalvorenFormCard({padded(notice, {14, 10, 14, 10})});
    card->setObjectName(u"survey-not-held-notice"_s);
    card->setCornerRadius(14);
    layout->addWidget(card);
  }
}

// The note on the meeting, its field and the hint under it.
void MeetingSurveyIntro::addNote(QVBoxLayout* layout) {
  const GroupsMeetingsStrings s = GroupsMeetingsStrings::of(this);
  layout->addSpacing(8);
  layout->addWidget(
      sectionLabel(draft_.didMeet ? s.meetingsSurveyNoteLabelHeld() : s.meetingsSurveyNoteLabelNotHeld()));
  auto* field = new HalvorenTextField(QString(), note_);
  field->setHint(draft_.didMeet ? s.meetingsSurveyNotePlaceholderHeld()
                                : s.meetingsSurveyNotePlaceholderNotHeld());
  field->setObjectName(u"survey-note-field"_s);
  field->setTextCapitalization(TextCapitalization::sentences);
  field->setEnableSuggestions(true);
  field->setAutocorrect(true);
  field->setMinLines(3);
  field->setMaxLines(6);
  field->setMaxLength(kNoteMaxLength);
  field->setShowCounter(true);
  layout->addWidget(field);
  // Below the field rather than as its helper line, which the counter would cut short.
  layout->addWidget(label(draft_.didMeet ? s.meetingsSurveyNoteHintHeld() : s.meetingsSurveyNoteHintNotHeld(),
                          TextStyles::footnote, tertiaryText()));
}

// The guests' count with its stepper (a held meeting only).
void MeetingSurveyIntro::addGuests(QVBoxLayout* layout) {
  const GroupsMeetingsStrings s = GroupsMeetingsStrings::of(this);
  QPointer<MeetingSurveyIntro> self(this);
  layout->addSpacing(8);
  layout->addWidget(sectionLabel(s.meetingsSurveyGuestsSection()));
  auto* row = new QWidget;
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(14, 12, 10, 12);
  line->setSpacing(12);
  auto* texts = new QWidget;
  auto* column = new QVBoxLayout(texts);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(2);
  column->addWidget(label(s.meetingsSurveyGuestsTitle(), TextStyles::body, primaryText(), 1));
  column->addWidget(label(s.meetingsSurveyGuestsSubtitle(), TextStyles::footnote, secondaryText(), 1));
  line->addWidget(texts, 1);
  stepper_ = new MeetingSurveyGuestStepper(
      draft_.guestCount,
      [self](qint64 count) {
        if (self && self->callbacks_.onGuests) self->callbacks_.onGuests(count);
      },
      row);
  line->addWidget(stepper_, 0, Qt::AlignVCenter);
  auto* card = new HalvorenFormCard({row});
  card->setObjectName(u"survey-guests-card"_s);
  layout->addWidget(card);
  layout->addWidget(label(s.meetingsSurveyGuestsFootnote(), TextStyles::footnote, tertiaryText()));
}

// ---- guest stepper

MeetingSurveyGuestStepper::MeetingSurveyGuestStepper(qint64 count, std::function<void(qint64)> onChanged,
                                                     QWidget* parent)
    : QWidget(parent), count_(count), onChanged_(std::move(onChanged)) {
  const GroupsMeetingsStrings s = GroupsMeetingsStrings::of(this);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 4, 4, 4);
  row->setSpacing(4);
  minus_ = new StepperButton(false, this);
  minus_->setObjectName(u"survey-guests-minus"_s);
  minus_->setToolTip(s.meetingsSurveyGuestsMinus());
  minus_->setAccessibleName(s.meetingsSurveyGuestsMinus());
  value_ = new KitLabel(QString(), TextStyles::headline, primaryText(), this);
  value_->setObjectName(u"survey-guests-value"_s);
  value_->setAlignment(Qt::AlignCenter);
  value_->setFixedWidth(40);
  plus_ = new StepperButton(true, this);
  plus_->setObjectName(u"survey-guests-plus"_s);
  plus_->setToolTip(s.meetingsSurveyGuestsPlus());
  plus_->setAccessibleName(s.meetingsSurveyGuestsPlus());
  row->addWidget(minus_);
  row->addWidget(value_);
  row->addWidget(plus_);
  refresh();
}

void MeetingSurveyGuestStepper::setCount(qint64 count) {
  count_ = count;
  refresh();
}

void MeetingSurveyGuestStepper::refresh() {
  value_->setText(QString::number(count_));
  QPointer<MeetingSurveyGuestStepper> self(this);
  // A control without its callback is disabled: minus at 0, plus at the maximum.
  minus_->setOnTap(count_ > 0 ? std::function<void()>([self] {
    if (self && self->onChanged_) self->onChanged_(self->count_ - 1);
  })
                              : std::function<void()>());
  plus_->setOnTap(count_ < MeetingSurveyDraft::kMaxGuests ? std::function<void()>([self] {
    if (self && self->onChanged_) self->onChanged_(self->count_ + 1);
  })
                                                          : std::function<void()>());
}

void MeetingSurveyGuestStepper::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(pillPath(QRectF(rect())), colors(this).surfaceAlt);
}

// ---- roster

MeetingSurveyRoster::MeetingSurveyRoster(const MeetingSurveyDetail& detail, const MeetingSurveyDraft& draft,
                                         QString groupName, Callbacks callbacks, QWidget* parent)
    : QWidget(parent), detail_(detail), draft_(draft) {
  setObjectName(u"survey-roster"_s);
  const GroupsMeetingsStrings s = GroupsMeetingsStrings::of(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 8, 16, 16);
  layout->setSpacing(10);
  if (detail_.roster.isEmpty()) {
    auto* empty = label(s.meetingsSurveyRosterEmpty(), TextStyles::body, secondaryText());
    empty->setAlignment(Qt::AlignCenter);
    empty->setObjectName(u"survey-roster-empty"_s);
    layout->addStretch(1);
    layout->addWidget(empty);
    layout->addStretch(1);
    return;
  }

  addProgress(layout, groupName, callbacks);
  auto* header = new QHBoxLayout;
  header->setContentsMargins(4, 8, 4, 0);
  header->addWidget(label(s.meetingsSurveyParticipants(detail_.roster.size()), TextStyles::footnoteMedium,
                          secondaryText(), 1),
                    1);
  guests_ = label(QString(), TextStyles::footnote, secondaryText(), 1);
  guests_->setObjectName(u"survey-roster-guests"_s);
  guests_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  header->addWidget(guests_);
  layout->addLayout(header);

  const QList<QWidget*> rows = buildRows(callbacks);
  auto* card = new HalvorenFormCard(rows);
  card->setDividerIndent(66, 0);
  layout->addWidget(card);
  layout->addWidget(label(s.meetingsSurveyFootnote(), TextStyles::footnote, tertiaryText()));
  layout->addStretch(1);
  refresh();
}

// How many are marked, over the bar of progress, with "All present".
void MeetingSurveyRoster::addProgress(QVBoxLayout* layout, const QString& groupName,
                                      const Callbacks& callbacks) {
  const GroupsMeetingsStrings s = GroupsMeetingsStrings::of(this);
  auto* progressBox = new QWidget;
  auto* progressColumn = new QVBoxLayout(progressBox);
  progressColumn->setContentsMargins(14, 12, 14, 14);
  progressColumn->setSpacing(10);
  auto* top = new QHBoxLayout;
  top->setSpacing(10);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  counter_ = label(QString(), TextStyles::headline, primaryText(), 2);
  counter_->setObjectName(u"survey-marked-counter"_s);
  texts->addWidget(counter_);
  texts->addWidget(label(groupName, TextStyles::footnote, secondaryText(), 1));
  top->addLayout(texts, 1);
  auto* all = new KitTextButton;
  all->setText(s.meetingsSurveyMarkAllPresent());
  all->setObjectName(u"survey-mark-all-present"_s);
  all->setStyle(TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).accent; });
  all->setOnTap([onAll = callbacks.onAllPresent] {
    if (onAll) onAll();
  });
  top->addWidget(all, 0, Qt::AlignVCenter);
  progressColumn->addLayout(top);
  progress_ = new HalvorenProgressBar;
  progress_->setObjectName(u"survey-marked-progress"_s);
  progressColumn->addWidget(progress_);
  layout->addWidget(new HalvorenFormCard({progressBox}));
}

// A row per participant: the avatar, the name (a leader's chip beside it) and the attendance chips.
QList<QWidget*> MeetingSurveyRoster::buildRows(const Callbacks& callbacks) {
  const GroupsMeetingsStrings s = GroupsMeetingsStrings::of(this);
  const GroupsAttendanceStrings a = GroupsAttendanceStrings::of(this);
  const AttendanceStatusChips::Labels labels{attendanceStatusLabel(a, AttendanceStatus::present),
                                             attendanceStatusLabel(a, AttendanceStatus::late),
                                             attendanceStatusLabel(a, AttendanceStatus::excused),
                                             attendanceStatusLabel(a, AttendanceStatus::absent)};
  QList<QWidget*> rows;
  for (const MeetingRosterEntry& entry : detail_.roster) {
    const QString name = entry.displayName().isEmpty() ? s.meetingsSurveyMember() : entry.displayName();
    auto* row = new QWidget;
    row->setObjectName(u"survey-roster-"_s + QString::number(entry.userId));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(14, 10, 14, 10);
    line->setSpacing(12);
    auto* avatar = new HalvorenAvatar(name, entry.userId, 40);
    avatar->setAvatarUrl(entry.avatarUrl);
    line->addWidget(avatar, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(8);
    auto* nameLine = new QHBoxLayout;
    nameLine->setSpacing(8);
    nameLine->addWidget(label(name, TextStyles::bodyMedium, primaryText(), 1), 1);
    if (entry.isLeader)
      nameLine->addWidget(new HalvorenStatusChip(s.meetingsSurveyGroupLeader(), StatusChipTone::accent));
    column->addLayout(nameLine);
    const qint64 userId = entry.userId;
    auto* chips = new AttendanceStatusChips(
        labels, draft_.markOf(userId),
        [onMark = callbacks.onMark, userId](AttendanceStatus status) {
          if (onMark) onMark(userId, status);
        },
        u"survey-chip-"_s + QString::number(userId));
    chips_.insert(userId, chips);
    column->addWidget(chips);
    line->addLayout(column, 1);
    rows.append(row);
  }
  return rows;
}

void MeetingSurveyRoster::setDraft(const MeetingSurveyDraft& draft) {
  draft_ = draft;
  refresh();
}

void MeetingSurveyRoster::refresh() {
  if (!counter_) return;
  const GroupsMeetingsStrings s = GroupsMeetingsStrings::of(this);
  const int total = static_cast<int>(detail_.roster.size());
  counter_->setText(s.meetingsSurveyMarkedCounter(draft_.markedCount(), total));
  progress_->setValue(total == 0 ? 0.0 : static_cast<double>(draft_.markedCount()) / total);
  guests_->setText(draft_.guestCount > 0 ? s.meetingsSurveyGuestsWithoutAccount(draft_.guestCount)
                                         : QString());
  guests_->setVisible(draft_.guestCount > 0);
  for (auto it = chips_.begin(); it != chips_.end(); ++it) it.value()->setSelected(draft_.markOf(it.key()));
}

}  // namespace halvoren
