#include "app/features/groups/presentation/meetings/group_attendance_section.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/feedback_kind.h"
#include "app/core/theme/kit_palette.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/badges/count_badge.h"
#include "app/core/ui/badges/halvoren_status_chip.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/form/settings_icon_tile.h"
#include "app/features/groups/application/attendance_providers.h"
#include "app/features/groups/domain/small_group.h"
#include "app/features/groups/presentation/attendance/attendance_labels.h"
#include "app/features/groups/presentation/chats/group_section_header.h"
#include "app/features/groups/presentation/meetings/attendance_date_sheet.h"
#include "app/features/groups/presentation/meetings/group_attendance_view.h"
#include "app/features/groups/presentation/meetings/meetings_glyphs.h"
#include "app/l10n/groups_meetings_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/consumer_scope.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kSectionArea = u"[GroupAttendance]"_s;

QWidget* twoLineTitle(const QString& title, const QString& subtitle) {
  auto* box = new QWidget;
  auto* column = new QVBoxLayout(box);
  column->setContentsMargins(0, 8, 0, 8);
  column->setSpacing(2);
  auto* top = new KitLabel(title, TextStyles::body, [](const QWidget* w) { return colors(w).textPrimary; });
  top->setMaxLines(2);
  auto* second =
      new KitLabel(subtitle, TextStyles::footnote, [](const QWidget* w) { return colors(w).textSecondary; });
  second->setMaxLines(2);
  column->addWidget(top);
  column->addWidget(second);
  return box;
}

QWidget* trailingText(const QString& text) {
  auto* label =
      new KitLabel(text, TextStyles::calloutSemibold, [](const QWidget* w) { return colors(w).textPrimary; });
  label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return label;
}

QWidget* inset(QWidget* content) {
  auto* holder = new QWidget;
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(16, 0, 16, 0);
  layout->addWidget(content);
  return holder;
}

QWidget* sectionHeader(const QString& title, int pending) {
  auto* header = new QWidget;
  auto* row = new QHBoxLayout(header);
  // Captioned like the page's other sections ("LEADERS · 1"), with the pending count as an orange badge.
  row->setContentsMargins(16, 12, 16, 8);
  row->setSpacing(6);
  row->addWidget(new KitLabel(GroupSectionHeader::captionOf(title, std::nullopt), TextStyles::footnote,
                              [](const QWidget* w) { return kitColors(w).labelSecondary; }));
  if (pending > 0) {
    auto* badge = new CountBadge(pending);
    badge->setObjectName(u"group-attendance-badge"_s);
    badge->setStyle(20, kitColors(header).orange, TextStyles::caption2Semibold);
    row->addWidget(badge, 0, Qt::AlignVCenter);
  }
  row->addStretch(1);
  return header;
}

}  // namespace

GroupAttendanceView groupAttendanceViewOf(const SmallGroup& group) {
  if (group.canEdit()) return GroupAttendanceView::leader;
  if (group.viewerRole == GroupViewerRole::member && group.viewerIsMember == true && group.attendanceEnabled)
    return GroupAttendanceView::member;
  return GroupAttendanceView::none;
}

GroupAttendanceSection::GroupAttendanceSection(foundation::ProviderContainer& container, SmallGroupPtr group,
                                               QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      group_(std::move(group)),
      view_(groupAttendanceViewOf(*group_)) {
  setObjectName(u"group-attendance-slot"_s);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(8);
  QPointer<GroupAttendanceSection> self(this);
  const auto rerender = [self](const auto&) {
    if (self && self->started_) self->render();
  };
  if (view_ == GroupAttendanceView::leader) {
    scope_.watch(groupPendingMeetingsProvider(group_->id), rerender);
    scope_.watch(groupAttendanceSummaryProvider(GroupAttendanceKey{group_->id, AttendancePeriod::quarter}),
                 rerender);
  } else if (view_ == GroupAttendanceView::member) {
    scope_.watch(myGroupAttendanceProvider(group_->id), rerender);
  }
  started_ = true;
  render();
}

void GroupAttendanceSection::render() {
  // The meetings come with their providers, after the group's page was built: the section's new parts take
  // its place in the Tab order (under the group's details, as drawn), the keyboard on one kept on its
  // namesake.
  auto* layout = static_cast<QVBoxLayout*>(this->layout());
  RebuiltPart rebuilt({});
  rebuilt.addLaidOut(layout);
  if (view_ == GroupAttendanceView::leader) {
    renderLeader();
  } else if (view_ == GroupAttendanceView::member) {
    renderMember();
  }
  setVisible(layout->count() > 0);
  rebuilt.placeLaidOut(layout);
  rebuilt.handBack(this);
}

void GroupAttendanceSection::renderLeader() {
  const SmallGroup& group = *group_;
  const QList<PendingAttendanceMeeting> pending = scope_.read(groupPendingMeetingsProvider(group.id));
  if (pending.isEmpty() && !group.attendanceEnabled) return;
  const GroupsMeetingsStrings s = GroupsMeetingsStrings::of(this);
  QPointer<GroupAttendanceSection> self(this);
  auto* layout = static_cast<QVBoxLayout*>(this->layout());

  auto* column = new QWidget;
  column->setObjectName(u"group-attendance-section"_s);
  auto* parts = new QVBoxLayout(column);
  parts->setContentsMargins(0, 0, 0, 0);
  parts->setSpacing(8);
  parts->addWidget(sectionHeader(s.meetingsSectionTitle(), static_cast<int>(pending.size())));

  QWidget* card = buildMeetingsCard(pending);
  parts->addWidget(inset(card));

  if (!pending.isEmpty()) {
    auto* cta = new PrimaryButton(s.meetingsSectionCta());
    cta->setObjectName(u"group-attendance-cta"_s);
    const qint64 newest = pending.first().meetingId;
    cta->setOnPressed([self, newest] {
      if (self) self->openSurvey(newest);
    });
    parts->addWidget(inset(cta));
    auto* hint = new KitLabel(s.meetingsSectionCtaHint(), TextStyles::footnote,
                              [](const QWidget* w) { return colors(w).textSecondary; });
    hint->setMaxLines(0);
    hint->setAlignment(Qt::AlignCenter);
    parts->addWidget(inset(hint));
  }

  QWidget* summary = buildSummaryRow();
  parts->addWidget(inset(new HalvorenFormCard({summary})));
  layout->addWidget(column);
}

// A row per meeting still to be marked, and "Create a meeting" while the group keeps attendance.
QWidget* GroupAttendanceSection::buildMeetingsCard(const QList<PendingAttendanceMeeting>& pending) {
  const SmallGroup& group = *group_;
  const GroupsMeetingsStrings s = GroupsMeetingsStrings::of(this);
  const QLocale locale = attendanceLocale(this);
  QPointer<GroupAttendanceSection> self(this);
  QList<QWidget*> rows;
  const QString time = group.meetingTime.value_or(QString());
  for (const PendingAttendanceMeeting& meeting : pending) {
    const QDate day = meeting.scheduledDate.toLocal().date();
    QString second = attendanceWeekday(day, locale);
    if (!time.isEmpty()) second += u" · "_s + time;
    auto* row = new HalvorenFormRow;
    row->setObjectName(u"group-attendance-meeting-"_s + QString::number(meeting.meetingId));
    row->setLeading(new SettingsIconTile(MeetingsGlyphs::calendar, kitColors(this).orange));
    row->setTitleWidget(twoLineTitle(s.meetingsSectionMeetingOn(attendanceDayMonth(day, locale)), second));
    row->setValueWidget(new HalvorenStatusChip(s.meetingsSectionNotMarked(), StatusChipTone::accent));
    const qint64 meetingId = meeting.meetingId;
    row->setOnTap([self, meetingId] {
      if (self) self->openSurvey(meetingId);
    });
    rows.append(row);
  }
  if (group.attendanceEnabled) {
    auto* create = new HalvorenFormRow;
    create->setObjectName(u"group-attendance-create"_s);
    create->setLeading(new SettingsIconTile(MeetingsGlyphs::plus, colors(this).accent));
    create->setTitleWidget(twoLineTitle(s.meetingsSectionCreate(), s.meetingsSectionCreateHint()));
    if (creating_) {
      auto* spinner = new Spinner;
      spinner->setObjectName(u"group-attendance-create-progress"_s);
      spinner->setFixedSize(18, 18);
      create->setValueWidget(spinner);
    } else {
      create->setChevron(true);
      create->setOnTap([self] {
        if (self) self->create();
      });
    }
    rows.append(create);
  }
  auto* card = new HalvorenFormCard(rows);
  card->setDividerIndent(58, 0);
  return card;
}

// The quarter's attendance rate, opening the group's summary.
QWidget* GroupAttendanceSection::buildSummaryRow() {
  const SmallGroup& group = *group_;
  const GroupsMeetingsStrings s = GroupsMeetingsStrings::of(this);
  const QLocale locale = attendanceLocale(this);
  QPointer<GroupAttendanceSection> self(this);
  auto* summary = new HalvorenFormRow;
  summary->setObjectName(u"group-attendance-summary-row"_s);
  summary->setLeading(new SettingsIconTile(MeetingsGlyphs::people, kitColors(this).blue));
  summary->setTitleWidget(twoLineTitle(s.meetingsSectionSummary(), s.meetingsSectionSummaryHint()));
  const foundation::AsyncValue<AttendanceSummary> quarter =
      scope_.read(groupAttendanceSummaryProvider(GroupAttendanceKey{group.id, AttendancePeriod::quarter}));
  if (const AttendanceSummary* loaded = quarter.valueOrNull(); loaded && !quarter.isLoading()) {
    if (const std::optional<int> percent = attendanceRatePercent(loaded->totals.averageRate))
      summary->setValueWidget(trailingText(attendancePercentText(percent, locale)));
  }
  summary->setChevron(true);
  summary->setOnTap([self] {
    if (self) self->open(AppRoutes::groupAttendanceSummaryPath(self->group_->id));
  });
  return summary;
}

void GroupAttendanceSection::renderMember() {
  const SmallGroup& group = *group_;
  const GroupsMeetingsStrings s = GroupsMeetingsStrings::of(this);
  QPointer<GroupAttendanceSection> self(this);
  auto* column = new QWidget;
  column->setObjectName(u"group-attendance-member-section"_s);
  auto* parts = new QVBoxLayout(column);
  parts->setContentsMargins(0, 0, 0, 0);
  parts->setSpacing(8);
  parts->addWidget(sectionHeader(s.meetingsSectionTitle(), 0));
  auto* mine = new HalvorenFormRow;
  mine->setObjectName(u"group-attendance-mine-row"_s);
  mine->setLeading(new SettingsIconTile(MeetingsGlyphs::checkCircle, kitColors(this).green));
  mine->setTitleWidget(twoLineTitle(s.meetingsSectionMine(), s.meetingsSectionMineHint()));
  const foundation::AsyncValue<MyAttendance> own = scope_.read(myGroupAttendanceProvider(group.id));
  if (const MyAttendance* loaded = own.valueOrNull(); loaded && !own.isLoading() && !loaded->hasNoMarks()) {
    if (const std::optional<int> percent = attendanceRatePercent(loaded->attendanceRate))
      mine->setValueWidget(trailingText(attendancePercentText(percent, attendanceLocale(this))));
  }
  mine->setChevron(true);
  mine->setOnTap([self] {
    if (self) self->open(AppRoutes::groupMyAttendancePath(self->group_->id));
  });
  parts->addWidget(inset(new HalvorenFormCard({mine})));
  static_cast<QVBoxLayout*>(layout())->addWidget(column);
}

void GroupAttendanceSection::openSurvey(qint64 meetingId) {
  open(AppRoutes::groupMeetingSurveyPath(group_->id, meetingId));
}

void GroupAttendanceSection::open(const QString& location) {
  foundation::spawn(adaptivePush(scope_.container(), this, location, std::any(group_)), kSectionArea);
}

void GroupAttendanceSection::create() {
  if (creating_) return;
  foundation::spawn(runCreate(this, &scope_.container(), group_), kSectionArea);
}

QCoro::Task<> GroupAttendanceSection::runCreate(QPointer<GroupAttendanceSection> self,
                                                foundation::ProviderContainer* container,
                                                SmallGroupPtr group) {
  const foundation::DateTime now = container->read(foundation::clockProvider)->now();
  const std::optional<QDate> day = co_await AttendanceDateSheet::show(self, group->dayOfWeek, now);
  if (!day || !self) co_return;
  self->creating_ = true;
  self->render();
  std::shared_ptr<AttendanceActions> actions = container->read(attendanceActionsProvider);
  const CreateMeetingOutcome outcome = co_await actions->createMeeting(group->id, *day);
  if (!self) co_return;
  self->creating_ = false;
  self->render();
  const GroupsMeetingsStrings s = GroupsMeetingsStrings::of(self);
  if (outcome.failure) {
    QString text;
    if (outcome.failure->reason() == GroupsErrorReason::attendanceDisabled) {
      text = s.meetingsSectionAttendanceDisabled();
    } else {
      text = outcome.failure->message().value_or(QString());
      if (text.isEmpty()) text = s.meetingsConnectionFallback();
    }
    showAppToast(self, text, {.kind = FeedbackKind::error});
    co_return;
  }
  if (outcome.meeting) self->openSurvey(outcome.meeting->id);
}

QWidget* buildGroupAttendanceSection(foundation::ProviderContainer& container, SmallGroupPtr group,
                                     QWidget* parent) {
  if (!group) return nullptr;
  return new GroupAttendanceSection(container, std::move(group), parent);
}

}  // namespace halvoren
