#include "app/features/tasks/presentation/presets/task_presets_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/core/ui/sheets/halvoren_sheet.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/tasks/application/task_presets_controller.h"
#include "app/features/tasks/application/task_templates_providers.h"
#include "app/features/tasks/data/tasks_exception.h"
#include "app/features/tasks/presentation/presets/task_preset_name_sheet.h"
#include "app/features/tasks/presentation/presets/task_preset_texts.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/features/tasks/presentation/task_screen_writes.h"
#include "app/features/tasks/presentation/task_status_visuals.h"
#include "app/features/tasks/presentation/tasks_empty_state.h"
#include "app/l10n/tasks_editor_strings.h"

#include "foundation/async/spawn.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kPresetsTrashGlyph = 0xE4A6;
constexpr int kPresetsMaxWidth = 720;

// The title of a preset over its summary.
QWidget* presetRowTexts(const QString& title, const QString& summary) {
  auto* texts = new QWidget;
  auto* layout = new QVBoxLayout(texts);
  layout->setContentsMargins(0, 10, 0, 10);
  layout->setSpacing(2);
  auto* titleLabel =
      new KitLabel(title, TextStyles::body, [](const QWidget* w) { return kitColors(w).labelPrimary; });
  titleLabel->setMaxLines(2);
  auto* summaryLabel = new KitLabel(summary, TextStyles::footnote,
                                    [](const QWidget* w) { return kitColors(w).labelSecondary; });
  summaryLabel->setObjectName(u"task-preset-summary"_s);
  layout->addWidget(titleLabel);
  layout->addWidget(summaryLabel);
  return texts;
}

}  // namespace

TaskPresetsScreen::TaskPresetsScreen(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"task-presets"_s);
  const TasksEditorStrings s = TasksEditorStrings::of(this);
  auto* topBar = new HalvorenTopBar(s.taskPresetsTitle(), this);
  auto* back = new AuthTopBarIconButton(Icons::caretLeft, s.taskEditorBack());
  back->setObjectName(u"task-presets-back"_s);
  QPointer<TaskPresetsScreen> self(this);
  back->setOnTap([self] {
    if (self)
      foundation::spawn(BackNavigation::popOrGo(self->scope_.container(), self, u"/tasks"_s), kTasksUiArea);
  });
  topBar->setLeading(back);
  add_ = new AuthTopBarIconButton(TaskGlyphs::plus, s.taskPresetFormCreate());
  add_->setObjectName(u"task-presets-add"_s);
  add_->setOnTap([self] {
    if (self) self->push(u"/tasks/presets/create"_s);
  });
  topBar->setTrailing(add_);

  stack_ = new QStackedWidget(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(topBar);
  layout->addWidget(stack_, 1);

  scope_.watch(canManageTaskPresetsProvider, [this](bool canManage) {
    canManage_ = canManage;
    render();
  });
  scope_.watch(taskPresetsProvider, [this](const foundation::AsyncValue<QList<TaskPreset>>& v) {
    presets_ = v;
    render();
  });
}

void TaskPresetsScreen::render() {
  const TasksEditorStrings s = TasksEditorStrings::of(this);
  add_->setVisible(canManage_);
  if (!presets_ || (!presets_->hasValue() && !presets_->hasError())) {
    state_ = State::loading;
  } else if (!presets_->hasValue()) {
    state_ = State::failed;
  } else {
    state_ = presets_->value()->isEmpty() ? State::empty : State::list;
  }
  QWidget* next = nullptr;
  QPointer<TaskPresetsScreen> self(this);
  switch (state_) {
    case State::loading: {
      next = new QWidget;
      next->setObjectName(u"task-presets-loading"_s);
      auto* l = new QVBoxLayout(next);
      auto* spinner = new Spinner(next);
      spinner->setFixedSize(28, 28);
      l->addStretch(1);
      l->addWidget(spinner, 0, Qt::AlignHCenter);
      l->addStretch(1);
      break;
    }
    case State::failed: {
      next = new QWidget;
      next->setObjectName(u"task-presets-error"_s);
      auto* l = new QVBoxLayout(next);
      l->setContentsMargins(32, 0, 32, 0);
      l->setSpacing(16);
      auto* text = new KitLabel(
          s.taskPresetFormLoadFailed(), TextStyles::callout,
          [](const QWidget* w) { return kitColors(w).labelSecondary; }, next);
      text->setAlignment(Qt::AlignCenter);
      auto* retry = new PrimaryButton(s.taskPresetsRetry(), next);
      retry->setObjectName(u"task-presets-retry"_s);
      retry->setOnPressed([self] {
        if (self) self->scope_.container().invalidate(taskPresetsProvider);
      });
      retry->setMaximumWidth(280);
      l->addStretch(1);
      l->addWidget(text);
      l->addWidget(retry, 0, Qt::AlignHCenter);
      l->addStretch(1);
      break;
    }
    case State::empty: {
      auto* empty = canManage_ ? new TasksEmptyState(TaskGlyphs::allTasks, s.taskPresetsEmptyTitle(),
                                                     s.taskPresetsEmptyManager(), s.taskPresetFormCreate(),
                                                     [self] {
                                                       if (self) self->push(u"/tasks/presets/create"_s);
                                                     })
                               : new TasksEmptyState(TaskGlyphs::allTasks, s.taskPresetsEmptyTitle(),
                                                     s.taskPresetsEmptyMember(), std::nullopt, {});
      if (auto* button = empty->findChild<QWidget*>(u"tasks-empty-action"_s))
        button->setObjectName(u"task-presets-empty-create"_s);
      next = empty;
      break;
    }
    case State::list:
      next = buildList(nullptr);
      break;
  }
  if (content_) {
    // Later: the tap that led here may come from inside the old body.
    stack_->removeWidget(content_);
    content_->hide();
    content_->deleteLater();
  }
  content_ = next;
  stack_->addWidget(content_);
  stack_->setCurrentWidget(content_);
}

QWidget* TaskPresetsScreen::buildList(QWidget* parent) {
  const TasksEditorStrings s = TasksEditorStrings::of(this);
  const ScrollPage page = makeScrollPage(parent, {.maxWidth = kPresetsMaxWidth});
  QScrollArea* scroll = page.area;
  scroll->setObjectName(u"task-presets-list"_s);
  QWidget* column = page.column;
  QVBoxLayout* columnLayout = page.layout;
  QList<QWidget*> rows;
  QPointer<TaskPresetsScreen> self(this);
  for (const TaskPreset& preset : *presets_->value()) {
    auto* row = new HalvorenFormRow;
    row->setObjectName(u"task-preset-row-"_s + QString::number(preset.id));
    row->setTitleWidget(presetRowTexts(preset.title, taskPresetSummary(s, preset)));
    if (canManage_) {
      row->setChevron(true);
      row->setOnTap([self, preset] {
        if (self) foundation::spawn(self->openActions(preset), kTasksUiArea);
      });
    }
    rows << row;
  }
  columnLayout->addWidget(new HalvorenFormCard(rows, column));
  columnLayout->addStretch(1);
  return scroll;
}

void TaskPresetsScreen::push(const QString& location) {
  std::shared_ptr<foundation::Router> router;
  try {
    router = scope_.read(appRouterProvider);
  } catch (const std::exception&) {
    return;  // no router (a preview): nowhere to go
  }
  if (router) foundation::spawn(router->push(location), kTasksUiArea);
}

QCoro::Task<> TaskPresetsScreen::openActions(TaskPreset preset) {
  QPointer<TaskPresetsScreen> self(this);
  const TasksEditorStrings s = TasksEditorStrings::of(this);
  const QString id = QString::number(preset.id);
  SheetContentBuilder content = [s, id](QWidget* sheet) -> QWidget* {
    auto* body = new QWidget(sheet);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(16, 4, 16, 16);
    layout->setSpacing(12);
    const auto actionRow = [](const QString& label, const QString& key, std::optional<PresetAction> action,
                              bool destructive) {
      auto* row = new HalvorenFormRow;
      row->setObjectName(key);
      row->setTitleWidget(new KitLabel(label, TextStyles::body, [destructive](const QWidget* w) {
        return destructive ? colors(w).error : colors(w).accent;
      }));
      row->setOnTap([row, action] {
        if (action) {
          closeHalvorenSheet(row, *action);
        } else {
          closeModal(row);
        }
      });
      return row;
    };
    layout->addWidget(new HalvorenFormCard(
        {actionRow(s.taskPresetsEdit(), u"task-preset-edit-"_s + id, PresetAction::edit, false),
         actionRow(s.taskPresetsRename(), u"task-preset-rename-"_s + id, PresetAction::rename, false),
         actionRow(s.taskEditorDelete(), u"task-preset-delete-"_s + id, PresetAction::remove, true)},
        body));
    layout->addWidget(new HalvorenFormCard(
        {actionRow(s.taskPresetsCancel(), u"task-preset-cancel"_s, std::nullopt, false)}, body));
    return body;
  };
  const QString title = preset.title;
  const std::optional<PresetAction> action = co_await showHalvorenSheet<PresetAction>(this, content, title);
  if (!self || !action) co_return;
  switch (*action) {
    case PresetAction::edit:
      self->push(AppRoutes::taskPresetEditPath(preset.id));
      break;
    case PresetAction::rename:
      foundation::spawn(self->rename(preset), kTasksUiArea);
      break;
    case PresetAction::remove:
      foundation::spawn(self->remove(preset), kTasksUiArea);
      break;
  }
}

QCoro::Task<> TaskPresetsScreen::rename(TaskPreset preset) {
  QPointer<TaskPresetsScreen> self(this);
  foundation::ProviderContainer* container = &scope_.container();
  const TasksEditorStrings s = TasksEditorStrings::of(this);
  const QString sheetTitle = s.taskPresetsRename();
  const QPointer<QWidget> context(this);
  const QString initial = preset.title;
  const std::optional<QString> name = co_await showTaskPresetNameSheet(context, initial, sheetTitle);
  if (!self || !name || name->isEmpty() || *name == preset.title) co_return;
  auto controller = container->read(taskPresetsControllerProvider);
  QCoro::Task<> operation = controller->rename(preset.id, *name);
  const QString renamed = s.taskPresetsRenamed();
  co_await run(self, container, std::move(operation), renamed);
}

QCoro::Task<> TaskPresetsScreen::remove(TaskPreset preset) {
  QPointer<TaskPresetsScreen> self(this);
  foundation::ProviderContainer* container = &scope_.container();
  const TasksEditorStrings s = TasksEditorStrings::of(this);
  auto confirmed = std::make_shared<bool>(false);
  HalvorenDialogOptions options{.destructivePrimary = true,
                                .onPrimary =
                                    [confirmed](QWidget* dialog) {
                                      *confirmed = true;
                                      closeModal(dialog);
                                    },
                                .secondaryLabel = s.taskPresetsCancel()};
  const QString title = s.taskPresetsDeleteTitle();
  const QString message = s.taskPresetsDeleteMessage(preset.title);
  const QString primary = s.taskEditorDelete();
  co_await showHalvorenDialog(this, kPresetsTrashGlyph, title, message, primary, options);
  if (!self || !*confirmed) co_return;
  auto controller = container->read(taskPresetsControllerProvider);
  QCoro::Task<> operation = controller->remove(preset.id);
  const QString deleted = s.taskPresetsDeleted();
  co_await run(self, container, std::move(operation), deleted);
}

QCoro::Task<> TaskPresetsScreen::run(QPointer<TaskPresetsScreen> self,
                                     foundation::ProviderContainer* container, QCoro::Task<> operation,
                                     QString successText) {
  QPointer<AppOverlay> overlay(self ? AppOverlay::of(self) : nullptr);
  const TasksEditorStrings s = TasksEditorStrings::of(self);
  std::optional<std::optional<QString>> refusal;
  try {
    co_await operation;
  } catch (const TasksException& e) {
    refusal = e.message();
  }
  if (!self) co_return;
  if (!refusal) {
    showAppToastVia(overlay, successText);
    co_return;
  }
  const bool online = container->read(taskScreensOnlineProvider);
  showAppToastVia(overlay, taskPresetFailureText(s, online, *refusal), {.kind = FeedbackKind::error});
}

}  // namespace halvoren
