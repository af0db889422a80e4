// TaskPresetsScreen: the workspace's task presets ("/tasks/presets"): a spinner while they load, the error
// body with "Retry", the empty state, or one card with a row per preset (its title over the summary "High ·
// due in 2 d · checklist: 3"). A user who may manage presets gets the plus button (to the preset form) and
// rows that open the actions sheet: Edit (the preset's edit location), Rename (the name sheet) and Delete
// (after a confirmation); for anyone else the rows are inert. Renames and deletes are server calls; their
// outcome is a toast, the list reloads by itself.
//
//   auto* presets = new TaskPresetsScreen(container, this);
//
// Keys: "task-presets-add", "task-presets-retry", "task-presets-empty-create", "task-preset-row-ID", and in
// the actions sheet "task-preset-edit-ID", "task-preset-rename-ID", "task-preset-delete-ID",
// "task-preset-cancel". UI thread only; every step after an await checks that the list still exists.
#pragma once

#include "app/features/tasks/domain/task_preset.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QStackedWidget;

namespace halvoren {

class AuthTopBarIconButton;

class TaskPresetsScreen : public QWidget {
  Q_OBJECT

 public:
  explicit TaskPresetsScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  enum class State { loading, failed, empty, list };
  enum class PresetAction { edit, rename, remove };

  State state() const { return state_; }
  bool canManage() const { return canManage_; }

  QCoro::Task<> openActions(TaskPreset preset);
  QCoro::Task<> rename(TaskPreset preset);
  QCoro::Task<> remove(TaskPreset preset);

 private:
  void render();
  QWidget* buildList(QWidget* parent);
  void push(const QString& location);
  static QCoro::Task<> run(QPointer<TaskPresetsScreen> self, foundation::ProviderContainer* container,
                           QCoro::Task<> operation, QString successText);

  foundation::ConsumerScope scope_;
  State state_ = State::loading;
  std::optional<foundation::AsyncValue<QList<TaskPreset>>> presets_;
  bool canManage_ = false;

  AuthTopBarIconButton* add_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QWidget* content_ = nullptr;
};

}  // namespace halvoren
