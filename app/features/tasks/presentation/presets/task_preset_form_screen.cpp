#include "app/features/tasks/presentation/presets/task_preset_form_screen.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_choice_pills.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/pickers/choice_sheet.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/tasks/application/task_people_providers.h"
#include "app/features/tasks/application/task_presets_controller.h"
#include "app/features/tasks/application/task_templates_providers.h"
#include "app/features/tasks/application/tasks_list_providers.h"
#include "app/features/tasks/data/tasks_exception.h"
#include "app/features/tasks/presentation/presets/task_form_rows.h"
#include "app/features/tasks/presentation/presets/task_preset_texts.h"
#include "app/features/tasks/presentation/presets/task_switch_row.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_people_pickers.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/features/tasks/presentation/task_screen_writes.h"
#include "app/l10n/tasks_editor_strings.h"

#include "foundation/async/spawn.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kPresetAssigneeGlyph = 0xE4C4;
constexpr char32_t kPresetDueGlyph = 0xE10A;
constexpr char32_t kPresetProjectGlyph = 0xEB54;
constexpr int kPresetFormMaxWidth = 720;
constexpr qint64 kWhoeverStartsId = -1;

// Puts `content` in `slot` in place of what it held; the old content goes later, as one of its rows may be
// the one whose tap led here.
void refillPresetSlot(QWidget* slot, QWidget* content) {
  auto* layout = static_cast<QVBoxLayout*>(slot->layout());
  RebuiltPart rebuilt({});
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* old = item->widget()) rebuilt.add(old);
    delete item;
  }
  layout->addWidget(content);
  rebuilt.place(content);
  rebuilt.handBack(content);
  rebuilt.drop();
}

QWidget* presetSlot(QWidget* parent) {
  auto* slot = new QWidget(parent);
  auto* layout = new QVBoxLayout(slot);
  layout->setContentsMargins(0, 0, 0, 0);
  return slot;
}

}  // namespace

TaskPresetFormScreen::TaskPresetFormScreen(foundation::ProviderContainer& container,
                                           std::optional<qint64> presetId, QWidget* parent)
    : QWidget(parent), scope_(container, this), presetId_(presetId) {
  setObjectName(u"task-preset-form"_s);
  QWidget* topBar = buildTopBar();
  stack_ = new QStackedWidget(this);
  QWidget* loading = taskLoadingPage(u"task-preset-form-loading"_s, stack_);
  failed_ = new KitLabel(
      TasksEditorStrings::of(this).taskPresetFormLoadFailed(), TextStyles::callout,
      [](const QWidget* w) { return kitColors(w).labelSecondary; }, stack_);
  failed_->setObjectName(u"task-preset-form-load-failed"_s);
  failed_->setAlignment(Qt::AlignCenter);
  QWidget* scroll = buildForm();
  stack_->addWidget(loading);
  stack_->addWidget(failed_);
  stack_->addWidget(scroll);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(topBar);
  layout->addWidget(stack_, 1);
  watchSources();
  render();
}

QWidget* TaskPresetFormScreen::buildTopBar() {
  const TasksEditorStrings s = TasksEditorStrings::of(this);
  auto* topBar =
      new HalvorenTopBar(presetId_ ? s.taskPresetFormEditTitle() : s.taskPresetFormNewTitle(), this);
  auto* back = new AuthTopBarIconButton(Icons::caretLeft, s.taskEditorBack());
  back->setObjectName(u"task-preset-form-back"_s);
  QPointer<TaskPresetFormScreen> self(this);
  back->setOnTap([self] {
    if (self)
      foundation::spawn(BackNavigation::popOrGo(self->scope_.container(), self, u"/tasks/presets"_s),
                        kTasksUiArea);
  });
  topBar->setLeading(back);
  return topBar;
}

QWidget* TaskPresetFormScreen::buildForm() {
  const TasksEditorStrings s = TasksEditorStrings::of(this);
  const ScrollPage page = makeScrollPage(stack_, {.maxWidth = kPresetFormMaxWidth});
  QScrollArea* scroll = page.area;
  scroll->setObjectName(u"task-preset-form-body"_s);
  QWidget* body = page.column;
  QVBoxLayout* form = page.layout;

  titleField_ = new HalvorenTextField(s.taskEditorTitleField(), &title_, body);
  titleField_->setObjectName(u"task-preset-form-title"_s);
  titleField_->setMinLines(1);
  titleField_->setMaxLines(3);
  titleField_->setAutofocus(!presetId_);
  form->addWidget(titleField_);
  descriptionField_ = new HalvorenTextField(s.taskEditorDescriptionField(), &description_, body);
  descriptionField_->setObjectName(u"task-preset-form-description"_s);
  descriptionField_->setMinLines(2);
  descriptionField_->setMaxLines(6);
  form->addWidget(descriptionField_);

  auto* prioritySection = new QWidget(body);
  auto* priorityLayout = new QVBoxLayout(prioritySection);
  priorityLayout->setContentsMargins(0, 0, 0, 0);
  priorityLayout->setSpacing(8);
  priorityLayout->addWidget(taskSectionLabel(s.taskEditorPriority(), prioritySection));
  priorityPills_ = new HalvorenChoicePills(
      {{u"LOW"_s, s.taskEditorPriorityLow(), u"task-preset-form-priority-low"_s},
       {u"NORMAL"_s, s.taskEditorPriorityNormal(), u"task-preset-form-priority-normal"_s},
       {u"HIGH"_s, s.taskEditorPriorityHigh(), u"task-preset-form-priority-high"_s}},
      prioritySection);
  priorityLayout->addWidget(priorityPills_);
  form->addWidget(prioritySection);

  pickersSlot_ = presetSlot(body);
  form->addWidget(pickersSlot_);
  reviewSlot_ = presetSlot(body);
  form->addWidget(reviewSlot_);
  buildChecklist(body, form);

  tags_ = new TaskTagPills(u"task-preset-form-tag-"_s, s.taskEditorTags(), body);
  tags_->setOnToggle([this](qint64 id) {
    tagIds_ = toggledTagIds(tagIds_, id);
    renderForm();
  });
  form->addWidget(tags_);

  save_ = new PrimaryButton(presetId_ ? s.taskEditorSave() : s.taskPresetFormCreate(), body);
  save_->setObjectName(u"task-preset-form-save"_s);
  save_->setFixedHeight(52);
  form->addWidget(save_);
  form->addStretch(1);
  return scroll;
}

void TaskPresetFormScreen::buildChecklist(QWidget* body, QVBoxLayout* form) {
  const TasksEditorStrings s = TasksEditorStrings::of(this);
  auto* checklistSection = new QWidget(body);
  auto* checklistLayout = new QVBoxLayout(checklistSection);
  checklistLayout->setContentsMargins(0, 0, 0, 0);
  checklistLayout->setSpacing(8);
  checklistLayout->addWidget(taskSectionLabel(s.taskEditorChecklist(), checklistSection));
  checklistEditor_ = new TaskChecklistEditor(u"task-preset-form-checklist"_s, s.taskEditorChecklistItem(),
                                             s.taskEditorDelete(), &checklistInput_, checklistSection);
  checklistEditor_->setOnSubmit([this] { addChecklistItem(); });
  checklistEditor_->setOnRemove([this](int i) {
    if (i >= 0 && i < checklist_.size()) checklist_.removeAt(i);
    renderForm();
  });
  checklistLayout->addWidget(checklistEditor_);
  form->addWidget(checklistSection);
}

void TaskPresetFormScreen::watchSources() {
  connect(&title_, &TextEditingController::changed, this, [this] { renderForm(); });
  scope_.watch(taskMemberDirectoryProvider,
               [this](const foundation::AsyncValue<QHash<qint64, PickerPerson>>& v) {
                 directory_ = v.hasValue() ? *v.value() : QHash<qint64, PickerPerson>();
                 renderForm();
               });
  scope_.watch(taskProjectNamesProvider, [this](const foundation::AsyncValue<QHash<qint64, QString>>& v) {
    projectNames_ = v.hasValue() ? std::optional(*v.value()) : std::nullopt;
    renderForm();
  });
  scope_.watch(taskTagNamesProvider, [this](const foundation::AsyncValue<QHash<qint64, QString>>& v) {
    tagNames_ = v.hasValue() ? *v.value() : QHash<qint64, QString>();
    renderForm();
  });
  if (presetId_) {
    scope_.watch(taskPresetsProvider, [this](const foundation::AsyncValue<QList<TaskPreset>>& v) {
      if (loaded_) return;  // filled once; later lists do not touch the form
      if (v.hasValue()) {
        const QList<TaskPreset>& presets = *v.value();
        const auto it = std::find_if(presets.cbegin(), presets.cend(),
                                     [this](const TaskPreset& p) { return p.id == *presetId_; });
        if (it != presets.cend()) {
          seed(*it);
          state_ = State::form;
        } else {
          state_ = State::failed;
        }
      } else {
        state_ = v.hasError() ? State::failed : State::loading;
      }
      render();
    });
  } else {
    state_ = State::form;
  }
}

// The fields go before the texts they are bound to.
TaskPresetFormScreen::~TaskPresetFormScreen() {
  delete titleField_;
  delete descriptionField_;
  delete checklistEditor_;
}

void TaskPresetFormScreen::seed(const TaskPreset& preset) {
  loaded_ = preset;
  title_.setText(preset.title);
  description_.setText(preset.description.value_or(QString()));
  priority_ = preset.priority;
  dueOffset_ = preset.dueOffsetMinutes;
  fixedAssignee_ = preset.fixedAssigneeId;
  projectId_ = preset.projectId;
  needsAcceptance_ = preset.needsAcceptance;
  checklist_ = preset.checklist;
  tagIds_.clear();
  for (qint64 id : preset.tagIds) {
    if (!tagIds_.contains(id)) tagIds_.append(id);
  }
}

bool TaskPresetFormScreen::canSave() const { return !saving_ && !title_.text().trimmed().isEmpty(); }

QString TaskPresetFormScreen::assigneeLabel() const {
  const TasksEditorStrings s = TasksEditorStrings::of(this);
  if (!fixedAssignee_) return s.taskPresetFormWhoeverStarts();
  const auto it = directory_.constFind(*fixedAssignee_);
  return it != directory_.cend() ? it->name : u"#"_s + QString::number(*fixedAssignee_);
}

QString TaskPresetFormScreen::dueOffsetLabel() const {
  return taskPresetOffsetLabel(TasksEditorStrings::of(this), dueOffset_);
}

QString TaskPresetFormScreen::projectLabel() const {
  const TasksEditorStrings s = TasksEditorStrings::of(this);
  if (!projectId_) return s.taskEditorNoProject();
  if (!projectNames_) return u"\u2026"_s;
  const auto it = projectNames_->constFind(*projectId_);
  return it != projectNames_->cend() ? *it : s.taskEditorProjectUnavailable();
}

QList<std::optional<qint64>> TaskPresetFormScreen::dueOffsetOptions() const {
  QList<std::optional<qint64>> options = {std::nullopt, 1440, 4320, 10080};
  if (dueOffset_ && !options.contains(dueOffset_)) options.append(dueOffset_);
  return options;
}

TaskPresetDraft TaskPresetFormScreen::draft() const {
  TaskPresetDraft d;
  d.title = title_.text().trimmed();
  const QString description = description_.text().trimmed();
  if (!description.isEmpty()) d.description = description;
  d.priority = priority_;
  d.dueOffsetMinutes = dueOffset_;
  d.fixedAssigneeId = fixedAssignee_;
  d.projectId = projectId_;
  d.needsAcceptance = needsAcceptance_;
  d.checklist = checklist_;
  // Text typed and not yet added is kept as the last item.
  const QString typed = checklistInput_.text().trimmed();
  if (!typed.isEmpty()) d.checklist.append(typed);
  d.tagIds = tagIds_;
  return d;
}

void TaskPresetFormScreen::addChecklistItem() {
  const QString text = checklistInput_.text().trimmed();
  if (text.isEmpty()) return;
  checklist_.append(text);
  checklistInput_.clear();
  renderForm();
}

void TaskPresetFormScreen::render() {
  switch (state_) {
    case State::loading:
      stack_->setCurrentIndex(0);
      break;
    case State::failed:
      stack_->setCurrentIndex(1);
      break;
    case State::form:
      stack_->setCurrentIndex(2);
      break;
  }
  renderForm();
}

void TaskPresetFormScreen::renderForm() {
  const TasksEditorStrings s = TasksEditorStrings::of(this);
  priorityPills_->setSingleChoice(priority_, [this](const QString& value) {
    priority_ = value;
    renderForm();
  });
  QPointer<TaskPresetFormScreen> self(this);
  const auto spawnPick = [self](QCoro::Task<> (*pick)(QPointer<TaskPresetFormScreen>)) {
    return [self, pick] {
      if (self) foundation::spawn(pick(self), kTasksUiArea);
    };
  };
  auto* pickers = new HalvorenFormCard(
      {taskPickerRow(kPresetAssigneeGlyph, s.taskEditorAssignee(), assigneeLabel(),
                     u"task-preset-form-assignee"_s, spawnPick(&TaskPresetFormScreen::pickAssignee)),
       taskPickerRow(kPresetDueGlyph, s.taskPresetFormDue(), dueOffsetLabel(), u"task-preset-form-due"_s,
                     spawnPick(&TaskPresetFormScreen::pickDueOffset)),
       taskPickerRow(kPresetProjectGlyph, s.taskEditorProject(), projectLabel(),
                     u"task-preset-form-project"_s, spawnPick(&TaskPresetFormScreen::pickProject))});
  refillPresetSlot(pickersSlot_, pickers);
  auto* review =
      new HalvorenFormCard({taskSwitchRow(u"task-preset-form-needs-acceptance"_s, s.taskEditorReview(),
                                          s.taskEditorReviewSubtitle(), needsAcceptance_, [this](bool on) {
                                            needsAcceptance_ = on;
                                            renderForm();
                                          })});
  refillPresetSlot(reviewSlot_, review);
  checklistEditor_->setItems(checklist_);
  tags_->setTags(tagNames_, tagIds_);
  save_->setLoading(saving_);
  if (canSave()) {
    save_->setOnPressed([this] { foundation::spawn(save(), kTasksUiArea); });
  } else {
    save_->setOnPressed({});
  }
}

QCoro::Task<> TaskPresetFormScreen::save() {
  if (!canSave()) co_return;
  QPointer<TaskPresetFormScreen> self(this);
  QPointer<AppOverlay> overlay(AppOverlay::of(this));
  const TasksEditorStrings s = TasksEditorStrings::of(this);
  foundation::ProviderContainer* container = &scope_.container();
  const TaskPresetDraft d = draft();
  const bool updating = presetId_ && loaded_;
  saving_ = true;
  renderForm();
  auto controller = container->read(taskPresetsControllerProvider);
  std::optional<std::optional<QString>> refusal;
  try {
    if (updating) {
      co_await controller->update(*presetId_, *loaded_, d);
    } else {
      co_await controller->create(d);
    }
  } catch (const TasksException& e) {
    refusal = e.message();
  } catch (...) {
    if (self) {
      self->saving_ = false;
      self->renderForm();
    }
    throw;
  }
  if (!self) co_return;
  if (refusal) {
    const bool online = container->read(taskScreensOnlineProvider);
    showAppToastVia(overlay, taskPresetFailureText(s, online, *refusal), {.kind = FeedbackKind::error});
    self->saving_ = false;
    self->renderForm();
    co_return;
  }
  showAppToastVia(overlay, updating ? s.taskPresetUpdated() : s.taskPresetSaved());
  const QString fallback = u"/tasks/presets"_s;
  co_await BackNavigation::popOrGo(*container, self, fallback);
  if (!self) co_return;
  self->saving_ = false;
  self->renderForm();
}

QCoro::Task<> TaskPresetFormScreen::pickAssignee(QPointer<TaskPresetFormScreen> self) {
  if (!self) co_return;
  const TasksEditorStrings s = TasksEditorStrings::of(self);
  const QString title = s.taskEditorAssignee();
  const std::optional<PickerPerson> leading =
      PickerPerson{.id = kWhoeverStartsId, .name = s.taskPresetFormWhoeverStarts()};
  const std::optional<qint64> current = self->fixedAssignee_;
  foundation::ProviderContainer* container = &self->scope_.container();
  const QPointer<QWidget> context(self.data());
  const std::optional<PickerPerson> picked =
      co_await showTaskAssigneePicker(context, container, current, title, leading);
  if (!self || !picked) co_return;
  self->fixedAssignee_ = picked->id == kWhoeverStartsId ? std::nullopt : std::optional<qint64>(picked->id);
  self->renderForm();
}

QCoro::Task<> TaskPresetFormScreen::pickDueOffset(QPointer<TaskPresetFormScreen> self) {
  if (!self) co_return;
  const TasksEditorStrings s = TasksEditorStrings::of(self);
  const QList<std::optional<qint64>> offsets = self->dueOffsetOptions();
  QList<ChoiceSheetOption> options;
  for (const std::optional<qint64>& offset : offsets) {
    options.append({taskPresetOffsetLabel(s, offset),
                    u"task-preset-form-due-"_s + (offset ? QString::number(*offset) : u"none"_s),
                    offset == self->dueOffset_});
  }
  const QString title = s.taskPresetFormDue();
  const QPointer<QWidget> context(self.data());
  const std::optional<int> picked = co_await showChoiceSheet(context, title, options);
  if (!self || !picked) co_return;
  self->dueOffset_ = offsets.value(*picked);
  self->renderForm();
}

QCoro::Task<> TaskPresetFormScreen::pickProject(QPointer<TaskPresetFormScreen> self) {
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
      {s.taskEditorNoProject(), u"task-preset-form-project-none"_s, !self->projectId_}};
  for (const auto& [id, name] : projects) {
    ids.append(id);
    options.append({name, u"task-preset-form-project-"_s + QString::number(id), self->projectId_ == id});
  }
  const QString title = s.taskEditorProject();
  const QPointer<QWidget> context(self.data());
  const std::optional<int> picked = co_await showChoiceSheet(context, title, options);
  if (!self || !picked) co_return;
  self->projectId_ = ids.value(*picked);
  self->renderForm();
}

}  // namespace halvoren
