#include "app/features/tasks/presentation/task_list_view.h"

#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/tasks/presentation/task_list_rows.h"
#include "app/l10n/tasks_screens_strings.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QString rowMenuLabel(const TasksScreensStrings& s, TaskRowAction action) {
  switch (action) {
    case TaskRowAction::done:
      return s.tasksActionDone();
    case TaskRowAction::tomorrow:
      return s.tasksActionTomorrow();
    case TaskRowAction::reschedule:
      return s.tasksActionRescheduleMenu();
    case TaskRowAction::defer:
      return s.tasksActionDefer();
  }
  return {};
}

QString rowMenuKey(TaskRowAction action) {
  switch (action) {
    case TaskRowAction::done:
      return u"task-row-menu-done"_s;
    case TaskRowAction::tomorrow:
      return u"task-row-menu-tomorrow"_s;
    case TaskRowAction::reschedule:
      return u"task-row-menu-reschedule"_s;
    case TaskRowAction::defer:
      return u"task-row-menu-defer"_s;
  }
  return {};
}

}  // namespace

TaskListView::TaskListView(QWidget* parent) : QWidget(parent) {
  rows_ = new TaskListRows(this);
  list_ = new VirtualListView(this);
  list_->setObjectName(u"task-list-rows"_s);
  list_->setModel(rows_);
  list_->setFocusPolicy(Qt::StrongFocus);
  list_->installEventFilter(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  connect(list_, &VirtualListView::rowClicked, this, &TaskListView::onRowClicked);
  connect(list_, &VirtualListView::rowContextMenuRequested, this,
          [this](const QString& key, const QString&, QPoint globalPos) { openMenu(key, globalPos); });
}

TaskListView::~TaskListView() {
  // The view reads the model while it goes.
  list_->setModel(nullptr);
}

void TaskListView::setItems(QList<TaskListItem> items, foundation::DateTime now) {
  rows_->setItems(std::move(items), now);
  if (!rows_->focusKey().isEmpty() && !rows_->indexOfKey(rows_->focusKey())) rows_->setFocusKey({});
}

const QList<TaskListItem>& TaskListView::items() const { return rows_->items(); }

const TaskRowData* TaskListView::rowOf(const QString& key) const {
  const TaskListItem* item = rows_->itemOfKey(key);
  return item && item->row ? &*item->row : nullptr;
}

void TaskListView::onRowClicked(const QString& key, const QString& part) {
  const TaskListItem* item = rows_->itemOfKey(key);
  if (!item) return;
  if (item->header) {
    if (part == TaskListRows::sectionPart) emit sectionToggled(item->header->id);
    return;
  }
  const Task task = item->row->task;
  rows_->setFocusKey(key);
  if (part == TaskListRows::failedMarkerPart) {
    emit failedMarkerClicked(task);
    return;
  }
  if (task.serverId) emit taskOpened(task);
}

QMenu* TaskListView::buildRowMenu(const QString& key, QWidget* parent) {
  const TaskRowData* row = rowOf(key);
  if (!row || !row->trailing) return nullptr;
  const TasksScreensStrings strings = TasksScreensStrings::of(this);
  auto* menu = new QMenu(parent);
  menu->setObjectName(u"task-row-menu"_s);
  menu->setTitle(row->task.title);
  const Task task = row->task;
  for (TaskRowAction action : taskRowMenuActions(task, *row->trailing)) {
    QAction* item = menu->addAction(rowMenuLabel(strings, action));
    item->setObjectName(rowMenuKey(action));
    connect(item, &QAction::triggered, this, [this, task, action] { emit actionRequested(task, action); });
  }
  return menu;
}

void TaskListView::openMenu(const QString& key, QPoint globalPos) {
  QMenu* menu = buildRowMenu(key, this);
  if (!menu) return;
  rows_->setFocusKey(key);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->popup(globalPos);
}

void TaskListView::moveFocus(int step) {
  const QList<TaskListItem>& items = rows_->items();
  int index = rows_->indexOfKey(rows_->focusKey()).value_or(step > 0 ? -1 : int(items.size()));
  for (index += step; index >= 0 && index < items.size(); index += step) {
    if (!items[index].row) continue;
    rows_->setFocusKey(items[index].key());
    list_->ensureVisible(items[index].key());
    return;
  }
}

bool TaskListView::eventFilter(QObject* watched, QEvent* event) {
  if (watched != list_ || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const QString focus = rows_->focusKey();
  const TaskRowData* row = rowOf(focus);
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  switch (key->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
      if (key->modifiers() != Qt::NoModifier) break;
      moveFocus(key->key() == Qt::Key_Down ? 1 : -1);
      return true;
    case Qt::Key_Menu:
      if (row)
        openMenu(focus,
                 list_->viewport()->mapToGlobal(list_->rowRect(focus).value_or(QRectF()).center().toPoint()));
      return true;
    case Qt::Key_F10:
      if (!(key->modifiers() & Qt::ShiftModifier)) break;
      if (row)
        openMenu(focus,
                 list_->viewport()->mapToGlobal(list_->rowRect(focus).value_or(QRectF()).center().toPoint()));
      return true;
    default:
      break;
  }
  if (enter && row) {
    const Task task = row->task;
    if (key->modifiers() == Qt::NoModifier) {
      if (task.serverId) emit taskOpened(task);
      return true;
    }
    if (!row->trailing) return true;
    if (key->modifiers() == Qt::ControlModifier) {
      if (auto leading = taskRowLeadingAction(task)) emit actionRequested(task, *leading);
      return true;
    }
    if (key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
      emit actionRequested(task, taskRowTrailingAction(*row->trailing));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace halvoren
