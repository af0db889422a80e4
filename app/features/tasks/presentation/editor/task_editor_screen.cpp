#include "app/features/tasks/presentation/editor/task_editor_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/calendar/halvoren_date_picker_sheet.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/pickers/choice_sheet.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/tasks/application/task_card_providers.h"
#include "app/features/tasks/application/task_people_providers.h"
#include "app/features/tasks/application/task_templates_providers.h"
#include "app/features/tasks/application/tasks_list_providers.h"
#include "app/features/tasks/presentation/editor/task_editor_options.h"
#include "app/features/tasks/presentation/editor/task_editor_writes.h"
#include "app/features/tasks/presentation/presets/task_form_rows.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_due_label.h"
#include "app/features/tasks/presentation/task_people_pickers.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/l10n/tasks_card_strings.h"
#include "app/l10n/tasks_editor_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kEditorAssigneeGlyph = 0xE4C4;
constexpr char32_t kEditorDueGlyph = 0xE10A;
constexpr char32_t kEditorProjectGlyph = 0xEB54;
constexpr char32_t kEditorOptionsGlyph = 0xE136;  // caret-down: more below
constexpr int kEditorMaxWidth = 720;

}  // namespace

TaskEditorScreen::TaskEditorScreen(foundation::ProviderContainer& container, std::optional<qint64> taskId,
                                   std::optional<TaskEditorDraft> draft, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      taskId_(taskId),
      draft_(taskId ? std::nullopt : std::move(draft)),
      localeName_(textsLocaleName(this)) {
  setObjectName(u"task-editor"_s);
  if (!isEditMode()) {
    if (draft_) form_ = TaskEditorForm::fromDraft(*draft_);
    optionsShown_ = taskEditorShowsOptionsAtStart(form_);
    title_.setText(form_.title);
    description_.setText(form_.description);
    seeded_ = true;
  }
  QWidget* topBar = buildTopBar();
  stack_ = new QStackedWidget(this);
  stack_->addWidget(taskLoadingPage(u"task-editor-loading"_s, stack_));
  stack_->addWidget(buildForm());

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(topBar);
  layout->addWidget(stack_, 1);
  watchSources();
  render();
}

QWidget* TaskEditorScreen::buildTopBar() {
  const TasksEditorStrings s = TasksEditorStrings::of(this);
  auto* topBar = new HalvorenTopBar(isEditMode() ? s.taskEditorEditTitle() : s.taskEditorNewTitle(), this);
  auto* back = new AuthTopBarIconButton(Icons::caretLeft, s.taskEditorBack());
  back->setObjectName(u"task-editor-back"_s);
  QPointer<TaskEditorScreen> self(this);
  back->setOnTap([self] {
    if (self)
      foundation::spawn(BackNavigation::popOrGo(self->scope_.container(), self, self->parentRoute()),
                        kTasksUiArea);
  });
  topBar->setLeading(back);
  return topBar;
}

QWidget* TaskEditorScreen::buildForm() {
  const TasksEditorStrings s = TasksEditorStrings::of(this);
  const ScrollPage page = makeScrollPage(stack_, {.maxWidth = kEditorMaxWidth});
  QScrollArea* scroll = page.area;
  scroll->setObjectName(u"task-editor-body"_s);
  QWidget* body = page.column;
  QVBoxLayout* column = page.layout;

  titleField_ = new HalvorenTextField(s.taskEditorTitleField(), &title_, body);
  titleField_->setObjectName(u"task-editor-title"_s);
  titleField_->setMinLines(1);
  titleField_->setMaxLines(3);
  titleField_->setAutofocus(!isEditMode());
  column->addWidget(titleField_);
  descriptionField_ = new HalvorenTextField(s.taskEditorDescriptionField(), &description_, body);
  descriptionField_->setObjectName(u"task-editor-description"_s);
  descriptionField_->setMinLines(2);
  descriptionField_->setMaxLines(6);
  column->addWidget(descriptionField_);
  pickersSlot_ = taskEditorSlot(body);
  column->addWidget(pickersSlot_);

  if (!isEditMode()) {
    auto* checklist = new QWidget(body);
    auto* checklistLayout = new QVBoxLayout(checklist);
    checklistLayout->setContentsMargins(0, 0, 0, 0);
    checklistLayout->setSpacing(8);
    checklistLayout->addWidget(taskSectionLabel(s.taskEditorChecklist(), checklist));
    checklistEditor_ = new TaskChecklistEditor(u"task-editor-checklist"_s, s.taskEditorChecklistItem(),
                                               s.taskEditorDelete(), &checklistInput_, checklist);
    checklistEditor_->setOnSubmit([this] { addChecklistItem(); });
    checklistEditor_->setOnRemove([this](int i) {
      if (i >= 0 && i < form_.checklist.size()) form_.checklist.removeAt(i);
      render();
    });
    checklistLayout->addWidget(checklistEditor_);
    column->addWidget(checklist);
  }

  optionsHolder_ = taskEditorSlot(body);
  column->addWidget(optionsHolder_);
  auto* showAll = new TaskCardLine(kEditorOptionsGlyph, s.taskEditorShowAll(), taskAccent, body);
  showAll->setTextStyle(TextStyles::calloutSemibold, taskAccent);
  showAll->setObjectName(u"task-editor-show-all"_s);
  showAll->setOnTap([this] { showOptions(); });
  showAll_ = showAll;
  column->addWidget(showAll_);

  save_ = new PrimaryButton(isEditMode() ? s.taskEditorSave() : s.taskEditorCreate(), body);
  save_->setObjectName(u"task-editor-save"_s);
  save_->setFixedHeight(52);
  column->addWidget(save_);
  column->addStretch(1);
  return scroll;
}

void TaskEditorScreen::watchSources() {
  connect(&title_, &TextEditingController::changed, this, [this] {
    syncTexts();
    render();
  });
  connect(&description_, &TextEditingController::changed, this, [this] { syncTexts(); });

  scope_.watch(taskMemberDirectoryProvider,
               [this](const foundation::AsyncValue<QHash<qint64, PickerPerson>>& v) {
                 directory_ = v.hasValue() ? *v.value() : QHash<qint64, PickerPerson>();
                 render();
               });
  scope_.watch(taskProjectNamesProvider, [this](const foundation::AsyncValue<QHash<qint64, QString>>& v) {
    projectNames_ = v.hasValue() ? std::optional(*v.value()) : std::nullopt;
    render();
  });
  scope_.watch(taskTagNamesProvider, [this](const foundation::AsyncValue<QHash<qint64, QString>>& v) {
    tagNames_ = v.hasValue() ? *v.value() : QHash<qint64, QString>();
    render();
  });
  scope_.watch(canManageTaskPresetsProvider, [this](bool canManage) {
    canManagePresets_ = canManage;
    render();
  });
  if (isEditMode()) {
    scope_.watch(taskCardDetailProvider(localKey()),
                 [this](const foundation::AsyncValue<std::optional<TaskDetail>>& v) {
                   if (seeded_) return;
                   detail_ = v.hasValue() ? *v.value() : std::nullopt;
                   trySeed();
                 });
    scope_.watch(taskCardParticipantsProvider(localKey()),
                 [this](const foundation::AsyncValue<QList<TaskParticipantEntity>>& v) {
                   if (seeded_ || !v.hasValue()) return;
                   participants_ = *v.value();
                   trySeed();
                 });
  }
}

// The fields go before the texts they are bound to.
TaskEditorScreen::~TaskEditorScreen() {
  delete titleField_;
  delete descriptionField_;
  delete checklistEditor_;
}

QString TaskEditorScreen::localKey() const {
  return taskId_ ? u"s:"_s + QString::number(*taskId_) : QString();
}

QString TaskEditorScreen::parentRoute() const {
  return taskId_ ? u"/tasks/"_s + QString::number(*taskId_) : u"/tasks"_s;
}

bool TaskEditorScreen::canSave() const { return seeded_ && !saving_ && !title_.text().trimmed().isEmpty(); }

TaskEditorForm TaskEditorScreen::form() const {
  TaskEditorForm f = form_;
  f.title = title_.text();
  f.description = description_.text();
  return f;
}

void TaskEditorScreen::syncTexts() {
  form_.title = title_.text();
  form_.description = description_.text();
}

QString TaskEditorScreen::assigneeLabel() const {
  return taskEditorAssigneeLabel(TasksEditorStrings::of(this), form_.assignee, directory_);
}

QString TaskEditorScreen::dueLabel() const {
  return taskEditorDueLabel(TasksEditorStrings::of(this), form_.dueLabel);
}

QString TaskEditorScreen::projectLabel() const {
  return taskEditorProjectLabel(TasksEditorStrings::of(this), form_.projectId, form_.projectName,
                                projectNames_);
}

void TaskEditorScreen::trySeed() {
  if (seeded_ || !detail_ || !participants_) return;
  seed(*detail_);
}

void TaskEditorScreen::seed(const TaskDetail& task) {
  const QString locale = localeName_;
  const TaskEditorForm seeded = TaskEditorForm::fromTask(
      task, *participants_, projectNames_,
      [locale](const foundation::DateTime& due) { return taskDueFarHint(due, locale); });
  form_ = seeded;
  seed_ = TaskEditorSeed::of(seeded);
  seeded_ = true;
  // Each text change copies both texts into the form: set them from the copy.
  title_.setText(seeded.title);
  description_.setText(seeded.description);
  render();
}

void TaskEditorScreen::showOptions() {
  optionsShown_ = true;
  render();
}

void TaskEditorScreen::addChecklistItem() {
  const QString text = checklistInput_.text().trimmed();
  if (text.isEmpty()) return;
  form_.checklist.append(text);
  checklistInput_.clear();
  render();
}

void TaskEditorScreen::setDue(std::optional<foundation::DateTime> dueAt) {
  form_.dueAt = dueAt;
  form_.dueLabel = dueAt ? std::optional(taskDueFarHint(*dueAt, localeName_)) : std::nullopt;
  render();
}

void TaskEditorScreen::setProject(std::optional<qint64> projectId) {
  form_.projectId = projectId;
  form_.projectName.reset();
  if (projectId && projectNames_) {
    const auto it = projectNames_->constFind(*projectId);
    if (it != projectNames_->cend()) form_.projectName = *it;
  }
  render();
}

void TaskEditorScreen::render() {
  stack_->setCurrentIndex(seeded_ ? 1 : 0);
  const TasksEditorStrings s = TasksEditorStrings::of(this);
  QPointer<TaskEditorScreen> self(this);
  const auto spawnPick = [self](QCoro::Task<> (*pick)(QPointer<TaskEditorScreen>)) {
    return [self, pick] {
      if (self) foundation::spawn(pick(self), kTasksUiArea);
    };
  };
  auto* pickers = new HalvorenFormCard(
      {taskPickerRow(kEditorAssigneeGlyph, s.taskEditorAssignee(), assigneeLabel(), u"task-editor-assignee"_s,
                     spawnPick(&TaskEditorScreen::pickAssignee)),
       taskPickerRow(kEditorDueGlyph, s.taskEditorDue(), dueLabel(), u"task-editor-due"_s,
                     spawnPick(&TaskEditorScreen::pickDue)),
       taskPickerRow(kEditorProjectGlyph, s.taskEditorProject(), projectLabel(), u"task-editor-project"_s,
                     spawnPick(&TaskEditorScreen::pickProject))});
  refillTaskEditorSlot(pickersSlot_, pickers);
  if (checklistEditor_) checklistEditor_->setItems(form_.checklist);
  if (optionsShown_ && !options_) {
    // Made inside its holder, so that it speaks the screen's language from the start.
    options_ = new TaskEditorOptions(
        scope_.container(), &form_, [this] { render(); }, optionsHolder_);
    refillTaskEditorSlot(optionsHolder_, options_);
  }
  if (options_) options_->setLookups(directory_, tagNames_, canManagePresets_);
  showAll_->setVisible(!optionsShown_);
  save_->setLoading(saving_);
  if (canSave()) {
    save_->setOnPressed([this] { foundation::spawn(save(), kTasksUiArea); });
  } else {
    save_->setOnPressed({});
  }
}

QCoro::Task<> TaskEditorScreen::save() {
  if (!canSave()) co_return;
  QPointer<TaskEditorScreen> self(this);
  QPointer<AppOverlay> overlay(AppOverlay::of(this));
  foundation::ProviderContainer* container = &scope_.container();
  const bool editing = isEditMode();
  const QString done = editing ? TasksEditorStrings::of(this).taskEditorSaved()
                               : TasksEditorStrings::of(this).taskEditorCreated();
  const QString notQueued = TasksCardStrings::of(this).taskCreateNotQueued();
  const QString fallback = parentRoute();
  saving_ = true;
  render();
  bool queued = true;
  try {
    if (editing) {
      co_await saveEdit(self);
    } else {
      co_await saveCreate(self);
      queued = !self || self->createdKey_.has_value();
    }
  } catch (...) {
    if (self) {
      self->saving_ = false;
      self->render();
    }
    throw;
  }
  if (!self) co_return;
  self->saving_ = false;
  self->render();
  if (!queued) {
    // Nothing could be queued (no workspace or user): saying "created" would be false; the values stay.
    showAppToastVia(overlay, notQueued, {.kind = FeedbackKind::error});
    co_return;
  }
  showAppToastVia(overlay, done);
  co_await BackNavigation::popOrGo(*container, self, fallback);
}

QCoro::Task<> TaskEditorScreen::saveCreate(QPointer<TaskEditorScreen> self) {
  const TaskEditorForm f = form();
  const QList<QString> checklist = taskEditorChecklistToSave(f.checklist, checklistInput_.text());
  const std::optional<QString> scopeType = draft_ ? draft_->scopeType : std::nullopt;
  const std::optional<qint64> scopeId = draft_ ? draft_->scopeId : std::nullopt;
  auto writes = scope_.read(taskEditorWritesProvider);
  // A save that failed after the task was queued goes on from where it stopped.
  std::optional<QString> key = createdKey_;
  if (!key) {
    const TaskCreation creation = taskEditorCreation(f, scopeType, scopeId);
    key = co_await writes->createTask(creation);
    if (!key) co_return;
    if (self) self->createdKey_ = key;
  }
  const int already = self ? self->createdItems_ : 0;
  for (int i = already; i < checklist.size(); ++i) {
    const QString text = checklist[i];
    co_await writes->addChecklistItem(*key, text);
    if (self) self->createdItems_ = i + 1;
  }
  if (!f.tagIds.isEmpty()) co_await writes->replaceTags(*key, f.tagIds);
}

QCoro::Task<> TaskEditorScreen::saveEdit(QPointer<TaskEditorScreen> self) {
  if (!seed_) co_return;
  const TaskEditorForm f = form();
  const TaskEditorSeed seed = *seed_;
  const QString key = localKey();
  auto writes = scope_.read(taskEditorWritesProvider);
  // After each call that went through, what it queued becomes the starting point, so that saving again
  // after a later call failed queues only what is still missing.
  const TaskEditorSeed done = TaskEditorSeed::of(f);
  const foundation::Json patch = taskEditorPatch(f, seed);
  if (!patch.empty()) {
    co_await writes->updateTask(key, patch);
    if (self && self->seed_) {
      TaskEditorSeed& s = *self->seed_;
      s.title = done.title.trimmed();
      s.description = done.description.trimmed();
      s.priority = done.priority;
      s.dueAt = done.dueAt;
      s.projectId = done.projectId;
      s.needsAcceptance = done.needsAcceptance;
      s.isConfidential = done.isConfidential;
    }
  }
  if (f.assignee && std::optional<qint64>(f.assignee->id) != seed.assigneeId) {
    const qint64 assigneeId = f.assignee->id;
    co_await writes->delegate(key, assigneeId);
    if (self && self->seed_) self->seed_->assigneeId = assigneeId;
  }
  if (!taskEditorSameIds(f.helperIds, seed.helperIds) || !taskEditorSameIds(f.watcherIds, seed.watcherIds)) {
    co_await writes->replaceParticipants(key, f.helperIds, f.watcherIds);
    if (self && self->seed_) {
      self->seed_->helperIds = done.helperIds;
      self->seed_->watcherIds = done.watcherIds;
    }
  }
  if (!taskEditorSameIds(f.tagIds, seed.tagIds)) {
    co_await writes->replaceTags(key, f.tagIds);
    if (self && self->seed_) self->seed_->tagIds = done.tagIds;
  }
}

QCoro::Task<> TaskEditorScreen::pickAssignee(QPointer<TaskEditorScreen> self) {
  if (!self) co_return;
  const QString title = TasksEditorStrings::of(self).taskEditorAssignee();
  const std::optional<qint64> current =
      self->form_.assignee ? std::optional<qint64>(self->form_.assignee->id) : std::nullopt;
  foundation::ProviderContainer* container = &self->scope_.container();
  const QPointer<QWidget> context(self.data());
  const std::optional<PickerPerson> picked =
      co_await showTaskAssigneePicker(context, container, current, title);
  if (!self || !picked) co_return;
  self->form_.assignee = PickerPerson{.id = picked->id, .name = picked->name};
  self->render();
}

QCoro::Task<> TaskEditorScreen::pickDue(QPointer<TaskEditorScreen> self) {
  if (!self) co_return;
  const foundation::DateTime now = self->scope_.read(foundation::clockProvider)->now();
  const QDate today = now.toLocal().date();
  const QDate tomorrow = today.addDays(1);
  const foundation::DateTime initial = self->form_.dueAt.value_or(
      foundation::DateTime::local(tomorrow.year(), tomorrow.month(), tomorrow.day(), 18));
  const foundation::DateTime earliest = foundation::DateTime::local(today.year() - 1, 1, 1);
  const foundation::DateTime latest = foundation::DateTime::local(today.year() + 5, 1, 1);
  const TasksEditorStrings s = TasksEditorStrings::of(self);
  const QString title = s.taskEditorDue();
  const QString clearLabel = s.taskEditorNoDue();
  const std::optional<HalvorenDatePickerResult> result = co_await HalvorenDatePickerSheet::showClearable(
      self, initial, HalvorenDatePickerMode::dateAndTime, title, clearLabel, earliest, latest);
  if (!self || !result) co_return;
  if (const auto* picked = std::get_if<HalvorenDatePicked>(&*result)) {
    self->setDue(picked->value);
  } else {
    self->setDue(std::nullopt);
  }
}

QCoro::Task<> TaskEditorScreen::pickProject(QPointer<TaskEditorScreen> self) {
  if (!self) co_return;
  const TasksEditorStrings s = TasksEditorStrings::of(self);
  const QHash<qint64, QString> names = self->projectNames_.value_or(QHash<qint64, QString>());
  QList<std::pair<qint64, QString>> projects;
  for (auto it = names.cbegin(); it != names.cend(); ++it) projects.append({it.key(), it.value()});
  std::sort(projects.begin(), projects.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second < b.second : a.first < b.first;
  });
  QList<std::optional<qint64>> ids = {std::nullopt};
  QList<ChoiceSheetOption> options = {
      {s.taskEditorNoProject(), u"task-editor-project-none"_s, !self->form_.projectId}};
  for (const auto& [id, name] : projects) {
    ids.append(id);
    options.append({name, u"task-editor-project-"_s + QString::number(id), self->form_.projectId == id});
  }
  const QString title = s.taskEditorProject();
  const QPointer<QWidget> context(self.data());
  const std::optional<int> picked = co_await showChoiceSheet(context, title, options);
  if (!self || !picked) co_return;
  self->setProject(ids.value(*picked));
}

}  // namespace halvoren
