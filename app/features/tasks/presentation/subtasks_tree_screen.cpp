#include "app/features/tasks/presentation/subtasks_tree_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/panes/adaptive_push.h"
#include "app/core/theme/icons.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/rebuilt_part.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/scroll_page_area.h"
#include "app/core/ui/toolbars/auth_top_bar_icon_button.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/tasks/application/task_card_providers.h"
#include "app/features/tasks/domain/task_statuses.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_create_sheet.h"
#include "app/features/tasks/presentation/task_row_action_runner.h"
#include "app/features/tasks/presentation/task_status_visuals.h"
#include "app/l10n/tasks_card_strings.h"
#include "app/l10n/tasks_subscreens_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr char32_t kSubtasksBackGlyph = 0xE138;
constexpr char32_t kSubtasksEmptyGlyph = 0xE67C;
constexpr int kSubtaskRowMinHeight = 36;

QCoro::Task<> openSubtask(foundation::ProviderContainer* container, QPointer<QWidget> context, qint64 id) {
  if (!context) co_return;
  co_await adaptivePush(*container, context, AppRoutes::taskPath(id));
}

}  // namespace

int subtaskRowInset(int depth) { return 16 + 20 * depth; }

SubtasksTreeScreen::SubtasksTreeScreen(foundation::ProviderContainer& container, qint64 taskId,
                                       QWidget* parent)
    : QWidget(parent), scope_(container, this), taskId_(taskId) {
  setObjectName(u"subtasks-tree"_s);
  const TasksSubscreensStrings s = TasksSubscreensStrings::of(this);
  auto* topBar = new HalvorenTopBar(s.taskSubtasksTitle(), this);
  auto* back = new AuthTopBarIconButton(kSubtasksBackGlyph, TasksCardStrings::of(this).taskCardBack());
  back->setObjectName(u"subtasks-tree-back"_s);
  QPointer<SubtasksTreeScreen> self(this);
  back->setOnTap([self] {
    if (self)
      foundation::spawn(
          BackNavigation::popOrGo(self->scope_.container(), self, AppRoutes::taskPath(self->taskId_)),
          kTasksUiArea);
  });
  topBar->setLeading(back);
  auto* add = new AuthTopBarIconButton(TaskGlyphs::plus, s.taskSubtasksAdd());
  add->setObjectName(u"subtasks-tree-add"_s);
  add->setOnTap([self] {
    if (!self) return;
    TaskCreateSheetArgs args;
    args.initialParentTaskId = self->taskId_;
    args.initialParentLocalKey = u"s:"_s + QString::number(self->taskId_);
    foundation::spawn(showTaskCreateSheet(QPointer<QWidget>(self.data()), &self->scope_.container(), args),
                      kTasksUiArea);
  });
  topBar->setTrailing(add);

  stack_ = new QStackedWidget(this);
  auto* empty = new QWidget(stack_);
  empty->setObjectName(u"subtasks-tree-empty"_s);
  auto* emptyLayout = new QVBoxLayout(empty);
  emptyLayout->setContentsMargins(32, 0, 32, 0);
  emptyLayout->setSpacing(12);
  auto* icon = new TaskCardLine(kSubtasksEmptyGlyph, QString(), taskLabelTertiary, empty);
  icon->setIcon(kSubtasksEmptyGlyph, 44, taskLabelTertiary);
  icon->setFixedSize(56, 56);
  auto* text = new KitLabel(s.taskSubtasksEmpty(), TextStyles::body, taskLabelSecondary, empty);
  text->setAlignment(Qt::AlignHCenter);
  text->setMaxLines(0);
  emptyLayout->addStretch(1);
  emptyLayout->addWidget(icon, 0, Qt::AlignHCenter);
  emptyLayout->addWidget(text);
  emptyLayout->addStretch(1);

  auto* scroll = new ScrollPageArea(stack_);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  rows_ = new QWidget;
  rowsLayout_ = new QVBoxLayout(rows_);
  rowsLayout_->setContentsMargins(0, 8, 16, 24);
  rowsLayout_->setSpacing(0);
  rowsLayout_->addStretch(1);
  setScrollPageWidget(scroll, rows_);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setAutoFillBackground(false);
  stack_->addWidget(empty);
  stack_->addWidget(scroll);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(topBar);
  layout->addWidget(stack_, 1);

  scope_.watch(subtasksTreeProvider(u"s:"_s + QString::number(taskId)),
               [this](const foundation::AsyncValue<QList<SubtaskNode>>& v) {
                 nodes_ = v.hasValue() ? *v.value() : QList<SubtaskNode>{};
                 render();
               });
  render();
}

void SubtasksTreeScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).bgGroupedPrimary);
}

void SubtasksTreeScreen::render() {
  // The old rows go once the current event returns (a row may be the one whose tap got here); the keyboard
  // on one stays on the new row of the same task.
  RebuiltPart rebuilt({});
  while (rowsLayout_->count() > 1) {
    QLayoutItem* item = rowsLayout_->takeAt(0);
    if (QWidget* w = item->widget()) rebuilt.add(w);
    delete item;
  }
  stack_->setCurrentIndex(nodes_.isEmpty() ? 0 : 1);
  QPointer<SubtasksTreeScreen> self(this);
  int at = 0;
  for (const SubtaskNode& node : nodes_) {
    const bool done = node.task.status == TaskStatuses::done;
    const TaskColorOf tone = done ? TaskColorOf(taskLabelSecondary) : TaskColorOf(taskLabelPrimary);
    auto* line = new TaskCardLine(taskStatusIcon(node.task.status), node.task.title, tone);
    line->setIcon(taskStatusIcon(node.task.status), 20,
                  done ? TaskColorOf(taskAccent) : TaskColorOf(taskLabelSecondary));
    line->setMaxLines(2);
    line->setMinimumHeight(kSubtaskRowMinHeight);
    line->setObjectName(u"subtasks-tree-row-"_s + node.task.localKey);
    if (const std::optional<qint64> id = node.task.serverId) {
      const qint64 target = *id;
      line->setOnTap([self, target] {
        if (self)
          foundation::spawn(openSubtask(&self->scope_.container(), QPointer<QWidget>(self.data()), target),
                            kTasksUiArea);
      });
    }
    auto* holder = new QWidget(rows_);
    auto* holderLayout = new QHBoxLayout(holder);
    holderLayout->setContentsMargins(subtaskRowInset(node.depth), 0, 0, 0);
    holderLayout->addWidget(line);
    rowsLayout_->insertWidget(at++, holder);
    rebuilt.place(holder);
  }
  rebuilt.handBack(rows_);
  rebuilt.drop();
}

}  // namespace halvoren
