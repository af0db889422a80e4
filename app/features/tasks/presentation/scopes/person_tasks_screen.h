// PersonTasksScreen: the tasks linked to one person's card ("/tasks/person/:personId"), open ones first and
// the done ones folded, under a note that points to the confidential flag (shown only when a task is
// linked). Titled with the person's name when the opener gave one, else "Person's tasks".
//
//   auto* screen = new PersonTasksScreen(container, 77, u"Anna Petrova"_s, this);
//
// UI thread only.
#pragma once

#include "app/features/tasks/presentation/scopes/task_context_list_screen.h"

#include "foundation/di/consumer_scope.h"

namespace halvoren {

class PersonTasksScreen : public TaskContextListScreen {
  Q_OBJECT

 public:
  PersonTasksScreen(foundation::ProviderContainer& container, qint64 personId, std::optional<QString> title,
                    QWidget* parent = nullptr);

  qint64 personId() const { return personId_; }

 private:
  foundation::ConsumerScope scope_;
  qint64 personId_;
};

}  // namespace halvoren
