#include "app/features/tasks/presentation/scopes/sectioned_task_list.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_painting.h"
#include "app/features/tasks/application/tasks_sync_providers.h"
#include "app/features/tasks/presentation/task_list_view.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/features/tasks/presentation/task_status_visuals.h"
#include "app/features/tasks/presentation/tasks_empty_state.h"
#include "app/l10n/tasks_scopes_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr double kSectionedNoteIcon = 14;
constexpr double kSectionedNoteGap = 6;
// In line with the rows' status icons.
constexpr int kSectionedNoteSide = 16;
constexpr int kSectionedNoteVertical = 8;

// The note above the rows: the confidential mark and, 6 px after it, the text in small type, both tertiary.
class SectionedTaskNote : public QWidget {
 public:
  SectionedTaskNote(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
    setObjectName(u"sectioned-task-list-note"_s);
    setAccessibleName(text_);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
  }
  QString text() const { return text_; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override {
    const double textWidth = width - 2 * kSectionedNoteSide - kSectionedNoteIcon - kSectionedNoteGap;
    const double h =
        textHeight(text_, kitFont(this, TextStyles::footnote), std::max(1.0, textWidth), {.maxLines = 0});
    return int(std::ceil(std::max(h, kSectionedNoteIcon))) + 2 * kSectionedNoteVertical;
  }
  QSize sizeHint() const override { return QSize(320, heightForWidth(320)); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tone = kitColors(this).labelTertiary;
    const QFont font = kitFont(this, TextStyles::footnote);
    const double lineHeight = QFontMetricsF(font).height();
    const double iconTop = kSectionedNoteVertical + (lineHeight - kSectionedNoteIcon) / 2.0;
    paintIcon(p, QRectF(kSectionedNoteSide, iconTop, kSectionedNoteIcon, kSectionedNoteIcon),
              TaskGlyphs::confidential, kSectionedNoteIcon, tone);
    const double left = kSectionedNoteSide + kSectionedNoteIcon + kSectionedNoteGap;
    drawText(p, QRectF(left, kSectionedNoteVertical, width() - left - kSectionedNoteSide, height()), text_,
             font, tone, {.maxLines = 0});
  }

 private:
  QString text_;
};

}  // namespace

SectionedTaskList::SectionedTaskList(foundation::ProviderContainer& container, SectionedTaskListConfig config,
                                     QWidget* parent)
    : TaskListPage(container, parent), config_(std::move(config)) {
  setObjectName(u"sectioned-task-list"_s);
  auto* top = new QWidget(this);
  auto* topLayout = new QVBoxLayout(top);
  topLayout->setContentsMargins(0, 0, 0, 0);
  topLayout->setSpacing(0);
  banner_ = new TasksStalenessBanner(top);
  topLayout->addWidget(banner_);
  if (config_.headerNote) {
    note_ = new SectionedTaskNote(*config_.headerNote, top);
    topLayout->addWidget(note_);
  }
  setTopWidget(top);

  QPointer<SectionedTaskList> self(this);
  setOnTaskSelected([self](qint64 taskId) {
    if (self)
      foundation::spawn(openTaskCard(&self->scope().container(), QPointer<QWidget>(self.data()), taskId),
                        kTasksUiArea);
  });
  connect(list(), &TaskListView::sectionToggled, this, [this](const QString& id) {
    if (id == doneSectionId) toggleDone();
  });
  foundation::ProviderContainer* c = &container;
  wrapInPullToRefresh([c] { return refreshTasksSync(c); });
  scope().watch(tasksSyncStaleProvider, [this](const foundation::AsyncValue<bool>& stale) {
    banner_->setStale(stale.hasValue() && *stale.value());
  });
  // The list keeps the pull sync and the realtime listener of the session running while it is shown.
  scope().watch(tasksSyncServiceProvider, [](const std::shared_ptr<TasksSyncService>&) {});
  scope().watch(tasksRealtimeProvider, [](const std::shared_ptr<TasksRealtime>&) {});
  built_ = true;
  startCommonWatches();
}

void SectionedTaskList::setTasks(const foundation::AsyncValue<QList<Task>>& tasks) {
  split_ = ScopeTaskSplit::fromTasks(tasks.hasValue() ? *tasks.value() : QList<Task>{});
  render();
}

void SectionedTaskList::setConfig(SectionedTaskListConfig config) {
  config.headerNote = config_.headerNote;
  config_ = std::move(config);
  render();
}

void SectionedTaskList::toggleDone() {
  doneCollapsed_ = !doneCollapsed_;
  render();
}

QCoro::Task<> SectionedTaskList::refresh() { co_await refreshTasksSync(&scope().container()); }

QCoro::Task<> SectionedTaskList::openTaskCard(foundation::ProviderContainer* container,
                                              QPointer<QWidget> context, qint64 taskId) {
  if (!context) co_return;
  co_await adaptivePush(*container, context, AppRoutes::taskPath(taskId));
}

void SectionedTaskList::render() {
  if (!built_) return;
  if (note_) note_->setVisible(!split_.isEmpty());
  if (split_.isEmpty()) {
    const bool withAction = config_.emptyActionLabel && config_.onEmptyAction;
    showEmpty(new TasksEmptyState(config_.emptyIcon, config_.emptyTitle, config_.emptySubtitle,
                                  withAction ? config_.emptyActionLabel : std::nullopt,
                                  withAction ? config_.onEmptyAction : std::function<void()>{}));
    return;
  }
  QList<TaskListItem> items;
  for (const Task& task : split_.open)
    items << TaskListItem::ofRow(rowOf(task, TaskTrailingSwipe::reschedule));
  if (!split_.done.isEmpty()) {
    items << TaskListItem::section(doneSectionId,
                                   TasksScopesStrings::of(this).tasksScopeDoneHeader(int(split_.done.size())),
                                   /*warning=*/false, doneCollapsed_);
    if (!doneCollapsed_) {
      for (const Task& task : split_.done)
        items << TaskListItem::ofRow(rowOf(task, TaskTrailingSwipe::reschedule));
    }
  }
  showList(std::move(items));
}

}  // namespace halvoren
