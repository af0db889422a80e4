// TaskPrimaryActionView: the large status button under the task card's header ("task-card-primary-cta") and,
// under "Accept", the "Return" button ("task-card-secondary-cta"). What it offers comes from
// resolveTaskPrimaryAction; it takes no space when nothing applies. Start, Done and Resume queue their status
// action at once; Accept queues it and says "Work accepted"; Return and Send for review ask for a text first.
//
//   auto* cta = new TaskPrimaryActionView(container, this);
//   cta->setDetail(detail);                     // again after every change of the task
//
// It keeps 16 px on each side and room above and below for its button's shadow, so it is placed edge to edge
// of the column its buttons line up with. Every change goes through taskScreenWritesProvider. Toasts after an
// await appear only while the view exists. UI thread only.
#pragma once

#include "app/features/tasks/domain/task_detail.h"
#include "app/features/tasks/presentation/task_card_actions.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class PrimaryButton;
class SecondaryButton;

class TaskPrimaryActionView : public QWidget {
  Q_OBJECT

 public:
  TaskPrimaryActionView(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  void setDetail(const TaskDetail& detail);
  std::optional<TaskPrimaryAction> action() const { return action_; }
  PrimaryButton* primaryButton() const { return primary_; }
  SecondaryButton* secondaryButton() const { return secondary_; }

 private:
  void runPrimary();
  static QCoro::Task<> accept(QPointer<TaskPrimaryActionView> self, foundation::ProviderContainer* container,
                              QString key);
  static QCoro::Task<> returnForRework(QPointer<TaskPrimaryActionView> self,
                                       foundation::ProviderContainer* container, QString key);
  static QCoro::Task<> sendForReview(QPointer<TaskPrimaryActionView> self,
                                     foundation::ProviderContainer* container, QString key);

  foundation::ProviderContainer* container_;
  TaskDetail detail_;
  std::optional<TaskPrimaryAction> action_;
  PrimaryButton* primary_ = nullptr;
  SecondaryButton* secondary_ = nullptr;
};

}  // namespace halvoren
