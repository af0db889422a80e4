// MyTasksCounts: the badge numbers of the four role tabs of the user's own tasks, and attentionCountFromRows,
// the one number of the tasks tile and the unread badge — both from the narrow count rows (status, due, role
// flags) of the live tasks, never from whole tasks.
//
//   const MyTasksCounts counts = MyTasksCounts::fromRows(rows, now);   // doing, delegated, helping, watching
//   const int attention = attentionCountFromRows(rows, now);
//
// DONE rows never count. Doing: the user does or helps, and the task is new or overdue. Delegated: the user
// created it, and it waits for review or is overdue. Helping: the user helps and it is overdue. Watching is
// always 0. Attention: the user does it and it is new or overdue, or created it and it waits for review. A
// due time equal to now is not overdue yet. Pure; any thread.
#pragma once

#include "app/core/storage/db/daos/tasks/task_count_row.h"
#include "foundation/time/date_time.h"

#include <QtCore/QList>

namespace halvoren {

enum class MyTasksTab { doing, delegated, helping, watching };

struct MyTasksCounts {
  int doing = 0;
  int delegated = 0;
  int helping = 0;
  int watching = 0;

  static MyTasksCounts fromRows(const QList<TaskCountRow>& rows, const foundation::DateTime& now);

  bool operator==(const MyTasksCounts&) const = default;
};

int attentionCountFromRows(const QList<TaskCountRow>& rows, const foundation::DateTime& now);

}  // namespace halvoren
