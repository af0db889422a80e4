// TaskCardScreen: one task in full, for its server id: the top bar (back, and the task menu while a task is
// shown), then a progress indicator while the task loads, "Task unavailable" when it is not stored (or its
// stream failed), or the card: header, primary status action, due, people, description, checklist,
// subtasks, discussion, where, result, history and the footer line. Everything comes from the local task
// store and follows it live; every change goes through taskScreenWritesProvider. Pulling the card down or F5
// reloads the history.
//
//   auto* card = new TaskCardScreen(container, 42, this);      // "/tasks/42"
//   card->menuItems();                                          // what the task menu offers now
//
// The menu is a sheet whose rows are keyed "task-card-menu-<item>" (edit, hand-over, defer, resume, reopen,
// delete) plus "task-card-menu-cancel"; deleting asks first and then leaves the card. UI thread only; every
// step after an await checks that the card still exists.
#pragma once

#include "app/features/tasks/presentation/task_card_actions.h"
#include "app/features/tasks/presentation/task_card_sections.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>
#include <vector>

class QStackedWidget;
class QVBoxLayout;

namespace halvoren {

class AuthTopBarIconButton;
class HalvorenTopBar;
class TaskDiscussionSection;
class TaskPrimaryActionView;

class TaskCardScreen : public QWidget {
  Q_OBJECT

 public:
  TaskCardScreen(foundation::ProviderContainer& container, qint64 taskId, QWidget* parent = nullptr);
  ~TaskCardScreen() override;

  enum class State { loading, unavailable, task };

  qint64 taskId() const { return taskId_; }
  State state() const { return state_; }
  const std::optional<TaskDetail>& detail() const { return detail_; }
  QList<TaskCardMenuItem> menuItems() const;
  AuthTopBarIconButton* menuButton() const { return menuButton_; }
  TaskPrimaryActionView* primaryAction() const { return primary_; }
  TaskDiscussionSection* discussion() const { return discussion_; }

  // Shows the task menu and runs what is picked; completes when the sheet closes.
  QCoro::Task<> openMenu();
  // Runs one item of the menu as if picked.
  void runMenuItem(TaskCardMenuItem item);
  // Loads the history again; nothing else needs it (the rest is live).
  void refresh();

  static QString menuItemKey(TaskCardMenuItem item);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void buildTopBar();
  void buildLoading();
  QWidget* buildBody();
  void watchSources();
  void render();
  void renderBody();
  void setSlot(int index, QWidget* content);
  void open(const QString& location);
  foundation::DateTime now() const;
  static QCoro::Task<> showMenu(QPointer<TaskCardScreen> self);
  static QCoro::Task<> confirmDelete(QPointer<TaskCardScreen> self, foundation::ProviderContainer* container,
                                     QString key);
  static QCoro::Task<> addChecklistItem(QPointer<TaskCardScreen> self,
                                        foundation::ProviderContainer* container, QString key);

  foundation::ConsumerScope scope_;
  const qint64 taskId_;
  const QString localKey_;
  State state_ = State::loading;
  std::optional<TaskDetail> detail_;
  TaskCardLookups lookups_;
  std::optional<foundation::DateTime> clockNow_;
  // What the sections shown were last built from. The task comes again at each step of a write (the write,
  // the server's answer, the sync's pass) and the history after it: a section built again says every one of
  // its rows to a screen reader as new, so one whose inputs are the same stays.
  struct Built {
    TaskDetail detail;
    bool overdue = false;
    TaskCardLookups lookups;
  };
  std::optional<Built> built_;
  bool activityWatched_ = false;

  HalvorenTopBar* topBar_ = nullptr;
  AuthTopBarIconButton* menuButton_ = nullptr;
  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* unavailable_ = nullptr;
  QWidget* body_ = nullptr;
  std::vector<QWidget*> slots_;
  TaskPrimaryActionView* primary_ = nullptr;
  TaskDiscussionSection* discussion_ = nullptr;
};

}  // namespace halvoren
