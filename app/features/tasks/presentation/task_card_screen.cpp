#include "app/features/tasks/presentation/task_card_screen.h"

#include "app/core/ui/common/rebuilt_part.h"
#include "app/features/contacts/application/person_profile_opener.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/scroll_page_area.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/sheets/action_sheet.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/core/ui/toolbars/screen_pane_accessible.h"
#include "app/features/tasks/application/task_card_providers.h"
#include "app/features/tasks/application/task_clock_providers.h"
#include "app/features/tasks/application/task_people_providers.h"
#include "app/features/tasks/application/tasks_list_providers.h"
#include "app/features/tasks/application/tasks_sync_providers.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_create_sheet.h"
#include "app/features/tasks/presentation/task_discussion_section.h"
#include "app/features/tasks/presentation/task_duty_pill_slot.h"
#include "app/features/tasks/presentation/task_people_pickers.h"
#include "app/features/tasks/presentation/task_primary_action_view.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/features/tasks/presentation/task_screen_writes.h"
#include "app/features/tasks/presentation/task_text_prompt.h"
#include "app/features/tasks/presentation/tasks_empty_state.h"
#include "app/l10n/tasks_card_strings.h"
#include "app/l10n/tasks_screens_strings.h"
#include "app/l10n/texts_locale.h"

#include "foundation/async/clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/clock_provider.h"

#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kMoreGlyph = 0xE1FE;
constexpr char32_t kTrashGlyph = 0xE4A6;
constexpr char32_t kUnavailableGlyph = 0xE4E2;
constexpr int kCardMaxWidth = 720;
constexpr int kCardSide = 16;

enum Slot {
  kHeader,
  kPrimary,
  kDue,
  kPeople,
  kDescription,
  kChecklist,
  kSubtasks,
  kDiscussion,
  kWhere,
  kResult,
  kHistory,
  kFooter,
  kSlotCount
};

QString trimmedOf(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

}  // namespace

TaskCardScreen::TaskCardScreen(foundation::ProviderContainer& container, qint64 taskId, QWidget* parent)
    : QWidget(parent),
      scope_(container, this),
      taskId_(taskId),
      localKey_(u"s:"_s + QString::number(taskId)) {
  setObjectName(u"task-card"_s);
  lookups_.localeName = textsLocaleName(this);
  buildTopBar();
  stack_ = new QStackedWidget(this);
  buildLoading();
  QWidget* scroll = buildBody();
  stack_->addWidget(loading_);
  stack_->addWidget(unavailable_);
  stack_->addWidget(scroll);

  primary_ = new TaskPrimaryActionView(container, slots_[kPrimary]);
  slots_[kPrimary]->layout()->addWidget(primary_);
  discussion_ = new TaskDiscussionSection(container, slots_[kDiscussion]);
  slots_[kDiscussion]->layout()->addWidget(discussion_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(topBar_);
  // A pull (or F5) reads the history again and is done at once: the rest of the card is live.
  auto* pull = new PullToRefresh(this);
  pull->setBody(stack_);
  pull->setShortcutScope(this);
  QPointer<TaskCardScreen> self(this);
  pull->setOnRefresh(PullToRefresh::atOnce([self] {
    if (self) self->refresh();
  }));
  layout->addWidget(pull, 1);
  watchSources();
  render();
}

void TaskCardScreen::buildTopBar() {
  const TasksCardStrings s = TasksCardStrings::of(this);
  topBar_ = new HalvorenTopBar(s.taskCardTitle(), this);
  auto* back = new AuthTopBarIconButton(Icons::caretLeft, s.taskCardBack());
  back->setObjectName(u"task-card-back"_s);
  QPointer<TaskCardScreen> self(this);
  back->setOnTap([self] {
    if (self)
      foundation::spawn(BackNavigation::popOrGo(self->scope_.container(), self, u"/tasks"_s), kTasksUiArea);
  });
  topBar_->setLeading(back);
}

void TaskCardScreen::buildLoading() {
  const TasksCardStrings s = TasksCardStrings::of(this);
  loading_ = taskLoadingPage(u"task-card-loading"_s, stack_);
  unavailable_ = new TasksEmptyState(kUnavailableGlyph, s.taskCardUnavailableTitle(),
                                     s.taskCardUnavailableSubtitle(), std::nullopt, {}, stack_);
  unavailable_->setObjectName(u"task-card-unavailable"_s);
}

// The scrolled column of the card's section slots. The kit's page area: a card full of controls is no Tab
// stop of its own (a nameless stop right after Back), and it keeps the control the keyboard reaches in view.
QWidget* TaskCardScreen::buildBody() {
  auto* scroll = new ScrollPageArea(stack_);
  scroll->setObjectName(u"task-card-body"_s);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* holder = new QWidget;
  holder->setAutoFillBackground(false);
  auto* holderLayout = new QHBoxLayout(holder);
  // The sections keep their 16 px sides inside the column, so that the primary action can give its button's
  // shadow room on every side.
  holderLayout->setContentsMargins(0, 8, 0, 24);
  body_ = new QWidget(holder);
  body_->setMaximumWidth(kCardMaxWidth + 2 * kCardSide);
  holderLayout->addWidget(body_);
  auto* bodyLayout = new QVBoxLayout(body_);
  bodyLayout->setContentsMargins(0, 0, 0, 0);
  bodyLayout->setSpacing(0);
  for (int i = 0; i < kSlotCount; ++i) {
    auto* slot = new QWidget(body_);
    auto* slotLayout = new QVBoxLayout(slot);
    // The primary action keeps room for its shadow inside itself, so the gap above it is smaller.
    const int gap = i == 0 ? 0 : (i == kFooter ? 12 : (i == kPrimary ? 8 : 16));
    const int side = i == kPrimary ? 0 : kCardSide;
    slotLayout->setContentsMargins(side, gap, side, 0);
    slotLayout->setSpacing(0);
    bodyLayout->addWidget(slot);
    slots_.push_back(slot);
  }
  bodyLayout->addStretch(1);
  setScrollPageWidget(scroll, holder);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setAutoFillBackground(false);
  return scroll;
}

void TaskCardScreen::watchSources() {
  // The card keeps the session's pull sync and realtime listener running while it shows.
  scope_.watch(tasksSyncServiceProvider, [](const std::shared_ptr<TasksSyncService>&) {});
  scope_.watch(tasksRealtimeProvider, [](const std::shared_ptr<TasksRealtime>&) {});
  scope_.watch(taskClockProvider, [this](const foundation::AsyncValue<foundation::DateTime>& v) {
    clockNow_ = v.hasValue() ? std::optional(*v.value()) : std::nullopt;
    renderBody();
  });
  const auto listOf = [](const auto& v) {
    return v.hasValue() ? *v.value() : std::decay_t<decltype(*v.value())>();
  };
  scope_.watch(taskCardParticipantsProvider(localKey_),
               [this, listOf](const foundation::AsyncValue<QList<TaskParticipantEntity>>& v) {
                 lookups_.participants = listOf(v);
                 renderBody();
               });
  scope_.watch(taskCardChecklistProvider(localKey_),
               [this, listOf](const foundation::AsyncValue<QList<TaskChecklistItem>>& v) {
                 lookups_.checklist = listOf(v);
                 renderBody();
               });
  scope_.watch(taskCardSubtasksProvider(localKey_),
               [this, listOf](const foundation::AsyncValue<QList<Task>>& v) {
                 lookups_.subtasks = listOf(v);
                 renderBody();
               });
  scope_.watch(taskCardLinksProvider(localKey_),
               [this, listOf](const foundation::AsyncValue<QList<TaskLinkEntity>>& v) {
                 lookups_.links = listOf(v);
                 renderBody();
               });
  scope_.watch(taskProjectNamesProvider,
               [this, listOf](const foundation::AsyncValue<QHash<qint64, QString>>& v) {
                 lookups_.projectNames = listOf(v);
                 renderBody();
               });
  scope_.watch(
      taskMemberDirectoryProvider, [this](const foundation::AsyncValue<QHash<qint64, PickerPerson>>& v) {
        lookups_.memberNames = taskMemberNamesOf(v.hasValue() ? *v.value() : QHash<qint64, PickerPerson>());
        renderBody();
      });
  scope_.watch(taskTagNamesProvider, [this, listOf](const foundation::AsyncValue<QHash<qint64, QString>>& v) {
    lookups_.tagNames = listOf(v);
    renderBody();
  });
  scope_.watch(taskCardDetailProvider(localKey_),
               [this](const foundation::AsyncValue<std::optional<TaskDetail>>& v) {
                 if (v.hasValue()) {
                   detail_ = *v.value();
                   state_ = detail_ ? State::task : State::unavailable;
                   if (v.hasError() && !v.isLoading()) state_ = State::unavailable;
                 } else if (v.hasError()) {
                   state_ = State::unavailable;
                 } else {
                   state_ = State::loading;
                 }
                 // The screen is read as the task it shows, not as the bar's "Task": a reader says the pane's
                 // name as the keyboard enters it. Without a task it is read by its bar again; while the task
                 // loads, what says the screen's title waits for it.
                 setAccessibleName(detail_ && state_ == State::task ? detail_->title : QString());
                 setScreenTitlePending(this, state_ == State::loading);
                 render();
               });
}

TaskCardScreen::~TaskCardScreen() = default;

void TaskCardScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).bgGroupedPrimary);
}

foundation::DateTime TaskCardScreen::now() const {
  if (clockNow_) return *clockNow_;
  return scope_.read(foundation::clockProvider)->now();
}

QList<TaskCardMenuItem> TaskCardScreen::menuItems() const {
  return detail_ ? taskCardMenuItems(*detail_) : QList<TaskCardMenuItem>{};
}

QString TaskCardScreen::menuItemKey(TaskCardMenuItem item) {
  switch (item) {
    case TaskCardMenuItem::edit:
      return u"task-card-menu-edit"_s;
    case TaskCardMenuItem::handOver:
      return u"task-card-menu-hand-over"_s;
    case TaskCardMenuItem::defer:
      return u"task-card-menu-defer"_s;
    case TaskCardMenuItem::resume:
      return u"task-card-menu-resume"_s;
    case TaskCardMenuItem::reopen:
      return u"task-card-menu-reopen"_s;
    case TaskCardMenuItem::remove:
      return u"task-card-menu-delete"_s;
  }
  return {};
}

void TaskCardScreen::render() {
  // The menu button stays while a task is known, also one kept from before an error.
  if (detail_ && !menuButton_) {
    menuButton_ = new AuthTopBarIconButton(kMoreGlyph, TasksCardStrings::of(this).taskCardTitle());
    menuButton_->setObjectName(u"task-card-menu"_s);
    QPointer<TaskCardScreen> self(this);
    menuButton_->setOnTap([self] {
      if (self) foundation::spawn(showMenu(self), kTasksUiArea);
    });
    topBar_->setTrailing(menuButton_);
  } else if (!detail_ && menuButton_) {
    topBar_->setTrailing(nullptr);
    menuButton_ = nullptr;
  }
  switch (state_) {
    case State::loading:
      stack_->setCurrentWidget(loading_);
      return;
    case State::unavailable:
      stack_->setCurrentIndex(1);
      return;
    case State::task:
      stack_->setCurrentIndex(2);
      break;
  }
  if (detail_ && detail_->serverId && !activityWatched_) {
    activityWatched_ = true;
    scope_.watch(taskActivityProvider(*detail_->serverId),
                 [this](const foundation::AsyncValue<QList<api::TaskActivityResponse>>& v) {
                   lookups_.activity = v;
                   renderBody();
                 });
  }
  renderBody();
}

void TaskCardScreen::setSlot(int index, QWidget* content) {
  QWidget* slot = slots_[size_t(index)];
  // Each change of the task builds the sections again, after the card joined its window: the new section
  // takes the old one's place in the Tab chain (else its controls would come after the window's last one,
  // split from the card's others) and the keyboard stays on its control of the same name. The old one is
  // deleted later (a row may be the one whose tap got here); its names go at once.
  RebuiltPart rebuilt({});
  for (QWidget* child : slot->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!isLeaving(child)) rebuilt.add(child);
  if (content) {
    content->setParent(slot);
    slot->layout()->addWidget(content);
    rebuilt.place(content);
    rebuilt.handBack(content);
  }
  rebuilt.drop();
}

void TaskCardScreen::renderBody() {
  if (state_ != State::task || !detail_) return;
  const TaskDetail& d = *detail_;
  const TasksCardStrings s = TasksCardStrings::of(this);
  const bool overdue = d.isOverdue(now());
  // The history alone reads the activity; every other section is built from the task, the hour and the rest
  // of what the card looked up.
  TaskCardLookups withoutActivity = lookups_;
  withoutActivity.activity = {};
  const bool sectionsSame = built_ && built_->detail == d && built_->overdue == overdue && [&] {
    TaskCardLookups before = built_->lookups;
    before.activity = {};
    return before == withoutActivity;
  }();
  const bool historySame = sectionsSame && built_->lookups.activity == lookups_.activity;
  QPointer<TaskCardScreen> self(this);
  TaskCardCallbacks callbacks;
  callbacks.open = [self](const QString& location) {
    if (self) self->open(location);
  };
  callbacks.toggleItem = [self](const QString& itemId, bool isDone) {
    if (!self || !self->detail_) return;
    foundation::spawn(
        self->scope_.read(taskScreenWritesProvider)->toggleChecklist(self->detail_->localKey, itemId, isDone),
        kTasksUiArea);
  };
  callbacks.deleteItem = [self](const QString& itemId) {
    if (!self || !self->detail_) return;
    foundation::spawn(
        self->scope_.read(taskScreenWritesProvider)->deleteChecklistItem(self->detail_->localKey, itemId),
        kTasksUiArea);
  };
  callbacks.addItem = [self] {
    if (self && self->detail_)
      foundation::spawn(addChecklistItem(self, &self->scope_.container(), self->detail_->localKey),
                        kTasksUiArea);
  };
  callbacks.addSubtask = [self] {
    if (!self || !self->detail_ || !self->detail_->serverId) return;
    TaskCreateSheetArgs args;
    args.initialParentTaskId = self->detail_->serverId;
    args.initialParentLocalKey = self->detail_->localKey;
    foundation::spawn(showTaskCreateSheet(QPointer<QWidget>(self.data()), &self->scope_.container(), args),
                      kTasksUiArea);
  };

  callbacks.dutyPill = scope_.read(taskDutyPillBuilderProvider);
  callbacks.openPerson = [self](qint64 userId, const QString& name) {
    if (self)
      personProfileOpener(self->scope_.container(), self, PersonRef{.userId = userId, .displayName = name})();
  };
  // The primary action and the discussion keep their widgets and are told of the task each time.
  primary_->setDetail(d);
  discussion_->setDetail(d);
  // Under the primary action its own bottom margin is the gap.
  const bool hasPrimary = !primary_->isHidden();
  slots_[kPrimary]->setVisible(hasPrimary);
  slots_[kDue]->layout()->setContentsMargins(kCardSide, hasPrimary ? 0 : 16, kCardSide, 0);
  if (historySame) return;
  built_ = Built{.detail = d, .overdue = overdue, .lookups = lookups_};
  if (!sectionsSame) {
    setSlot(kHeader, taskCardHeader(d, overdue, callbacks, this));
    setSlot(kDue, taskCardDueSection(d, overdue, lookups_.localeName, this));
    setSlot(kPeople, taskCardPeopleSection(d, lookups_, callbacks, this));
    const QString description = trimmedOf(d.description);
    slots_[kDescription]->setVisible(!description.isEmpty());
    setSlot(kDescription, description.isEmpty() ? nullptr
                                                : taskCardTextSection(s.taskCardDescription(), description,
                                                                      u"task-card-description"_s, this));
    setSlot(kChecklist, taskCardChecklistSection(d, lookups_.checklist, callbacks, this));
    setSlot(kSubtasks, taskCardSubtasksSection(d, lookups_.subtasks, callbacks, this));
    setSlot(kWhere, taskCardWhereSection(d, lookups_, callbacks, this));
    const QString result = trimmedOf(d.resultText);
    slots_[kResult]->setVisible(!result.isEmpty());
    setSlot(kResult, result.isEmpty()
                         ? nullptr
                         : taskCardTextSection(s.taskCardResult(), result, u"task-card-result"_s, this));
  }
  setSlot(kHistory, taskCardHistorySection(d, lookups_, callbacks, this));
  if (!sectionsSame) setSlot(kFooter, taskCardFooter(d, lookups_, this));
}

void TaskCardScreen::open(const QString& location) {
  foundation::spawn(
      [](foundation::ProviderContainer* container, QPointer<TaskCardScreen> self,
         QString to) -> QCoro::Task<> {
        if (!self) co_return;
        co_await adaptivePush(*container, self, to);
      }(&scope_.container(), QPointer<TaskCardScreen>(this), location),
      kTasksUiArea);
}

void TaskCardScreen::refresh() {
  if (!detail_ || !detail_->serverId) return;
  scope_.container().invalidate(taskActivityProvider(*detail_->serverId));
}

QCoro::Task<> TaskCardScreen::openMenu() { co_await showMenu(QPointer<TaskCardScreen>(this)); }

QCoro::Task<> TaskCardScreen::showMenu(QPointer<TaskCardScreen> self) {
  if (!self || !self->detail_) co_return;
  const QList<TaskCardMenuItem> items = self->menuItems();
  const TasksScreensStrings strings = TasksScreensStrings::of(self);
  ActionSheet sheet{.title = self->detail_->title,
                    .message = std::nullopt,
                    .actions = {},
                    .cancelLabel = strings.tasksActionCancel(),
                    .cancelKey = u"task-card-menu-cancel"_s,
                    .sheetKey = {}};
  for (TaskCardMenuItem item : items) {
    sheet.actions.append(
        {taskCardMenuLabel(strings, item), menuItemKey(item),
         item == TaskCardMenuItem::remove ? ActionSheetTone::destructive : ActionSheetTone::plain});
  }
  const std::optional<int> chosen = co_await showActionSheet(self, std::move(sheet));
  if (!self || !chosen || *chosen >= items.size()) co_return;
  self->runMenuItem(items[*chosen]);
}

void TaskCardScreen::runMenuItem(TaskCardMenuItem item) {
  if (!detail_) return;
  const TaskDetail d = *detail_;
  if (const std::optional<QString> action = taskCardMenuStatusAction(item)) {
    foundation::spawn(
        scope_.read(taskScreenWritesProvider)->changeStatus(d.localKey, *action, std::nullopt, std::nullopt),
        kTasksUiArea);
    return;
  }
  switch (item) {
    case TaskCardMenuItem::edit:
      open(AppRoutes::taskEditPath(taskId_));
      return;
    case TaskCardMenuItem::handOver:
      foundation::spawn(showDelegateSheet(QPointer<QWidget>(this), &scope_.container(), d), kTasksUiArea);
      return;
    case TaskCardMenuItem::remove:
      foundation::spawn(confirmDelete(QPointer<TaskCardScreen>(this), &scope_.container(), d.localKey),
                        kTasksUiArea);
      return;
    default:
      return;
  }
}

QCoro::Task<> TaskCardScreen::confirmDelete(QPointer<TaskCardScreen> self,
                                            foundation::ProviderContainer* container, QString key) {
  if (!self) co_return;
  const TasksCardStrings s = TasksCardStrings::of(self);
  auto confirmed = std::make_shared<bool>(false);
  // Every value the awaited call takes is a named local: g++ 12 mishandles temporaries inside co_await.
  HalvorenDialogOptions options{.destructivePrimary = true,
                                .onPrimary =
                                    [confirmed](QWidget* dialog) {
                                      *confirmed = true;
                                      closeModal(dialog);
                                    },
                                .secondaryLabel = TasksScreensStrings::of(self).tasksActionCancel()};
  const QString title = s.taskCardDeleteTitle();
  const QString message = s.taskCardDeleteMessage();
  const QString primary = TasksScreensStrings::of(self).tasksCardMenuDelete();
  co_await showHalvorenDialog(self, kTrashGlyph, title, message, primary, options);
  if (!self || !*confirmed) co_return;
  co_await container->read(taskScreenWritesProvider)->deleteTask(key);
  if (!self) co_return;
  showAppToast(self, TasksCardStrings::of(self).taskCardDeleted());
  co_await BackNavigation::popOrGo(*container, self, u"/tasks"_s);
}

QCoro::Task<> TaskCardScreen::addChecklistItem(QPointer<TaskCardScreen> self,
                                               foundation::ProviderContainer* container, QString key) {
  if (!self) co_return;
  const TasksCardStrings s = TasksCardStrings::of(self);
  TaskTextPrompt prompt{.title = s.taskCardChecklistAdd(),
                        .fieldLabel = s.taskCardChecklistField(),
                        .submitLabel = s.taskCardChecklistAdd(),
                        .required = true};
  QPointer<QWidget> context(self.data());
  const std::optional<QString> title = co_await promptTaskText(context, prompt);
  if (!self || !title || title->isEmpty()) co_return;
  co_await container->read(taskScreenWritesProvider)->addChecklistItem(key, *title);
}

}  // namespace halvoren
