#include "app/features/tasks/presentation/duties/duty_template_create_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_choice_pills.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/tasks/application/task_people_providers.h"
#include "app/features/tasks/application/task_templates_providers.h"
#include "app/features/tasks/presentation/duties/duty_form_rules.h"
#include "app/features/tasks/presentation/duties/duty_pool_editor.h"
#include "app/features/tasks/presentation/duties/duty_screen_parts.h"
#include "app/features/tasks/presentation/duties/duty_texts.h"
#include "app/features/tasks/presentation/duties/duty_writes.h"
#include "app/features/tasks/presentation/duties/recurrence_editor.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_people_pickers.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/l10n/tasks_duties_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"

#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kRoundRobin = u"ROUND_ROBIN"_s;
const QString kFixed = u"FIXED"_s;
constexpr int kSubmitHeight = 44;

// A row of a form card: a caption over a control, padded like the card's rows.
QWidget* captionedRow(const QString& caption, QWidget* control, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(16, 12, 16, 12);
  layout->setSpacing(10);
  layout->addWidget(new KitLabel(caption, TextStyles::footnoteMedium, taskLabelSecondary, box));
  control->setParent(box);
  layout->addWidget(control);
  return box;
}

}  // namespace

DutyTemplateCreateScreen::DutyTemplateCreateScreen(foundation::ProviderContainer& container,
                                                   std::optional<qint64> templateId,
                                                   std::optional<DutyDraft> draft, QWidget* parent)
    : QWidget(parent), scope_(container, this), templateId_(templateId) {
  setObjectName(u"duty-form"_s);
  const TasksDutiesStrings s = TasksDutiesStrings::of(parent ? parent : this);
  if (!templateId_) seedFromDraft(draft.value_or(DutyDraft{}));

  auto* topBar = new HalvorenTopBar(templateId_ ? s.dutyEditTitle() : s.dutyNew(), this);
  topBar->setLeading(dutyBackButton(container, this, parentRoute()));
  stack_ = new QStackedWidget(this);
  loading_ = dutyCenteredSpinner(stack_);
  failed_ = dutyCenteredText(s.dutyLoadFailed(), stack_);
  stack_->addWidget(loading_);
  stack_->addWidget(failed_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(topBar);
  layout->addWidget(stack_, 1);

  connect(&title_, &TextEditingController::changed, this, [this] { render(); });
  scope_.watch(taskAssigneeCandidatesProvider, [this](const foundation::AsyncValue<QList<PickerPerson>>& v) {
    people_.clear();
    if (v.hasValue()) {
      for (const PickerPerson& p : *v.value()) people_.insert(p.id, p);
    }
    render();
  });
  if (templateId_) {
    scope_.watch(dutyTemplateProvider(*templateId_), [this](const foundation::AsyncValue<DutyTemplate>& v) {
      if (seeded_) return;
      if (v.hasValue() && !v.isLoading()) {
        stack_->setCurrentWidget(loading_);
        // Seeded after this frame, so the form is filled in one go once the duty is here.
        const DutyTemplate duty = *v.value();
        QPointer<DutyTemplateCreateScreen> self(this);
        QTimer::singleShot(0, this, [self, duty] {
          if (self && !self->seeded_) self->seedFromDuty(duty);
        });
      } else if (v.hasError() && !v.isLoading()) {
        stack_->setCurrentWidget(failed_);
      } else {
        stack_->setCurrentWidget(loading_);
      }
    });
  } else {
    buildBody();
    titleField_->setAutofocus(true);
  }
}

DutyTemplateCreateScreen::~DutyTemplateCreateScreen() = default;

void DutyTemplateCreateScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).bgGroupedPrimary);
}

QString DutyTemplateCreateScreen::parentRoute() const {
  return templateId_ ? AppRoutes::taskDutyCardPath(*templateId_) : u"/tasks/duty"_s;
}

void DutyTemplateCreateScreen::seedFromDraft(const DutyDraft& draft) {
  title_.setText(draft.title);
  recurrence_ = draft.recurrence;
  rotationMode_ = draft.rotationMode;
  priority_ = draft.priority;
  needsAcceptance_ = draft.needsAcceptance;
  pool_.append(draft.executorUserIds);
  fixedAssigneeId_ = draft.fixedAssigneeId;
  scopeType_ = draft.scopeType;
  scopeId_ = draft.scopeId;
  projectId_ = draft.projectId;
  seeded_ = true;
}

void DutyTemplateCreateScreen::seedFromDuty(const DutyTemplate& duty) {
  recurrence_ = duty.recurrence;
  rotationMode_ = duty.rotationMode;
  priority_ = duty.priority;
  needsAcceptance_ = duty.needsAcceptance;
  pool_.clear();
  for (const DutyExecutor& e : duty.executors) pool_.append(e.userId);
  fixedAssigneeId_ = duty.fixedAssigneeId;
  scopeType_ = duty.scopeType;
  scopeId_ = duty.scopeId;
  projectId_ = duty.projectId;
  seeded_ = true;
  buildBody();
  // Last: the text change renders the whole form.
  title_.setText(duty.title);
  render();
}

void DutyTemplateCreateScreen::buildBody() {
  const TasksDutiesStrings s = TasksDutiesStrings::of(this);
  QVBoxLayout* column = nullptr;
  QScrollArea* scroll = dutyScrollBody(stack_, &column);
  scroll->setObjectName(u"duty-form-body"_s);
  body_ = scroll;
  QWidget* content = column->parentWidget();

  titleField_ = new HalvorenTextField(s.dutyNameLabel(), &title_, content);
  titleField_->setObjectName(u"duty-title-field"_s);
  titleField_->setMaxLines(1);
  column->addWidget(titleField_);
  buildSchedule(content, column);
  column->addWidget(buildRotation(content));
  column->addWidget(buildOptions(content));

  submit_ = new PrimaryButton(templateId_ ? s.dutySave() : s.dutyCreateSubmit(), content);
  submit_->setObjectName(u"duty-submit"_s);
  submit_->setFixedHeight(kSubmitHeight);
  column->addWidget(submit_);
  column->addStretch(1);

  stack_->addWidget(body_);
  stack_->setCurrentWidget(body_);
  render();
}

// The recurrence editor in its card and the summary under it.
void DutyTemplateCreateScreen::buildSchedule(QWidget* content, QVBoxLayout* column) {
  QPointer<DutyTemplateCreateScreen> self(this);
  recurrenceEditor_ = new RecurrenceEditor(
      recurrence_,
      [self](DutyRecurrence next) {
        if (!self) return;
        self->recurrence_ = std::move(next);
        self->recurrenceEditor_->setValue(self->recurrence_);
        self->render();
      },
      content);
  auto* scheduleCard = new HalvorenFormCard({recurrenceEditor_}, content);
  column->addWidget(scheduleCard);
  auto* summaryBox = new QWidget(content);
  auto* summaryLayout = new QVBoxLayout(summaryBox);
  summaryLayout->setContentsMargins(16, 0, 16, 0);
  summary_ = new KitLabel(QString(), TextStyles::footnote, taskLabelSecondary, summaryBox);
  summary_->setObjectName(u"duty-recurrence-summary"_s);
  summary_->setMaxLines(2);
  summaryLayout->addWidget(summary_);
  column->addWidget(summaryBox);
}

// Who serves: in turn (the rotation queue) or one fixed assignee.
QWidget* DutyTemplateCreateScreen::buildRotation(QWidget* content) {
  const TasksDutiesStrings s = TasksDutiesStrings::of(this);
  QPointer<DutyTemplateCreateScreen> self(this);
  rotationPills_ = new HalvorenChoicePills({{kRoundRobin, s.dutyInTurn(), u"duty-rotation-ROUND_ROBIN"_s},
                                            {kFixed, s.dutyOneAssignee(), u"duty-rotation-FIXED"_s}});
  rotationPills_->setObjectName(u"duty-rotation-segment"_s);
  // The pills wrap to the width they get: their one-per-line height must not stretch the scrolling body.
  rotationPills_->setMinimumSize(1, 1);
  QWidget* rotationHeader = captionedRow(s.dutyWhoServes(), rotationPills_, content);
  auto* rotationSlot = new QWidget(content);
  auto* slotLayout = new QVBoxLayout(rotationSlot);
  slotLayout->setContentsMargins(0, 0, 0, 4);
  slotLayout->setSpacing(0);
  poolEditor_ = new DutyPoolEditor(rotationSlot);
  poolEditor_->setOnRemove([self](qint64 id) {
    if (!self) return;
    self->pool_ = poolWithout(self->pool_, id);
    self->render();
  });
  poolEditor_->setOnReorder([self](int from, int to) {
    if (self) self->reorderPool(from, to);
  });
  poolEditor_->setOnAdd([self] {
    if (self) foundation::spawn(runPickPool(self), kTasksUiArea);
  });
  slotLayout->addWidget(poolEditor_);
  fixedRow_ = new HalvorenFormRow(s.dutyAssignee(), rotationSlot);
  fixedRow_->setObjectName(u"duty-fixed-assignee-row"_s);
  fixedRow_->setChevron(true);
  fixedRow_->setOnTap([self] {
    if (self) foundation::spawn(runPickAssignee(self), kTasksUiArea);
  });
  slotLayout->addWidget(fixedRow_);
  return new HalvorenFormCard({rotationHeader, rotationSlot}, content);
}

// The priority, whether the assignee must accept, and where the tasks go.
QWidget* DutyTemplateCreateScreen::buildOptions(QWidget* content) {
  const TasksDutiesStrings s = TasksDutiesStrings::of(this);
  QPointer<DutyTemplateCreateScreen> self(this);
  priorityPills_ = new HalvorenChoicePills({{u"LOW"_s, s.dutyPriorityLow(), u"duty-priority-LOW"_s},
                                            {u"NORMAL"_s, s.dutyPriorityNormal(), u"duty-priority-NORMAL"_s},
                                            {u"HIGH"_s, s.dutyPriorityHigh(), u"duty-priority-HIGH"_s}});
  priorityPills_->setObjectName(u"duty-priority-segment"_s);
  priorityPills_->setMinimumSize(1, 1);
  QWidget* priorityRow = captionedRow(s.dutyPriority(), priorityPills_, content);
  // A plain row: a form row without a tap of its own would disable the switch inside it.
  auto* acceptanceRow = new QWidget(content);
  acceptanceRow->setMinimumHeight(52);
  auto* acceptanceLayout = new QHBoxLayout(acceptanceRow);
  acceptanceLayout->setContentsMargins(16, 8, 16, 8);
  acceptanceLayout->setSpacing(12);
  auto* acceptanceLabel = new KitLabel(s.dutyAcceptance(), TextStyles::body, taskLabelPrimary, acceptanceRow);
  acceptanceLabel->setMaxLines(2);
  acceptanceLayout->addWidget(acceptanceLabel, 1);
  acceptance_ = new HalvorenSwitch(acceptanceRow);
  acceptance_->setOn(needsAcceptance_);
  acceptance_->setOnChanged([self](bool on) {
    if (!self) return;
    self->needsAcceptance_ = on;
    self->render();
  });
  acceptance_->setObjectName(u"duty-acceptance-toggle"_s);
  acceptance_->setAccessibleName(s.dutyAcceptance());
  acceptanceLayout->addWidget(acceptance_);
  QList<QWidget*> optionRows = {priorityRow, acceptanceRow};
  if (scopeType_ != u"NONE"_s) {
    scopeRow_ = new HalvorenFormRow(s.dutyWhere(), content);
    scopeRow_->setObjectName(u"duty-scope-row"_s);
    optionRows.append(scopeRow_);
  }
  return new HalvorenFormCard(optionRows, content);
}

bool DutyTemplateCreateScreen::canSubmit() const {
  if (submitting_ || title_.text().trimmed().isEmpty()) return false;
  return rotationMode_ == kRoundRobin ? !pool_.isEmpty() : fixedAssigneeId_.has_value();
}

void DutyTemplateCreateScreen::render() {
  if (!body_) return;
  const TasksDutiesStrings l10n = TasksDutiesStrings::of(this);
  const TasksDutiesStrings s(l10n);
  summary_->setText(dutyRecurrenceSummary(l10n, recurrence_));
  QPointer<DutyTemplateCreateScreen> self(this);
  rotationPills_->setSingleChoice(rotationMode_, [self](const QString& mode) {
    if (!self) return;
    self->rotationMode_ = mode;
    self->render();
  });
  const bool inTurn = rotationMode_ == kRoundRobin;
  poolEditor_->setVisible(inTurn);
  fixedRow_->setVisible(!inTurn);
  if (inTurn) poolEditor_->setPool(pool_, people_);
  fixedRow_->setValue(fixedAssigneeId_ ? dutyPersonName(l10n, people_, *fixedAssigneeId_) : s.dutyNone());
  priorityPills_->setSingleChoice(priority_, [self](const QString& priority) {
    if (!self) return;
    self->priority_ = priority;
    self->render();
  });
  acceptance_->setOn(needsAcceptance_);
  if (scopeRow_)
    scopeRow_->setValue(scopeType_ == u"MINISTRY"_s ? s.dutyScopeMinistry() : s.dutyScopeGroup());
  submit_->setLoading(submitting_);
  if (canSubmit()) {
    submit_->setOnPressed([self] {
      if (self) foundation::spawn(runSubmit(self), kTasksUiArea);
    });
  } else {
    submit_->setOnPressed(nullptr);
  }
}

void DutyTemplateCreateScreen::reorderPool(int from, int to) {
  pool_ = poolReordered(pool_, from, to);
  render();
}

DutyDraft DutyTemplateCreateScreen::draftOfForm() const {
  return DutyDraft{.title = title_.text(),
                   .recurrence = recurrence_,
                   .rotationMode = rotationMode_,
                   .priority = priority_,
                   .needsAcceptance = needsAcceptance_,
                   .executorUserIds = pool_,
                   .fixedAssigneeId = fixedAssigneeId_,
                   .scopeType = scopeType_,
                   .scopeId = scopeId_,
                   .projectId = projectId_};
}

QCoro::Task<> DutyTemplateCreateScreen::submit() {
  co_await runSubmit(QPointer<DutyTemplateCreateScreen>(this));
}
QCoro::Task<> DutyTemplateCreateScreen::pickPool() {
  co_await runPickPool(QPointer<DutyTemplateCreateScreen>(this));
}
QCoro::Task<> DutyTemplateCreateScreen::pickAssignee() {
  co_await runPickAssignee(QPointer<DutyTemplateCreateScreen>(this));
}

QCoro::Task<> DutyTemplateCreateScreen::runSubmit(QPointer<DutyTemplateCreateScreen> self) {
  if (!self || !self->canSubmit()) co_return;
  self->submitting_ = true;
  self->render();
  foundation::ProviderContainer* container = &self->scope_.container();
  const std::shared_ptr<DutyWrites> writes = container->read(dutyWritesProvider);
  const std::optional<qint64> templateId = self->templateId_;
  const DutyDraft draft = self->draftOfForm();
  const QString parentRoute = self->parentRoute();
  std::exception_ptr failure;
  std::optional<qint64> createdId;
  try {
    if (!templateId) {
      createdId = co_await writes->create(draft);
    } else {
      const bool inTurn = draft.rotationMode == kRoundRobin;
      const std::optional<qint64> fixed = inTurn ? std::nullopt : draft.fixedAssigneeId;
      co_await writes->update(*templateId, draft.title, draft.priority, draft.needsAcceptance,
                              draft.recurrence, draft.rotationMode, fixed);
      if (inTurn) co_await writes->replaceExecutors(*templateId, draft.executorUserIds);
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  const TasksDutiesStrings s = TasksDutiesStrings::of(self);
  if (failure) {
    showAppToast(self, dutyFailureText(TasksDutiesStrings::of(self), failure), {.kind = FeedbackKind::error});
    self->submitting_ = false;
    self->render();
    co_return;
  }
  if (createdId) {
    showAppToast(self, s.dutyCreated());
    container->read(appRouterProvider)->replace(AppRoutes::taskDutyCardPath(*createdId));
    co_return;
  }
  showAppToast(self, s.dutySaved());
  co_await BackNavigation::popOrGo(*container, self, parentRoute);
}

QCoro::Task<> DutyTemplateCreateScreen::runPickPool(QPointer<DutyTemplateCreateScreen> self) {
  if (!self) co_return;
  const std::shared_ptr<TaskPeoplePickers> pickers = self->scope_.read(taskPeoplePickersProvider);
  const QList<qint64> chosen = self->pool_;
  const QString title = TasksDutiesStrings::of(self).dutyPickPoolTitle();
  QPointer<QWidget> context(self.data());
  const std::optional<QList<qint64>> picked = co_await pickers->pickMany(context, chosen, title, {});
  if (!self || !picked) co_return;
  self->pool_ = poolMergedWithPicked(self->pool_, *picked);
  self->render();
}

QCoro::Task<> DutyTemplateCreateScreen::runPickAssignee(QPointer<DutyTemplateCreateScreen> self) {
  if (!self) co_return;
  const std::shared_ptr<TaskPeoplePickers> pickers = self->scope_.read(taskPeoplePickersProvider);
  const std::optional<qint64> chosen = self->fixedAssigneeId_;
  const QString title = TasksDutiesStrings::of(self).dutyAssignee();
  QPointer<QWidget> context(self.data());
  const std::optional<PickerPerson> picked = co_await pickers->pickOne(context, chosen, title);
  if (!self || !picked) co_return;
  self->fixedAssigneeId_ = picked->id;
  self->render();
}

}  // namespace halvoren
