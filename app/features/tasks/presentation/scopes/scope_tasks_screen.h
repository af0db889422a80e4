// ScopeTasksScreen: every task of a ministry or a small group ("/tasks/scope/ministry/:scopeId",
// "/tasks/scope/group/:scopeId"), open ones first and the done ones folded. A member who may create tasks
// there gets "New task" in the top bar and in the empty state; both open the quick create sheet for the
// scope. Titled with the scope's name when the opener gave one, else "Tasks".
//
//   auto* screen = new ScopeTasksScreen(container, u"GROUP"_s, 7, u"Youth band"_s, this);
//
// A scope type other than "MINISTRY" is shown as a group. Keys: "scope-tasks-add", the list's. UI thread
// only.
#pragma once

#include "app/features/tasks/presentation/scopes/task_context_list_screen.h"

#include "foundation/di/consumer_scope.h"

namespace halvoren {

class ScopeTasksScreen : public TaskContextListScreen {
  Q_OBJECT

 public:
  ScopeTasksScreen(foundation::ProviderContainer& container, QString scopeType, qint64 scopeId,
                   std::optional<QString> title, QWidget* parent = nullptr);

  const QString& scopeType() const { return scopeType_; }
  qint64 scopeId() const { return scopeId_; }

 private:
  SectionedTaskListConfig configFor(bool canCreate);
  void setCanCreate(bool canCreate);
  void create();

  foundation::ConsumerScope scope_;
  QString scopeType_;
  qint64 scopeId_;
  QWidget* add_ = nullptr;
};

}  // namespace halvoren
