#include "app/features/tasks/presentation/task_primary_action_view.h"

#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/features/tasks/presentation/task_screen_writes.h"
#include "app/features/tasks/presentation/task_status_visuals.h"
#include "app/features/tasks/presentation/task_text_prompt.h"
#include "app/l10n/tasks_card_strings.h"
#include "app/l10n/tasks_screens_strings.h"

#include "foundation/async/spawn.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr int kShadowRoomSide = 16;
constexpr int kShadowRoomTop = 8;
constexpr int kShadowRoomBottom = 28;

}  // namespace

TaskPrimaryActionView::TaskPrimaryActionView(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), container_(&container) {
  auto* layout = new QVBoxLayout(this);
  // The primary button's shadow (8 px down, blur 40) is painted outside the button and clipped to this view:
  // the margins give it room to fade out instead of ending in a grey band.
  layout->setContentsMargins(kShadowRoomSide, kShadowRoomTop, kShadowRoomSide, kShadowRoomBottom);
  layout->setSpacing(12);
  primary_ = new PrimaryButton(QString(), this);
  primary_->setObjectName(u"task-card-primary-cta"_s);
  secondary_ = new SecondaryButton(TasksScreensStrings::of(this).tasksCardPrimaryReturn(), this);
  secondary_->setObjectName(u"task-card-secondary-cta"_s);
  layout->addWidget(primary_);
  layout->addWidget(secondary_);
  QPointer<TaskPrimaryActionView> self(this);
  secondary_->setOnPressed([self] {
    if (self)
      foundation::spawn(returnForRework(self, self->container_, self->detail_.localKey), kTasksUiArea);
  });
  primary_->hide();
  secondary_->hide();
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
}

void TaskPrimaryActionView::setDetail(const TaskDetail& detail) {
  detail_ = detail;
  action_ = resolveTaskPrimaryAction(detail);
  setVisible(action_.has_value());
  if (!action_) return;
  // The button is named by what it does next; the task's state is its description, set before the new name
  // so that the rename under the keyboard is heard with the state it led to ("Done, In progress"), not as
  // the next action alone.
  primary_->setAccessibleDescription(taskStatusLabel(TasksScreensStrings::of(this), detail.status));
  primary_->setLabel(taskPrimaryActionLabel(TasksScreensStrings::of(this), action_->kind));
  if (action_->enabled) {
    primary_->setOnPressed([this] { runPrimary(); });
  } else {
    primary_->setOnPressed({});
  }
  primary_->show();
  secondary_->setVisible(action_->offersReturn);
}

void TaskPrimaryActionView::runPrimary() {
  if (!action_ || !action_->enabled) return;
  QPointer<TaskPrimaryActionView> self(this);
  const QString key = detail_.localKey;
  if (action_->statusAction) {
    auto writes = container_->read(taskScreenWritesProvider);
    foundation::spawn(writes->changeStatus(key, *action_->statusAction, std::nullopt, std::nullopt),
                      kTasksUiArea);
    return;
  }
  if (action_->kind == TaskPrimaryAction::Kind::accept) {
    foundation::spawn(accept(self, container_, key), kTasksUiArea);
  } else if (action_->kind == TaskPrimaryAction::Kind::sendForReview) {
    foundation::spawn(sendForReview(self, container_, key), kTasksUiArea);
  }
}

QCoro::Task<> TaskPrimaryActionView::accept(QPointer<TaskPrimaryActionView> self,
                                            foundation::ProviderContainer* container, QString key) {
  auto writes = container->read(taskScreenWritesProvider);
  co_await writes->changeStatus(key, u"ACCEPT"_s, std::nullopt, std::nullopt);
  if (!self) co_return;
  showAppToast(self, TasksCardStrings::of(self).taskCardWorkAccepted());
}

QCoro::Task<> TaskPrimaryActionView::returnForRework(QPointer<TaskPrimaryActionView> self,
                                                     foundation::ProviderContainer* container, QString key) {
  if (!self) co_return;
  const QString label = TasksScreensStrings::of(self).tasksCardPrimaryReturn();
  // What the awaited call takes is named: g++ 12 mishandles temporaries inside co_await.
  TaskTextPrompt prompt{.title = label,
                        .fieldLabel = TasksCardStrings::of(self).taskCardReturnField(),
                        .submitLabel = label,
                        .required = true};
  QPointer<QWidget> context(self.data());
  const std::optional<QString> text = co_await promptTaskText(context, prompt);
  if (!self || !text || text->isEmpty()) co_return;
  auto writes = container->read(taskScreenWritesProvider);
  const std::optional<QString> comment = *text;
  co_await writes->changeStatus(key, u"RETURN"_s, comment, std::nullopt);
  if (!self) co_return;
  showAppToast(self, TasksCardStrings::of(self).taskCardReturned());
}

QCoro::Task<> TaskPrimaryActionView::sendForReview(QPointer<TaskPrimaryActionView> self,
                                                   foundation::ProviderContainer* container, QString key) {
  if (!self) co_return;
  const QString label = TasksScreensStrings::of(self).tasksCardPrimarySendForReview();
  TaskTextPrompt prompt{.title = label,
                        .fieldLabel = TasksCardStrings::of(self).taskCardReviewField(),
                        .submitLabel = label,
                        .required = false};
  QPointer<QWidget> context(self.data());
  const std::optional<QString> text = co_await promptTaskText(context, prompt);
  if (!self || !text) co_return;
  auto writes = container->read(taskScreenWritesProvider);
  const std::optional<QString> resultText = text->isEmpty() ? std::nullopt : std::optional<QString>(*text);
  co_await writes->changeStatus(key, u"COMPLETE"_s, std::nullopt, resultText);
}

}  // namespace halvoren
