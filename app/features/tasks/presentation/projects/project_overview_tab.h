// ProjectOverviewTab: the first tab of a project: the progress card (a bar of the done share and the line
// "40% · 5 tasks · 1 overdue", red while anything is overdue), the people card (the lead with avatar, or
// "Not set"; the number of members) and, when the project has a date, the dates card.
//
//   auto* tab = new ProjectOverviewTab(this);
//   tab->setOverview(overview, directory);               // again on every change
//
// UI thread only.
#pragma once

#include "app/core/people/picker_person.h"
#include "app/features/tasks/domain/project_progress.h"

#include <QtCore/QHash>
#include <QtWidgets/QWidget>

class QVBoxLayout;

namespace halvoren {

class ProjectOverviewTab : public QWidget {
  Q_OBJECT

 public:
  explicit ProjectOverviewTab(QWidget* parent = nullptr);
  void setOverview(const ProjectOverview& overview, const QHash<qint64, PickerPerson>& directory);

 private:
  QWidget* content_ = nullptr;
  QVBoxLayout* cards_ = nullptr;
};

}  // namespace halvoren
