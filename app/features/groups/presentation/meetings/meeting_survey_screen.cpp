#include "app/features/groups/presentation/meetings/meeting_survey_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_navigator_scope.h"
#include "app/core/theme/feedback_kind.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/groups/application/attendance_providers.h"
#include "app/features/groups/domain/groups_exception.h"
#include "app/features/groups/domain/small_group.h"
#include "app/features/groups/presentation/attendance/attendance_labels.h"
#include "app/features/groups/presentation/meetings/meeting_survey_views.h"
#include "app/features/groups/presentation/meetings/meetings_glyphs.h"
#include "app/l10n/groups_meetings_strings.h"

#include "foundation/async/spawn.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kSurveyArea = u"[MeetingSurvey]"_s;
constexpr int kSurveyColumn = 640;

QString failureText(const GroupsMeetingsStrings& s, const GroupsException& failure) {
  const QString message = failure.message().value_or(QString());
  return message.isEmpty() ? s.meetingsConnectionFallback() : message;
}

}  // namespace

MeetingSurveyScreen::MeetingSurveyScreen(foundation::ProviderContainer& container, qint64 groupId,
                                         qint64 meetingId, SmallGroupPtr group, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      groupId_(groupId),
      meetingId_(meetingId),
      group_(std::move(group)) {
  setObjectName(u"meeting-survey-screen"_s);
  setFocusPolicy(Qt::StrongFocus);
  const GroupsMeetingsStrings s = GroupsMeetingsStrings::of(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  bar_ = new HalvorenAppBar(this);
  column->addWidget(bar_);
  auto* body = new QWidget(this);
  stack_ = new QStackedLayout(body);
  column->addWidget(body, 1);

  loading_ = new QWidget;
  loading_->setObjectName(u"survey-loading"_s);
  auto* loadingLayout = new QVBoxLayout(loading_);
  auto* spinner = new Spinner;
  spinner->setFixedSize(28, 28);
  loadingLayout->addStretch(1);
  loadingLayout->addWidget(spinner, 0, Qt::AlignCenter);
  loadingLayout->addStretch(1);
  stack_->addWidget(loading_);

  error_ = new QWidget;
  error_->setObjectName(u"survey-error"_s);
  stack_->addWidget(error_);

  area_ = makeTransparentScrollArea(body);
  stack_->addWidget(area_);

  buttons_ = new QWidget(this);
  auto* buttonColumn = new QVBoxLayout(buttons_);
  buttonColumn->setContentsMargins(16, 8, 16, 16);
  buttonColumn->setSpacing(8);
  primary_ = new PrimaryButton(QString(), buttons_);
  primary_->setObjectName(u"survey-primary-action"_s);
  delete_ = new SecondaryButton(s.meetingsSurveyDelete(), buttons_);
  delete_->setObjectName(u"survey-delete-action"_s);
  delete_->setDestructive(true);
  buttonColumn->addWidget(primary_);
  buttonColumn->addWidget(delete_);
  // The actions keep to the width of the survey's column, as the page does in a wide pane.
  buttons_->setMaximumWidth(kSurveyColumn + 32);
  buttons_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  column->addWidget(buttons_, 0, Qt::AlignHCenter);
  buttons_->hide();

  QPointer<MeetingSurveyScreen> self(this);
  scope_.watch(meetingSurveyProvider(GroupMeetingKey{groupId_, meetingId_}),
               [self](const foundation::AsyncValue<MeetingSurveyDetail>& value) {
                 if (!self) return;
                 // Later data never re-seeds what the leader entered.
                 if (self->draft_) return;
                 if (value.isLoading()) {
                   self->stack_->setCurrentWidget(self->loading_);
                 } else if (const MeetingSurveyDetail* detail = value.valueOrNull()) {
                   self->loaded(*detail);
                 } else if (value.hasError()) {
                   self->renderError(value.error());
                 }
               });
  renderBar();
}

std::function<bool()> MeetingSurveyScreen::popVeto() {
  QPointer<MeetingSurveyScreen> self(this);
  return [self] {
    if (!self || self->done_ || !self->rosterStep_) return false;
    self->rosterStep_ = false;
    self->renderBar();
    self->renderBody();
    self->renderButtons();
    return true;
  };
}

void MeetingSurveyScreen::back() {
  if (rosterStep_ && !done_) {
    rosterStep_ = false;
    renderBar();
    renderBody();
    renderButtons();
    return;
  }
  foundation::spawn(BackNavigation::popOrGo(scope_.container(), this, AppRoutes::groupDetailPath(groupId_)),
                    kSurveyArea);
}

void MeetingSurveyScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Inside a pane the page's veto is given to the pane's stack; on the main router the screen's registration
  // gives it.
  if (vetoInstalled_) return;
  if (PaneNavigatorController* pane = PaneNavigatorScope::maybeOf(this)) {
    if (PaneNavigatorHost* host = pane->host()) {
      host->setPopVeto(this, popVeto());
      vetoInstalled_ = true;
    }
  }
}

void MeetingSurveyScreen::loaded(const MeetingSurveyDetail& detail) {
  detail_ = detail;
  MeetingSurveyDraft draft = MeetingSurveyDraft::fromDetail(detail);
  note_.setText(draft.studyNote);
  clearOnRetap_ = !detail.meeting.isSubmitted();
  draft_ = std::move(draft);
  renderBar();
  renderBody();
  renderButtons();
}

void MeetingSurveyScreen::renderError(std::exception_ptr error) {
  const GroupsMeetingsStrings s = GroupsMeetingsStrings::of(this);
  QString message = s.meetingsConnectionFallback();
  try {
    if (error) std::rethrow_exception(error);
  } catch (const GroupsException& failure) {
    message = failureText(s, failure);
  } catch (...) {
  }
  delete error_->layout();
  for (QWidget* child : error_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    child->deleteLater();
  auto* layout = new QVBoxLayout(error_);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(8);
  const auto centred = [&](const QString& text, TextStyle style, bool primary) {
    auto* l = new KitLabel(text, style, [primary](const QWidget* w) {
      return primary ? colors(w).textPrimary : colors(w).textSecondary;
    });
    l->setMaxLines(0);
    l->setAlignment(Qt::AlignCenter);
    layout->addWidget(l);
  };
  layout->addStretch(1);
  centred(s.meetingsSurveyLoadFailed(), TextStyles::headline, true);
  centred(message, TextStyles::callout, false);
  auto* retry = new PrimaryButton(s.meetingsRetry());
  retry->setObjectName(u"survey-retry"_s);
  retry->setMaximumWidth(240);
  QPointer<MeetingSurveyScreen> self(this);
  retry->setOnPressed([self] {
    if (self)
      self->scope_.container().invalidate(
          meetingSurveyProvider(GroupMeetingKey{self->groupId_, self->meetingId_}));
  });
  layout->addWidget(retry, 0, Qt::AlignCenter);
  layout->addStretch(1);
  stack_->setCurrentWidget(error_);
  buttons_->hide();
}

void MeetingSurveyScreen::renderBar() {
  const GroupsMeetingsStrings s = GroupsMeetingsStrings::of(this);
  AuthTopBar* top = bar_->topBar();
  top->setTitle(rosterStep_ ? s.meetingsSurveyTitleRoster() : s.meetingsSurveyTitleIntro());
  std::optional<QString> subtitle;
  if (rosterStep_) {
    if (detail_) {
      subtitle = s.meetingsSurveyStepTwo(
          attendanceDayMonth(detail_->meeting.scheduledDate.toLocal().date(), attendanceLocale(this)));
    }
  } else if (!draft_ || draft_->didMeet) {
    subtitle = s.meetingsSurveyStepOne();
  }
  top->setSubtitle(subtitle);
  QPointer<MeetingSurveyScreen> self(this);
  top->setOnBack([self] {
    if (self) self->back();
  });
}

void MeetingSurveyScreen::renderBody() {
  if (!detail_ || !draft_) return;
  QPointer<MeetingSurveyScreen> self(this);
  ScrollPage page = makeScrollColumn({.maxWidth = kSurveyColumn, .margins = {0, 8, 0, 8}, .spacing = 0});
  intro_ = nullptr;
  roster_ = nullptr;
  if (rosterStep_) {
    roster_ = new MeetingSurveyRoster(*detail_, *draft_, group_ ? group_->name : QString(),
                                      {.onMark =
                                           [self](qint64 userId, AttendanceStatus status) {
                                             if (self) self->mark(userId, status);
                                           },
                                       .onAllPresent =
                                           [self] {
                                             if (!self || !self->draft_) return;
                                             QList<qint64> ids;
                                             for (const MeetingRosterEntry& entry : self->detail_->roster)
                                               ids.append(entry.userId);
                                             self->setDraft(self->draft_->markRestPresent(ids));
                                           }},
                                      page.column);
    page.layout->addWidget(roster_);
  } else {
    intro_ = new MeetingSurveyIntro(*detail_, *draft_, group_, &note_,
                                    {.onDidMeet =
                                         [self](bool held) {
                                           if (self && self->draft_)
                                             self->setDraft(self->draft_->withDidMeet(held));
                                         },
                                     .onGuests =
                                         [self](qint64 count) {
                                           if (self && self->draft_)
                                             self->setDraft(self->draft_->withGuestCount(count));
                                         }},
                                    page.column);
    page.layout->addWidget(intro_);
  }
  page.layout->addStretch(1);
  setScrollPageWidget(area_, page.page);
  stack_->setCurrentWidget(area_);
}

void MeetingSurveyScreen::renderButtons() {
  if (!draft_) {
    buttons_->hide();
    return;
  }
  buttons_->show();
  const GroupsMeetingsStrings s = GroupsMeetingsStrings::of(this);
  const bool next = !rosterStep_ && draft_->didMeet;
  primary_->setLabel(next ? s.meetingsSurveyNext() : s.meetingsSurveySave());
  primary_->setLoading(submitting_);
  QPointer<MeetingSurveyScreen> self(this);
  primary_->setOnPressed(deleting_ ? std::function<void()>() : std::function<void()>([self] {
    if (self) self->primary();
  }));
  delete_->setVisible(!rosterStep_);
  delete_->setLoading(deleting_);
  delete_->setOnPressed(submitting_ ? std::function<void()>() : std::function<void()>([self] {
    if (self) self->startDelete();
  }));
}

void MeetingSurveyScreen::setDraft(MeetingSurveyDraft draft) {
  const bool answerChanged = !draft_ || draft_->didMeet != draft.didMeet;
  draft_ = std::move(draft);
  if (intro_) intro_->setDraft(*draft_);
  if (roster_) roster_->setDraft(*draft_);
  if (answerChanged) {
    renderBar();
    renderButtons();
  }
}

void MeetingSurveyScreen::mark(qint64 userId, AttendanceStatus status) {
  if (!draft_) return;
  setDraft(clearOnRetap_ ? draft_->toggleMark(userId, status) : draft_->setMark(userId, status));
}

void MeetingSurveyScreen::primary() {
  if (!draft_) return;
  if (!rosterStep_ && draft_->didMeet) {
    rosterStep_ = true;
    renderBar();
    renderBody();
    renderButtons();
    return;
  }
  submit();
}

void MeetingSurveyScreen::submit() {
  if (submitting_ || !draft_) return;
  const QString trimmed = note_.text().trimmed();
  std::optional<QString> note;
  if (!trimmed.isEmpty()) note = trimmed;
  submitting_ = true;
  renderButtons();
  foundation::spawn(runSubmit(this, &scope_.container(), groupId_, meetingId_, *draft_, std::move(note)),
                    kSurveyArea);
}

QCoro::Task<> MeetingSurveyScreen::runSubmit(QPointer<MeetingSurveyScreen> self,
                                             foundation::ProviderContainer* container, qint64 groupId,
                                             qint64 meetingId, MeetingSurveyDraft draft,
                                             std::optional<QString> note) {
  std::shared_ptr<AttendanceActions> actions = container->read(attendanceActionsProvider);
  // A meeting that did not take place has nobody to mark and no guests, whatever was entered before.
  const qint64 guests = draft.didMeet ? draft.guestCount : 0;
  QList<GroupSurveyMark> marks = draft.didMeet ? draft.marks : QList<GroupSurveyMark>();
  const std::optional<GroupsException> failure = co_await actions->submitSurvey(
      groupId, meetingId, draft.didMeet, guests, std::move(marks), std::move(note));
  if (!self) co_return;
  self->submitting_ = false;
  const GroupsMeetingsStrings s = GroupsMeetingsStrings::of(self);
  if (failure) {
    self->renderButtons();
    const QString text = failure->reason() == GroupsErrorReason::attendanceInvalidMember
                             ? s.meetingsSurveyInvalidMember()
                             : failureText(s, *failure);
    showAppToast(self, text, {.kind = FeedbackKind::error});
    co_return;
  }
  showAppToast(self, s.meetingsSurveySaved(), {.kind = FeedbackKind::info});
  self->leaveAfterFrame();
}

void MeetingSurveyScreen::startDelete() {
  if (deleting_ || !detail_) return;
  foundation::spawn(runDelete(this, &scope_.container(), groupId_, meetingId_, *detail_), kSurveyArea);
}

QCoro::Task<> MeetingSurveyScreen::runDelete(QPointer<MeetingSurveyScreen> self,
                                             foundation::ProviderContainer* container, qint64 groupId,
                                             qint64 meetingId, MeetingSurveyDetail detail) {
  const GroupsMeetingsStrings s = GroupsMeetingsStrings::of(self);
  const QString date =
      attendanceDayMonth(detail.meeting.scheduledDate.toLocal().date(), attendanceLocale(self));
  auto confirmed = std::make_shared<bool>(false);
  HalvorenDialogOptions options{.destructivePrimary = true,
                                .onPrimary =
                                    [confirmed](QWidget* dialog) {
                                      *confirmed = true;
                                      closeModal(dialog);
                                    },
                                .secondaryLabel = s.meetingsCancel(),
                                .primaryKey = u"survey-delete-confirm"_s};
  auto asked = showHalvorenDialog(
      self, MeetingsGlyphs::trash, s.meetingsDeleteTitle(),
      detail.meeting.isSubmitted() ? s.meetingsDeleteSubmittedText(date) : s.meetingsDeletePendingText(date),
      s.meetingsDeleteConfirm(), std::move(options));
  co_await asked;
  // A second press while the dialog was open or the request runs starts nothing more.
  if (!*confirmed || !self || self->deleting_) co_return;
  self->deleting_ = true;
  self->renderButtons();
  std::shared_ptr<AttendanceActions> actions = container->read(attendanceActionsProvider);
  const std::optional<GroupsException> failure = co_await actions->deleteMeeting(groupId, meetingId);
  if (!self) co_return;
  self->deleting_ = false;
  if (failure && failure->reason() != GroupsErrorReason::meetingNotFound) {
    self->renderButtons();
    showAppToast(self, failureText(s, *failure), {.kind = FeedbackKind::error});
    co_return;
  }
  showAppToast(self, failure ? s.meetingsAlreadyDeleted() : s.meetingsDeleted(),
               {.kind = FeedbackKind::info});
  self->leaveAfterFrame();
}

void MeetingSurveyScreen::leaveAfterFrame() {
  done_ = true;
  rosterStep_ = false;
  renderBar();
  renderBody();
  renderButtons();
  QPointer<MeetingSurveyScreen> self(this);
  // After the frame that shows step 1 again.
  QTimer::singleShot(0, this, [self] {
    if (!self) return;
    foundation::spawn(
        BackNavigation::popOrGo(self->scope_.container(), self, AppRoutes::groupDetailPath(self->groupId_)),
        kSurveyArea);
  });
}

void MeetingSurveyScreen::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
    back();
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void MeetingSurveyScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

}  // namespace halvoren
