#include "app/features/tasks/presentation/projects/project_create_screen.h"

#include "app/core/auth/current_user.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/calendar/halvoren_date_picker_sheet.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/scroll_page_area.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/core/ui/toolbars/top_bar_back_button.h"
#include "app/features/tasks/application/task_people_providers.h"
#include "app/features/tasks/data/tasks_exception.h"
#include "app/features/tasks/presentation/projects/project_people_labels.h"
#include "app/features/tasks/presentation/projects/project_writes.h"
#include "app/features/tasks/presentation/task_people_pickers.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/l10n/tasks_projects_strings.h"
#include "app/l10n/tasks_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"
#include "foundation/router/router.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// The members after a picker answered `picked`: those kept in their old order, then the new ones in the
// picker's order.
QList<qint64> mergedMemberOrder(const QList<qint64>& before, const QList<qint64>& picked) {
  QList<qint64> out;
  for (qint64 id : before) {
    if (picked.contains(id)) out << id;
  }
  for (qint64 id : picked) {
    if (!out.contains(id)) out << id;
  }
  return out;
}

}  // namespace

ProjectCreateScreen::ProjectCreateScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      name_(new TextEditingController(QString(), this)),
      description_(new TextEditingController(QString(), this)) {
  setObjectName(u"project-create"_s);
  const TasksProjectsStrings s = TasksProjectsStrings::of(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new HalvorenTopBar(s.tasksProjectsNew(), this);
  auto* back = new TopBarBackButton;
  back->setObjectName(u"project-create-back"_s);
  QPointer<ProjectCreateScreen> self(this);
  back->setOnTap([self] {
    if (self)
      foundation::spawn(BackNavigation::popOrGo(self->scope_.container(), self, u"/tasks"_s), kTasksUiArea);
  });
  bar->setLeading(back);
  layout->addWidget(bar);

  auto* scroll = new ScrollPageArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  fields_ = new QWidget;
  auto* column = new QVBoxLayout(fields_);
  column->setContentsMargins(16, 12, 16, 28);
  column->setSpacing(16);

  auto* nameField = new HalvorenTextField(s.tasksProjectCreateName(), name_, fields_);
  nameField->setObjectName(u"project-name-field"_s);
  nameField->setAutofocus(true);
  column->addWidget(nameField);
  auto* descriptionField = new HalvorenTextField(s.tasksProjectCreateDescription(), description_, fields_);
  descriptionField->setObjectName(u"project-description-field"_s);
  descriptionField->setKeyboardType(KeyboardKind::multiline);
  descriptionField->setMinLines(1);
  descriptionField->setMaxLines(6);
  column->addWidget(descriptionField);
  column->addWidget(buildPeopleCard());
  column->addWidget(buildDatesCard());

  submit_ = new PrimaryButton(s.tasksProjectCreateSubmit(), fields_);
  submit_->setObjectName(u"project-create-submit"_s);
  submit_->setFixedHeight(44);
  column->addWidget(submit_);
  column->addStretch(1);
  setScrollPageWidget(scroll, fields_);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setAutoFillBackground(false);
  layout->addWidget(scroll, 1);

  connect(name_, &TextEditingController::changed, this, [this] { sync(); });
  scope_.watch(currentUserIdProvider, [this](const foundation::AsyncValue<std::optional<qint64>>& v) {
    currentUserId_ = v.hasValue() ? *v.value() : std::nullopt;
    sync();
  });
  scope_.watch(taskAssigneeCandidatesProvider, [this](const foundation::AsyncValue<QList<PickerPerson>>& v) {
    people_ = v.hasValue() ? *v.value() : QList<PickerPerson>();
    peopleById_.clear();
    for (const PickerPerson& p : std::as_const(people_)) peopleById_.insert(p.id, p);
    sync();
  });
  sync();
}

// Where the project lives, its lead and its members.
QWidget* ProjectCreateScreen::buildPeopleCard() {
  const TasksProjectsStrings s = TasksProjectsStrings::of(this);
  QPointer<ProjectCreateScreen> self(this);
  auto* where = new HalvorenFormRow(s.tasksProjectCreateWhere());
  where->setObjectName(u"project-where-row"_s);
  where->setValue(s.tasksProjectCreateWholeWorkspace());
  leadRow_ = new HalvorenFormRow(s.tasksProjectLead());
  leadRow_->setObjectName(u"project-lead-row"_s);
  leadRow_->setChevron(true);
  leadRow_->setOnTap([self] {
    if (self) foundation::spawn(self->pickLead(), kTasksUiArea);
  });
  membersRow_ = new HalvorenFormRow(s.tasksProjectMembers());
  membersRow_->setObjectName(u"project-members-row"_s);
  membersRow_->setChevron(true);
  membersRow_->setOnTap([self] {
    if (self) foundation::spawn(self->pickMembers(), kTasksUiArea);
  });
  return new HalvorenFormCard({where, leadRow_, membersRow_}, fields_);
}

QWidget* ProjectCreateScreen::buildDatesCard() {
  const TasksProjectsStrings s = TasksProjectsStrings::of(this);
  QPointer<ProjectCreateScreen> self(this);
  startRow_ = new HalvorenFormRow(s.tasksProjectCreateStart());
  startRow_->setObjectName(u"project-start-row"_s);
  startRow_->setChevron(true);
  startRow_->setOnTap([self] {
    if (self) foundation::spawn(self->pickDate(true), kTasksUiArea);
  });
  dueRow_ = new HalvorenFormRow(s.tasksProjectCreateDue());
  dueRow_->setObjectName(u"project-due-row"_s);
  dueRow_->setChevron(true);
  dueRow_->setOnTap([self] {
    if (self) foundation::spawn(self->pickDate(false), kTasksUiArea);
  });
  return new HalvorenFormCard({startRow_, dueRow_}, fields_);
}

// The fields go before the texts they are bound to.
ProjectCreateScreen::~ProjectCreateScreen() { delete fields_; }

void ProjectCreateScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).bgGroupedPrimary);
}

bool ProjectCreateScreen::canSubmit() const { return !submitting_ && !name_->text().trimmed().isEmpty(); }

QString ProjectCreateScreen::leadLabel() const {
  return projectLeadLabel(TasksProjectsStrings::of(this), peopleById_, lead_, currentUserId_);
}

QString ProjectCreateScreen::membersLabel() const {
  return projectMembersLabel(TasksProjectsStrings::of(this), TasksStrings::of(this),
                             static_cast<int>(members_.size()));
}

void ProjectCreateScreen::sync() {
  const TasksProjectsStrings s = TasksProjectsStrings::of(this);
  const QString localeName = textsLocaleName(this);
  // A row makes a new value view on every setValue: only a changed value is set.
  const auto show = [](HalvorenFormRow* row, const QString& value) {
    if (row->property("shownValue").toString() == value) return;
    row->setProperty("shownValue", value);
    // The row deletes its old value view later; it must not show under the new one meanwhile.
    if (QWidget* old = row->valueWidget()) old->hide();
    row->setValue(value);
  };
  show(leadRow_, leadLabel());
  show(membersRow_, membersLabel());
  show(startRow_, start_ ? projectDateText(localeName, *start_) : s.tasksProjectDateNotSet());
  show(dueRow_, due_ ? projectDateText(localeName, *due_) : s.tasksProjectDateNotSet());
  submit_->setLoading(submitting_);
  QPointer<ProjectCreateScreen> self(this);
  if (canSubmit()) {
    submit_->setOnPressed([self] {
      if (self) foundation::spawn(self->submit(), kTasksUiArea);
    });
  } else {
    submit_->setOnPressed({});
  }
}

QCoro::Task<> ProjectCreateScreen::pickLead() {
  QPointer<ProjectCreateScreen> self(this);
  auto pickers = scope_.read(taskPeoplePickersProvider);
  const std::optional<qint64> current = lead_ ? lead_ : currentUserId_;
  const QString title = TasksProjectsStrings::of(this).tasksProjectLead();
  QPointer<QWidget> context(this);
  const std::optional<PickerPerson> picked = co_await pickers->pickOne(context, current, title);
  if (!self || !picked) co_return;
  lead_ = picked->id;
  sync();
}

QCoro::Task<> ProjectCreateScreen::pickMembers() {
  QPointer<ProjectCreateScreen> self(this);
  auto pickers = scope_.read(taskPeoplePickersProvider);
  QSet<qint64> excluded;
  if (const std::optional<qint64> exclude = lead_ ? lead_ : currentUserId_) excluded.insert(*exclude);
  const QList<qint64> selected = members_;
  const QString title = TasksProjectsStrings::of(this).tasksProjectMembers();
  QPointer<QWidget> context(this);
  const std::optional<QList<qint64>> picked = co_await pickers->pickMany(context, selected, title, excluded);
  if (!self || !picked) co_return;
  members_ = mergedMemberOrder(members_, *picked);
  sync();
}

QCoro::Task<> ProjectCreateScreen::pickDate(bool isStart) {
  QPointer<ProjectCreateScreen> self(this);
  const foundation::DateTime now = scope_.read(foundation::clockProvider)->now().toLocal();
  const std::optional<foundation::DateTime>& current = isStart ? start_ : due_;
  const foundation::DateTime initial = current.value_or(now);
  const ProjectDateBounds bounds = projectDateBounds(now);
  const std::optional<foundation::DateTime> earliest = bounds.earliest;
  const std::optional<foundation::DateTime> latest = bounds.latest;
  const TasksProjectsStrings s = TasksProjectsStrings::of(this);
  const std::optional<QString> title = isStart ? s.tasksProjectCreateStart() : s.tasksProjectCreateDue();
  QWidget* context = this;
  const std::optional<foundation::DateTime> picked = co_await HalvorenDatePickerSheet::show(
      context, initial, HalvorenDatePickerMode::date, title, earliest, latest);
  if (!self || !picked) co_return;
  (isStart ? start_ : due_) = *picked;
  sync();
}

QCoro::Task<> ProjectCreateScreen::submit() {
  if (!canSubmit()) co_return;
  QPointer<ProjectCreateScreen> self(this);
  ProjectDraft draft;
  draft.name = name_->text().trimmed();
  const QString description = description_->text().trimmed();
  if (!description.isEmpty()) draft.description = description;
  draft.leadUserId = lead_;
  draft.memberIds = members_;
  draft.startsOn = start_;
  draft.dueOn = due_;
  submitting_ = true;
  sync();
  auto writes = scope_.read(projectWritesProvider);
  std::optional<qint64> created;
  std::optional<QString> failure;
  try {
    created = co_await writes->createProject(draft);
  } catch (const TasksException& e) {
    failure = e.message().value_or(QString());
  } catch (const std::exception&) {
    failure = QString();
  }
  if (!self) co_return;
  const TasksProjectsStrings s = TasksProjectsStrings::of(this);
  if (!created) {
    showAppToast(this, failure && !failure->isEmpty() ? *failure : s.tasksProjectCreateFailed(),
                 {.kind = FeedbackKind::info});
    submitting_ = false;
    sync();
    co_return;
  }
  showAppToast(this, s.tasksProjectCreated(), {.kind = FeedbackKind::info});
  scope_.read(appRouterProvider)->replace(AppRoutes::taskProjectPath(*created));
}

}  // namespace halvoren
