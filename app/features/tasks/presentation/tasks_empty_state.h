// TasksEmptyState: what a task list or task screen shows when it has nothing to show: an icon, a title, an
// optional subtitle and, only when both a label and a callback are given, a primary button.
//
//   auto* empty = new TasksEmptyState(TaskGlyphs::sun, strings.tasksMyDayEmptyTitle(),
//                                     strings.tasksMyDayEmptySubtitle(), strings.tasksMyDayCreate(),
//                                     [this] { createTask(); });
//
// The button is keyed "tasks-empty-action". UI thread only.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class KitLabel;
class PrimaryButton;

class TasksEmptyState : public QWidget {
  Q_OBJECT

 public:
  TasksEmptyState(char32_t icon, QString title, std::optional<QString> subtitle,
                  std::optional<QString> actionLabel, std::function<void()> onAction,
                  QWidget* parent = nullptr);

  QString title() const;
  PrimaryButton* actionButton() const { return action_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  char32_t icon_;
  QWidget* iconBox_ = nullptr;
  KitLabel* title_ = nullptr;
  PrimaryButton* action_ = nullptr;
};

// TasksStalenessBanner: the warning above the task lists that the local task data is more than a day old.
// It takes no space unless told the data is stale. Keyed "tasks-staleness-banner". UI thread only.
class TasksStalenessBanner : public QWidget {
  Q_OBJECT

 public:
  explicit TasksStalenessBanner(QWidget* parent = nullptr);
  void setStale(bool stale);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace halvoren
