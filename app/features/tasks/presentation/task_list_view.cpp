#include "app/features/tasks/presentation/task_list_view.h"

#include "app/core/theme/icons.h"
#include "app/core/ui/list/list_key_focus.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/menus/action_menu.h"
#include "app/features/tasks/presentation/task_list_rows.h"
#include "app/l10n/tasks_screens_strings.h"

#include <QtCore/QPointer>
#include <QtGui/QKeyEvent>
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

char32_t rowMenuGlyph(TaskRowAction action) {
  switch (action) {
    case TaskRowAction::done:
      return Icons::check;
    case TaskRowAction::tomorrow:
      return 0xE06C;  // the due sheet's Tomorrow
    case TaskRowAction::reschedule:
      return 0xE10A;  // the card's due date
    case TaskRowAction::defer:
      return 0xE19A;  // clock
  }
  return 0;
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
  // Ctrl+Enter and Ctrl+Shift+Enter, which the row keyboard leaves to the list.
  list_->installEventFilter(this);
  keys_ = new ListKeyFocus(
      list_, {.takesFocus = [this](int i) { return rows_->items()[i].row.has_value(); },
              .changed = [this](const QString& key) { rows_->setFocusKey(key); },
              .activate =
                  [this](const QString& key) {
                    const TaskRowData* row = rowOf(key);
                    if (row && row->task.serverId) emit taskOpened(row->task);
                  },
              .menu = [this](const QString& key) { openMenu(key, ActionMenuAnchor::listRow(list_, key)); }});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(list_);
  connect(list_, &VirtualListView::rowClicked, this, &TaskListView::onRowClicked);
  connect(list_, &VirtualListView::rowContextMenuRequested, this,
          [this](const QString& key, const QString&, QPoint globalPos) {
            openMenu(key, ActionMenuAnchor::pointer(globalPos));
          });
}

TaskListView::~TaskListView() {
  // The view reads the model while it goes.
  list_->setModel(nullptr);
}

void TaskListView::setItems(QList<TaskListItem> items, foundation::DateTime now) {
  rows_->setItems(std::move(items), now);
  keys_->dropIfGone();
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
  keys_->setKey(key);
  if (part == TaskListRows::failedMarkerPart) {
    emit failedMarkerClicked(task);
    return;
  }
  if (task.serverId) emit taskOpened(task);
}

ActionMenuItems TaskListView::rowMenuItems(const QString& key) {
  const TaskRowData* row = rowOf(key);
  if (!row || !row->trailing) return {};
  const TasksScreensStrings strings = TasksScreensStrings::of(this);
  ActionMenuItems items;
  const Task task = row->task;
  QPointer<TaskListView> self(this);
  for (TaskRowAction action : taskRowMenuActions(task, *row->trailing)) {
    items.actions.append({.icon = rowMenuGlyph(action),
                          .label = rowMenuLabel(strings, action),
                          .onSelected =
                              [self, task, action] {
                                if (self) emit self->actionRequested(task, action);
                              },
                          .key = rowMenuKey(action)});
  }
  return items;
}

void TaskListView::openMenu(const QString& key, const ActionMenuAnchor& at) {
  const ActionMenuItems items = rowMenuItems(key);
  if (items.count() == 0) return;
  keys_->setKey(key);
  openActionMenu(this, at, items, u"task-row-menu"_s);
}

bool TaskListView::eventFilter(QObject* watched, QEvent* event) {
  if (watched != list_ || event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  keys_->dropIfGone();
  const TaskRowData* row = rowOf(keys_->key());
  const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
  if (enter && row) {
    const Task task = row->task;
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
