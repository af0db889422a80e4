// ScopeTasksSection: the preview of a group's or a ministry's tasks that their detail screens embed: a
// header "TASKS · 5   2 overdue  ›" that opens the scope's full list, then a card with the first three open
// tasks, "All tasks" when there are more, and "Task" (the quick create sheet for the scope) for a member who
// may create tasks. Done tasks count nowhere but keep the header shown; with no task at all and no create
// right the section is hidden. Overdue follows the task clock. It only reads; it writes nothing.
//
//   auto* tasks = new ScopeTasksSection(container, u"GROUP"_s, group.id, group.name, this);
//   layout->addWidget(tasks);
//
// Opens its locations with the app router's plain push (the scope's name as the extra, which the scope
// screen shows as its title). Keys: "scope-tasks-section-header", "scope-tasks-section-row-" + local key,
// "scope-tasks-section-all", "scope-tasks-section-add". UI thread only.
#pragma once

#include "app/features/tasks/domain/task.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/time/date_time.h"

#include <QtWidgets/QWidget>

#include <optional>

class QVBoxLayout;

namespace halvoren {

class ScopeTasksSectionHeader;

// What the section shows, from the scope's tasks, the clock and the create right.
struct ScopeTasksPreview {
  bool hidden = false;
  int openCount = 0;
  int overdueCount = 0;
  QList<Task> rows;  // the first three open tasks
  bool showAll = false;
  bool showAdd = false;
  bool showCard = false;

  static ScopeTasksPreview of(const QList<Task>& tasks, const foundation::DateTime& now, bool canCreate);
  bool operator==(const ScopeTasksPreview&) const = default;
};

class ScopeTasksSection : public QWidget {
  Q_OBJECT

 public:
  ScopeTasksSection(foundation::ProviderContainer& container, QString scopeType, qint64 scopeId,
                    QString scopeName, QWidget* parent = nullptr);

  const ScopeTasksPreview& preview() const { return preview_; }
  // The header's texts as drawn: the word with its count, and the overdue part (empty for none).
  QString headerText() const;
  QString overdueText() const;
  // The scope's list location.
  QString target() const;
  bool isOverdue(const Task& task) const;

 private:
  void render();
  void openLocation(const QString& location, std::any extra);
  void create();
  foundation::DateTime now() const;

  foundation::ConsumerScope scope_;
  QString scopeType_;
  qint64 scopeId_;
  QString scopeName_;
  QList<Task> tasks_;
  std::optional<foundation::DateTime> clockNow_;
  bool canCreate_ = false;
  bool started_ = false;
  ScopeTasksPreview preview_;
  QVBoxLayout* layout_ = nullptr;
  ScopeTasksSectionHeader* header_ = nullptr;
  QWidget* card_ = nullptr;
};

}  // namespace halvoren
