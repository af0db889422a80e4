#include "app/features/tasks/presentation/task_card_sections.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/features/tasks/domain/task_statuses.h"
#include "app/features/tasks/presentation/task_card_widgets.h"
#include "app/features/tasks/presentation/task_count_texts.h"
#include "app/features/tasks/presentation/task_status_visuals.h"
#include "app/l10n/skeleton_date_format.h"
#include "app/l10n/tasks_screens_strings.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

constexpr TextStyle kTaskTitleStyle{22, QFont::Bold};
constexpr int kShownSubtasks = 5;
constexpr int kShownActivity = 5;
constexpr char32_t kPriorityGlyph = 0xE242;
constexpr char32_t kOverdueGlyph = 0xE1B6;
constexpr char32_t kDueGlyph = 0xE10A;
constexpr char32_t kOpenMarkGlyph = 0xE18A;
constexpr char32_t kListGlyph = 0xE2F0;

QString idName(qint64 id, const QHash<qint64, QString>& names) {
  const auto it = names.constFind(id);
  return it != names.cend() && !it->isEmpty() ? *it : u"#"_s + QString::number(id);
}

QList<qint64> idsOf(const std::optional<qint64>& id) { return id ? QList<qint64>{*id} : QList<qint64>{}; }

QWidget* column(QWidget* parent, int spacing, QVBoxLayout** layoutOut) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(spacing);
  *layoutOut = layout;
  return box;
}

HalvorenFormRow* valueRow(const QString& title, const QString& value, QWidget* parent) {
  auto* row = new HalvorenFormRow(title, parent);
  row->setValue(value);
  return row;
}

// `label` inside the row padding of a form card.
QWidget* padded(KitLabel* label, QWidget* parent) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(16, 14, 16, 14);
  layout->addWidget(label);
  return box;
}

QWidget* captionText(const QString& text, const QString& key, QWidget* parent) {
  auto* label = new KitLabel(text, TextStyles::footnote, taskLabelTertiary);
  label->setObjectName(key);
  label->setMaxLines(3);
  return padded(label, parent);
}

}  // namespace

TaskCardPeople taskCardPeopleOf(const TaskDetail& detail, const QList<TaskParticipantEntity>& participants) {
  TaskCardPeople people;
  for (const TaskParticipantEntity& p : participants) {
    if (p.role == u"CREATOR"_s) {
      people.authorId = p.userId;
    } else if (p.role == u"ASSIGNEE"_s) {
      people.assigneeId = p.userId;
    } else if (p.role == u"CO_EXECUTOR"_s) {
      people.helperIds << p.userId;
    } else if (p.role == u"OBSERVER"_s) {
      people.watcherIds << p.userId;
    }
  }
  if (!people.authorId) people.authorId = detail.creatorId;
  if (!people.assigneeId) people.assigneeId = detail.assigneeId;
  return people;
}

QString taskPeopleNames(const QList<qint64>& ids, const QHash<qint64, QString>& names,
                        const QString& placeholder) {
  if (ids.isEmpty()) return placeholder;
  QStringList parts;
  for (qint64 id : ids) parts << idName(id, names);
  return parts.join(u", "_s);
}

QString taskCardDueText(const QString& localeName, const foundation::DateTime& dueAt) {
  const QDateTime wall = dueAt.toLocal().toQDateTime();
  return SkeletonDateFormat(u"MMMMd"_s, localeName).format(wall) + u", "_s +
         SkeletonDateFormat(u"Hm"_s, localeName).format(wall);
}

QString taskActivityLabel(const TasksCardStrings& s, const QString& kind) {
  if (kind == u"CREATED"_s) return s.taskActivityCreated();
  if (kind == u"STATUS_CHANGED"_s) return s.taskActivityStatusChanged();
  if (kind == u"DELEGATED"_s) return s.taskActivityDelegated();
  if (kind == u"DUE_CHANGED"_s) return s.taskActivityDueChanged();
  if (kind == u"RETURNED"_s) return s.taskActivityReturned();
  if (kind == u"ACCEPTED"_s) return s.taskActivityAccepted();
  if (kind == u"PARTICIPANT_ADDED"_s) return s.taskActivityParticipantAdded();
  if (kind == u"PARTICIPANT_REMOVED"_s) return s.taskActivityParticipantRemoved();
  return kind;
}

QString taskActivityTime(const foundation::DateTime& at, const QString& localeName) {
  const QDateTime wall = at.toLocal().toQDateTime();
  return SkeletonDateFormat(u"MMMd"_s, localeName).format(wall) + u' ' +
         SkeletonDateFormat(u"Hm"_s, localeName).format(wall);
}

QWidget* taskActivityRow(const TasksCardStrings& strings, const api::TaskActivityResponse& entry,
                         const QString& localeName, QWidget* parent) {
  auto* row = new HalvorenFormRow(taskActivityLabel(strings, entry.kind), parent);
  row->setValue(taskActivityTime(entry.createdAt, localeName));
  return row;
}

QString taskCardFooterText(const TasksCardStrings& s, const TaskDetail& detail,
                           const QHash<qint64, QString>& memberNames, const QString& localeName) {
  const QString date = SkeletonDateFormat(u"yMMMd"_s, localeName).format(detail.createdAt.toLocal().date());
  if (detail.creatorId) {
    const auto it = memberNames.constFind(*detail.creatorId);
    if (it != memberNames.cend() && !it->isEmpty()) return s.taskCardCreatedBy(date, *it);
  }
  return s.taskCardCreated(date);
}

QWidget* taskCardHeader(const TaskDetail& detail, bool overdue, const TaskCardCallbacks& callbacks,
                        QWidget* parent) {
  const TasksCardStrings s = TasksCardStrings::of(parent);
  QVBoxLayout* layout = nullptr;
  QWidget* box = column(parent, 10, &layout);
  box->setObjectName(u"task-card-header"_s);
  auto* titleLine = new QWidget(box);
  auto* titleLayout = new QHBoxLayout(titleLine);
  titleLayout->setContentsMargins(4, 0, 4, 0);
  titleLayout->setSpacing(8);
  if (detail.highPriority()) {
    auto* priority = new TaskCardLine(kPriorityGlyph, QString(), taskDanger, titleLine);
    priority->setObjectName(u"task-card-priority"_s);
    priority->setFixedSize(40, 40);
    titleLayout->addWidget(priority, 0, Qt::AlignTop);
  }
  auto* title = new KitLabel(detail.title, kTaskTitleStyle, taskLabelPrimary, titleLine);
  title->setObjectName(u"task-card-title"_s);
  title->setMaxLines(0);
  titleLayout->addWidget(title, 1);
  layout->addWidget(titleLine);

  auto* pills = new QWidget(box);
  auto* pillsLayout = new QHBoxLayout(pills);
  pillsLayout->setContentsMargins(4, 0, 4, 0);
  pillsLayout->setSpacing(6);
  const QString status = detail.status;
  auto* statusPill = new TaskCardPill(
      taskStatusIcon(status), taskStatusLabel(TasksScreensStrings::of(parent), status),
      [status](const QWidget* w) { return taskStatusColor(w, status); }, pills);
  statusPill->setObjectName(u"task-card-status-pill"_s);
  pillsLayout->addWidget(statusPill);
  if (overdue) {
    auto* pill = new TaskCardPill(kOverdueGlyph, s.taskCardOverdue(), taskDanger, pills);
    pill->setObjectName(u"task-card-overdue-pill"_s);
    pillsLayout->addWidget(pill);
  }
  if (detail.isConfidential) {
    auto* pill =
        new TaskCardPill(TaskGlyphs::confidential, s.taskCardConfidential(), taskLabelSecondary, pills);
    pill->setObjectName(u"task-card-confidential-pill"_s);
    pillsLayout->addWidget(pill);
  }
  if (detail.templateId && callbacks.dutyPill) {
    const QString location = AppRoutes::taskDutyCardPath(*detail.templateId);
    const auto open = callbacks.open;
    if (QWidget* pill = callbacks.dutyPill(
            [open, location] {
              if (open) open(location);
            },
            pills))
      pillsLayout->addWidget(pill);
  }
  pillsLayout->addStretch(1);
  layout->addWidget(pills);
  return box;
}

QWidget* taskCardDueSection(const TaskDetail& detail, bool overdue, const QString& localeName,
                            QWidget* parent) {
  const TasksCardStrings s = TasksCardStrings::of(parent);
  const QString text = detail.dueAt ? taskCardDueText(localeName, *detail.dueAt) : s.taskCardNoDue();
  auto* row = new TaskCardLine(kDueGlyph, text, overdue ? taskDanger : taskLabelSecondary);
  row->setTextStyle(TextStyles::body, overdue ? taskDanger : taskLabelPrimary);
  row->setObjectName(u"task-card-due"_s);
  return taskSectionCard(s.taskCardDue(), {row}, parent);
}

QHash<qint64, QString> taskMemberNamesOf(const QHash<qint64, PickerPerson>& directory) {
  QHash<qint64, QString> names;
  names.reserve(directory.size());
  for (auto it = directory.cbegin(); it != directory.cend(); ++it) names.insert(it.key(), it->name);
  return names;
}

QWidget* taskCardPeopleSection(const TaskDetail& detail, const TaskCardLookups& lookups,
                               const TaskCardCallbacks& callbacks, QWidget* parent) {
  const TasksCardStrings s = TasksCardStrings::of(parent);
  const TaskCardPeople people = taskCardPeopleOf(detail, lookups.participants);
  const bool editable = (detail.roleDo || detail.roleHelp || detail.roleDelegated) && detail.serverId;
  const QString participants =
      detail.serverId ? AppRoutes::taskParticipantsPath(*detail.serverId) : QString();
  struct Line {
    QString title;
    QList<qint64> ids;
    QString placeholder;
    QString key;
    bool tappable;
  };
  const QList<Line> lines = {
      {s.taskCardAssignee(), idsOf(people.assigneeId), s.taskCardUnassigned(), u"task-card-people-assignee"_s,
       editable},
      {s.taskCardAuthor(), idsOf(people.authorId), u"—"_s, u"task-card-people-creator"_s, false},
      {s.taskCardHelpers(), people.helperIds, s.taskCardNobody(), u"task-card-people-helpers"_s, editable},
      {s.taskCardWatchers(), people.watcherIds, s.taskCardNobody(), u"task-card-people-observers"_s,
       editable},
  };
  QList<QWidget*> rows;
  for (const Line& line : lines) {
    auto* row =
        valueRow(line.title, taskPeopleNames(line.ids, lookups.memberNames, line.placeholder), nullptr);
    row->setObjectName(line.key);
    if (line.tappable) {
      row->setChevron(true);
      row->setOnTap([open = callbacks.open, participants] {
        if (open) open(participants);
      });
    } else if (line.ids.size() == 1 && callbacks.openPerson) {
      const qint64 id = line.ids.first();
      row->setOnTap([openPerson = callbacks.openPerson, id, name = lookups.memberNames.value(id)] {
        openPerson(id, name);
      });
    }
    rows << row;
  }
  return taskSectionCard(s.taskCardPeople(), rows, parent);
}

QWidget* taskCardTextSection(const QString& title, const QString& text, const QString& key, QWidget* parent) {
  auto* label = new KitLabel(text, TextStyles::body, taskLabelPrimary);
  label->setObjectName(key);
  label->setMaxLines(0);
  return taskSectionCard(title, {padded(label, nullptr)}, parent);
}

QWidget* taskCardChecklistSection(const TaskDetail& detail, const QList<TaskChecklistItem>& items,
                                  const TaskCardCallbacks& callbacks, QWidget* parent) {
  const bool canEdit = detail.roleDelegated || detail.roleDo;
  if (items.isEmpty() && !canEdit) return nullptr;
  const bool canToggle = canEdit || detail.roleHelp;
  const TasksCardStrings s = TasksCardStrings::of(parent);
  int done = 0;
  QList<QWidget*> rows;
  for (const TaskChecklistItem& item : items) {
    done += item.isDone ? 1 : 0;
    auto* row = item.isDone ? new TaskCardLine(Icons::checkCircle, item.title, taskAccent)
                            : new TaskCardLine(kOpenMarkGlyph, item.title, taskLabelTertiary);
    row->setIcon(item.isDone ? Icons::checkCircle : kOpenMarkGlyph, 24,
                 item.isDone ? TaskColorOf(taskAccent) : TaskColorOf(taskLabelTertiary),
                 item.isDone ? IconStyle::fill : IconStyle::regular);
    row->setTextStyle(TextStyles::body, item.isDone ? taskLabelTertiary : taskLabelPrimary);
    row->setStruckThrough(item.isDone);
    row->setMaxLines(0);
    row->setObjectName(u"checklist-"_s + item.itemId);
    if (canToggle) {
      row->setOnTap([toggle = callbacks.toggleItem, id = item.itemId, isDone = item.isDone] {
        if (toggle) toggle(id, !isDone);
      });
    }
    // The desktop's stand-in for swiping the row away: its context click.
    if (canEdit) {
      row->setOnLongPress([remove = callbacks.deleteItem, id = item.itemId] {
        if (remove) remove(id);
      });
    }
    rows << row;
  }
  if (canEdit) {
    auto* add = new TaskCardLine(TaskGlyphs::plus, s.taskCardChecklistAdd(), taskAccent);
    add->setIcon(TaskGlyphs::plus, 18, taskAccent);
    add->setObjectName(u"task-card-checklist-add"_s);
    add->setOnTap([addItem = callbacks.addItem] {
      if (addItem) addItem();
    });
    rows << add;
  }
  QWidget* card = taskSectionCard(
      taskChecklistTitle(TasksScreensStrings::of(parent), done, int(items.size())), rows, parent);
  card->setObjectName(u"task-card-checklist"_s);
  return card;
}

QWidget* taskCardSubtasksSection(const TaskDetail& detail, const QList<Task>& subtasks,
                                 const TaskCardCallbacks& callbacks, QWidget* parent) {
  const TasksCardStrings s = TasksCardStrings::of(parent);
  int done = 0;
  for (const Task& t : subtasks) done += TaskStatuses::isTerminal(t.status) ? 1 : 0;
  QList<QWidget*> rows;
  for (int i = 0; i < subtasks.size() && i < kShownSubtasks; ++i) {
    const Task& t = subtasks[i];
    const bool terminal = TaskStatuses::isTerminal(t.status);
    auto* row =
        new TaskCardLine(taskStatusIcon(t.status), t.title, terminal ? taskAccent : taskLabelSecondary);
    row->setTextStyle(TextStyles::body, taskLabelPrimary);
    row->setObjectName(u"task-card-subtask-"_s + t.localKey);
    if (t.serverId) {
      row->setOnTap([open = callbacks.open, id = *t.serverId] {
        if (open) open(AppRoutes::taskPath(id));
      });
    }
    rows << row;
  }
  const auto actionRow = [&](char32_t icon, const QString& label, const QString& key,
                             std::function<void()> onTap) {
    auto* row = new TaskCardLine(icon, label, taskAccent);
    row->setObjectName(key);
    row->setOnTap(std::move(onTap));
    rows << row;
  };
  if (subtasks.size() > kShownSubtasks && detail.serverId) {
    actionRow(kListGlyph, s.taskCardSubtasksShowAll(int(subtasks.size())), u"task-card-subtasks-show-all"_s,
              [open = callbacks.open, id = *detail.serverId] {
                if (open) open(AppRoutes::taskSubtasksPath(id));
              });
  }
  if (detail.serverId) {
    actionRow(TaskGlyphs::plus, s.taskCardSubtaskAdd(), u"task-card-subtask-add"_s,
              [add = callbacks.addSubtask] {
                if (add) add();
              });
  }
  QWidget* card = taskSectionCard(
      taskSubtasksTitle(TasksScreensStrings::of(parent), done, int(subtasks.size())), rows, parent);
  card->setObjectName(u"task-card-subtasks"_s);
  return card;
}

QWidget* taskCardWhereSection(const TaskDetail& detail, const TaskCardLookups& lookups,
                              const TaskCardCallbacks& callbacks, QWidget* parent) {
  const TasksCardStrings s = TasksCardStrings::of(parent);
  QList<QWidget*> rows;
  const auto add = [&](const QString& title, const QString& value, const QString& key) {
    auto* row = valueRow(title, value, nullptr);
    row->setObjectName(key);
    rows << row;
    return row;
  };
  if (detail.projectId) {
    add(s.taskCardProject(), idName(*detail.projectId, lookups.projectNames), u"task-card-where-project"_s);
  }
  if (detail.scopeId && detail.scopeType == u"MINISTRY"_s) {
    add(s.taskCardMinistry(), idName(*detail.scopeId, {}), u"task-card-where-ministry"_s);
  } else if (detail.scopeId && detail.scopeType == u"GROUP"_s) {
    add(s.taskCardGroup(), idName(*detail.scopeId, {}), u"task-card-where-group"_s);
  }
  if (!detail.tagIds.isEmpty()) {
    QStringList tags;
    for (qint64 id : detail.tagIds) tags << u"#"_s + lookups.tagNames.value(id, QString::number(id));
    add(s.taskCardTags(), tags.join(u"  "_s), u"task-card-where-tags"_s);
  }
  for (const TaskLinkEntity& link : lookups.links) {
    auto* row = add(s.taskCardPerson(), u"#"_s + QString::number(link.targetId),
                    u"task-card-where-person-"_s + QString::number(link.targetId));
    row->setChevron(true);
    row->setOnTap([open = callbacks.open, id = link.targetId] {
      if (open) open(AppRoutes::personTasksPath(id));
    });
  }
  if (detail.isConfidential) {
    rows << captionText(s.taskCardConfidentialNote(), u"task-card-where-confidential"_s, nullptr);
  }
  if (rows.isEmpty()) return nullptr;
  QWidget* card = taskSectionCard(s.taskCardWhere(), rows, parent);
  card->setObjectName(u"task-card-where"_s);
  return card;
}

QWidget* taskCardHistorySection(const TaskDetail& detail, const TaskCardLookups& lookups,
                                const TaskCardCallbacks& callbacks, QWidget* parent) {
  if (!detail.serverId) return nullptr;
  const TasksCardStrings s = TasksCardStrings::of(parent);
  QList<QWidget*> rows;
  const auto& activity = lookups.activity;
  if (activity.hasValue() && !activity.isLoading()) {
    const QList<api::TaskActivityResponse>& entries = *activity.value();
    if (entries.isEmpty()) {
      rows << captionText(s.taskCardHistoryEmpty(), u"task-card-activity-empty"_s, nullptr);
    } else {
      for (int i = 0; i < entries.size() && i < kShownActivity; ++i) {
        QWidget* row = taskActivityRow(s, entries[i], lookups.localeName, nullptr);
        row->setObjectName(u"task-card-activity-"_s + QString::number(entries[i].id));
        rows << row;
      }
      auto* all = new HalvorenFormRow(s.taskCardHistoryAll());
      all->setObjectName(u"task-card-activity-all"_s);
      all->setChevron(true);
      all->setOnTap([open = callbacks.open, id = *detail.serverId] {
        if (open) open(AppRoutes::taskActivityPath(id));
      });
      rows << all;
    }
  } else if (activity.hasError() && !activity.isLoading()) {
    rows << captionText(s.taskCardHistoryUnavailable(), u"task-card-activity-error"_s, nullptr);
  } else {
    auto* box = new QWidget;
    box->setObjectName(u"task-card-activity-loading"_s);
    box->setFixedHeight(52);
    auto* spinner = new Spinner(box);
    spinner->setGeometry(0, 14, 24, 24);
    auto* layout = new QHBoxLayout(box);
    layout->addStretch(1);
    layout->addWidget(spinner);
    layout->addStretch(1);
    rows << box;
  }
  QWidget* card = taskSectionCard(s.taskCardHistory(), rows, parent);
  card->setObjectName(u"task-card-history"_s);
  return card;
}

QWidget* taskCardFooter(const TaskDetail& detail, const TaskCardLookups& lookups, QWidget* parent) {
  auto* label = new KitLabel(
      taskCardFooterText(TasksCardStrings::of(parent), detail, lookups.memberNames, lookups.localeName),
      TextStyles::caption, taskLabelTertiary, parent);
  label->setObjectName(u"task-card-footer"_s);
  label->setMaxLines(2);
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(16, 0, 16, 0);
  label->setParent(box);
  layout->addWidget(label);
  return box;
}

}  // namespace halvoren
