#include "app/features/tasks/presentation/editor/task_editor_options.h"

#include "app/core/theme/icons.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/inputs/halvoren_choice_pills.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/tasks/application/task_presets_controller.h"
#include "app/features/tasks/data/tasks_exception.h"
#include "app/features/tasks/presentation/presets/task_form_rows.h"
#include "app/features/tasks/presentation/presets/task_preset_name_sheet.h"
#include "app/features/tasks/presentation/presets/task_preset_texts.h"
#include "app/features/tasks/presentation/presets/task_switch_row.h"
#include "app/features/tasks/presentation/task_people_pickers.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/features/tasks/presentation/task_screen_writes.h"
#include "app/l10n/tasks_editor_strings.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kHelpersGlyph = 0xE810;
constexpr char32_t kWatchersGlyph = 0xE220;
constexpr char32_t kSavePresetGlyph = 0xE248;

}  // namespace

void refillTaskEditorSlot(QWidget* slot, QWidget* content) {
  auto* layout = static_cast<QVBoxLayout*>(slot->layout());
  // Built again with what the member picked or the lists that came: the new content takes the slot's place
  // in the Tab order, not the window's end, and the keyboard on a row stays on its namesake.
  RebuiltPart rebuilt({});
  rebuilt.addLaidOut(layout);
  if (content) layout->addWidget(content);
  rebuilt.placeLaidOut(layout);
  rebuilt.handBack(slot);
}

QWidget* taskEditorSlot(QWidget* parent) {
  auto* slot = new QWidget(parent);
  auto* layout = new QVBoxLayout(slot);
  layout->setContentsMargins(0, 0, 0, 0);
  return slot;
}

TaskEditorOptions::TaskEditorOptions(foundation::ProviderContainer& container, TaskEditorForm* form,
                                     std::function<void()> onChanged, QWidget* parent)
    : QWidget(parent), container_(&container), form_(form), onChanged_(std::move(onChanged)) {
  setObjectName(u"task-editor-options"_s);
  const TasksEditorStrings s = TasksEditorStrings::of(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(16);
  auto* prioritySection = new QWidget(this);
  auto* priorityLayout = new QVBoxLayout(prioritySection);
  priorityLayout->setContentsMargins(0, 0, 0, 0);
  priorityLayout->setSpacing(8);
  priorityLayout->addWidget(taskSectionLabel(s.taskEditorPriority(), prioritySection));
  priority_ =
      new HalvorenChoicePills({{u"LOW"_s, s.taskEditorPriorityLow(), u"task-editor-priority-low"_s},
                               {u"NORMAL"_s, s.taskEditorPriorityNormal(), u"task-editor-priority-normal"_s},
                               {u"HIGH"_s, s.taskEditorPriorityHigh(), u"task-editor-priority-high"_s}},
                              prioritySection);
  priorityLayout->addWidget(priority_);
  layout->addWidget(prioritySection);
  peopleSlot_ = taskEditorSlot(this);
  layout->addWidget(peopleSlot_);
  switchesSlot_ = taskEditorSlot(this);
  layout->addWidget(switchesSlot_);
  tags_ = new TaskTagPills(u"task-editor-tag-"_s, s.taskEditorTags(), this);
  tags_->setOnToggle([this](qint64 id) {
    form_->tagIds = toggledTagIds(form_->tagIds, id);
    changed();
  });
  layout->addWidget(tags_);
  presetSlot_ = taskEditorSlot(this);
  layout->addWidget(presetSlot_);
  render();
}

void TaskEditorOptions::setLookups(QHash<qint64, PickerPerson> directory, QHash<qint64, QString> tagNames,
                                   bool canManagePresets) {
  directory_ = std::move(directory);
  tagNames_ = std::move(tagNames);
  canManagePresets_ = canManagePresets;
  render();
}

void TaskEditorOptions::changed() {
  render();
  if (onChanged_) onChanged_();
}

void TaskEditorOptions::render() {
  const TasksEditorStrings s = TasksEditorStrings::of(this);
  priority_->setSingleChoice(form_->priority, [this](const QString& value) {
    form_->priority = value;
    changed();
  });
  QPointer<TaskEditorOptions> self(this);
  auto* people = new HalvorenFormCard(
      {taskPickerRow(kHelpersGlyph, s.taskEditorHelpers(),
                     taskEditorPeopleLabel(s, form_->helperIds, directory_), u"task-editor-helpers"_s,
                     [self] {
                       if (self) foundation::spawn(pickPeople(self, true), kTasksUiArea);
                     }),
       taskPickerRow(kWatchersGlyph, s.taskEditorWatchers(),
                     taskEditorPeopleLabel(s, form_->watcherIds, directory_), u"task-editor-observers"_s,
                     [self] {
                       if (self) foundation::spawn(pickPeople(self, false), kTasksUiArea);
                     })});
  refillTaskEditorSlot(peopleSlot_, people);
  auto* switches = new HalvorenFormCard(
      {taskSwitchRow(u"task-editor-needs-acceptance"_s, s.taskEditorReview(), s.taskEditorReviewSubtitle(),
                     form_->needsAcceptance,
                     [this](bool on) {
                       form_->needsAcceptance = on;
                       changed();
                     }),
       taskSwitchRow(u"task-editor-confidential"_s, s.taskEditorConfidential(),
                     s.taskEditorConfidentialSubtitle(), form_->isConfidential, [this](bool on) {
                       form_->isConfidential = on;
                       changed();
                     })});
  refillTaskEditorSlot(switchesSlot_, switches);
  tags_->setTags(tagNames_, form_->tagIds);
  QWidget* preset = nullptr;
  if (canManagePresets_) {
    auto* row = taskPickerRow(kSavePresetGlyph, s.taskEditorSaveAsPreset(), QString(),
                              u"task-editor-save-preset"_s, [self] {
                                if (self) foundation::spawn(self->saveAsPreset(), kTasksUiArea);
                              });
    preset = new HalvorenFormCard({row});
  }
  refillTaskEditorSlot(presetSlot_, preset);
}

QCoro::Task<> TaskEditorOptions::pickPeople(QPointer<TaskEditorOptions> self, bool helpers) {
  if (!self) co_return;
  const TasksEditorStrings s = TasksEditorStrings::of(self);
  const TaskEditorForm& form = *self->form_;
  const QString title = helpers ? s.taskEditorHelpers() : s.taskEditorWatchers();
  const QList<qint64> selected = helpers ? form.helperIds : form.watcherIds;
  const QList<qint64> others = helpers ? form.watcherIds : form.helperIds;
  QSet<qint64> excluded(others.cbegin(), others.cend());
  if (form.assignee) excluded.insert(form.assignee->id);
  foundation::ProviderContainer* container = self->container_;
  const QPointer<QWidget> context(self.data());
  const std::optional<QList<qint64>> picked =
      co_await showTaskPeoplePicker(context, container, selected, title, excluded);
  if (!self || !picked) co_return;
  (helpers ? self->form_->helperIds : self->form_->watcherIds) = *picked;
  self->changed();
}

QCoro::Task<> TaskEditorOptions::saveAsPreset() {
  QPointer<TaskEditorOptions> self(this);
  const TasksEditorStrings s = TasksEditorStrings::of(this);
  foundation::ProviderContainer* container = container_;
  const QString proposed = form_->title.trimmed();
  const QString sheetTitle = s.taskEditorPresetNameTitle();
  const QPointer<QWidget> context(this);
  const std::optional<QString> name = co_await showTaskPresetNameSheet(context, proposed, sheetTitle);
  if (!self || !name || name->isEmpty()) co_return;
  const foundation::DateTime now = container->read(foundation::clockProvider)->now();
  const TaskPresetDraft draft = taskEditorPresetDraft(*form_, *name, now);
  QPointer<AppOverlay> overlay(AppOverlay::of(this));
  auto controller = container->read(taskPresetsControllerProvider);
  std::optional<std::optional<QString>> refusal;
  try {
    co_await controller->create(draft);
  } catch (const TasksException& e) {
    refusal = e.message();
  }
  if (!self) co_return;
  if (!refusal) {
    showAppToastVia(overlay, s.taskPresetSaved());
    co_return;
  }
  const bool online = container->read(taskScreensOnlineProvider);
  showAppToastVia(overlay, taskPresetFailureText(s, online, *refusal), {.kind = FeedbackKind::error});
}

}  // namespace halvoren
