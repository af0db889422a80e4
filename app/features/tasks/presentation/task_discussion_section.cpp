#include "app/features/tasks/presentation/task_discussion_section.h"

#include "app/core/ui/feedback/show_app_toast.h"
#include "app/features/tasks/application/poll_task_chat_ensure.h"
#include "app/features/tasks/application/task_card_providers.h"
#include "app/features/tasks/application/tasks_sync_providers.h"
#include "app/features/tasks/application/tasks_sync_service.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/features/tasks/presentation/task_screen_writes.h"
#include "app/l10n/tasks_card_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtCore/QTimer>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kChatGlyph = 0xE15C;

}  // namespace

TaskDiscussionSection::TaskDiscussionSection(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  row_ = new TaskCardLine(kChatGlyph, QString(), taskAccent);
  row_->setObjectName(u"task-card-discussion"_s);
  row_->setOnTap([this] { tapped(); });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(taskSectionCard(TasksCardStrings::of(this).taskCardDiscussion(), {row_}, this));
  scope_.watch(taskScreensOnlineProvider, [this](bool online) {
    online_ = online;
    render();
  });
}

void TaskDiscussionSection::setDetail(const TaskDetail& detail) {
  detail_ = detail;
  if (detail_.chatId && watchedChat_ != detail_.chatId) {
    watchedChat_ = detail_.chatId;
    const qint64 chatId = *detail_.chatId;
    scope_.watch(taskChatUnreadProvider(chatId), [this, chatId](const foundation::AsyncValue<int>& v) {
      if (watchedChat_ != chatId) return;
      unread_ = v.hasValue() ? *v.value() : 0;
      render();
    });
  }
  if (waitingToOpen_ && detail_.chatId) {
    // The sync stored the chat before the poll found it: open it once, after this change is drawn.
    creating_ = false;
    waitingToOpen_ = false;
    const qint64 chatId = *detail_.chatId;
    QTimer::singleShot(0, this, [this, chatId] { openChat(chatId); });
  }
  render();
}

void TaskDiscussionSection::render() {
  const TasksCardStrings s = TasksCardStrings::of(this);
  const bool hasChat = detail_.chatId.has_value();
  QString label;
  if (creating_) {
    label = s.taskCardDiscussionCreating();
  } else if (hasChat) {
    label = s.taskCardDiscussionOpen();
  } else if (online_) {
    label = s.taskCardDiscussionStart();
  } else {
    label = s.taskCardDiscussionOffline();
  }
  row_->setText(label);
  row_->setMaxLines(2);
  row_->setTextStyle(TextStyles::body, hasChat || online_ ? taskLabelPrimary : taskLabelTertiary);
  row_->setBadge(hasChat && unread_ > 0 ? std::optional<int>(unread_) : std::nullopt);
  row_->setBusy(creating_);
  row_->setChevron(!creating_ && hasChat);
}

void TaskDiscussionSection::tapped() {
  if (detail_.chatId) {
    openChat(*detail_.chatId);
    return;
  }
  if (creating_ || !online_ || !detail_.serverId) return;
  foundation::spawn(ensure(QPointer<TaskDiscussionSection>(this), &scope_.container(), *detail_.serverId),
                    kTasksUiArea);
}

void TaskDiscussionSection::openChat(qint64 chatId) {
  auto opener = scope_.read(taskChatOpenerProvider);
  if (opener) opener(this, chatId, detail_.title);
}

void TaskDiscussionSection::failEnsure() {
  creating_ = false;
  waitingToOpen_ = false;
  render();
  showAppToast(this, TasksCardStrings::of(this).taskCardDiscussionFailed(), {.kind = FeedbackKind::error});
}

QCoro::Task<> TaskDiscussionSection::ensure(QPointer<TaskDiscussionSection> self,
                                            foundation::ProviderContainer* container, qint64 serverId) {
  self->creating_ = true;
  self->render();
  auto writes = container->read(taskScreenWritesProvider);
  try {
    const std::optional<qint64> chatId = co_await writes->ensureChat(serverId);
    if (!self) co_return;
    if (chatId) {
      self->creating_ = false;
      self->render();
      self->openChat(*chatId);
      co_return;
    }
    self->waitingToOpen_ = true;
    auto clock = container->read(foundation::clockProvider);
    auto sync = container->read(tasksSyncServiceProvider);
    // What the awaited call takes is named: g++ 12 mishandles temporaries inside co_await.
    std::function<QCoro::Task<std::optional<qint64>>()> fetch = [writes, serverId] {
      return writes->ensureChat(serverId);
    };
    std::function<bool()> keepGoing = [self] { return self && self->waitingToOpen_; };
    std::function<void()> nudge = [sync] {
      if (sync) sync->nudge();
    };
    const std::optional<qint64> polled = co_await pollTaskChatEnsure(clock, fetch, keepGoing, nudge);
    if (!self || !self->waitingToOpen_) co_return;
    if (polled) {
      self->creating_ = false;
      self->waitingToOpen_ = false;
      self->render();
      self->openChat(*polled);
      co_return;
    }
  } catch (...) {
    // A refused or failed request ends like a poll without an id.
  }
  if (self) self->failEnsure();
}

}  // namespace halvoren
