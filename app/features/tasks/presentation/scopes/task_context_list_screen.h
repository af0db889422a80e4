// TaskContextListScreen: the frame that the scope and person task screens share: the grouped background, a
// top bar with the screen's title and a back button (it pops, or goes to "/tasks" with nothing to pop), an
// optional end button, and the SectionedTaskList filling the rest.
//
//   class PersonTasksScreen : public TaskContextListScreen { … };   // sets the title and the list's texts
//
// UI thread only.
#pragma once

#include "app/features/tasks/presentation/scopes/sectioned_task_list.h"

#include "foundation/di/provider_container.h"

#include <QtWidgets/QWidget>

namespace halvoren {

class HalvorenTopBar;

class TaskContextListScreen : public QWidget {
  Q_OBJECT

 public:
  SectionedTaskList* list() const { return list_; }
  QString title() const;

 protected:
  // `title` when it is not empty, else `defaultTitle`; the texts come from this screen's language.
  TaskContextListScreen(foundation::ProviderContainer& container, std::optional<QString> title,
                        QString (*defaultTitle)(const QWidget*),
                        SectionedTaskListConfig (*configOf)(const QWidget*), QWidget* parent);

  HalvorenTopBar* topBar() const { return topBar_; }
  void paintEvent(QPaintEvent* event) override;

 private:
  QString title_;
  HalvorenTopBar* topBar_ = nullptr;
  SectionedTaskList* list_ = nullptr;
};

}  // namespace halvoren
