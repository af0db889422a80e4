// ProjectTaskStatRow: project, status and due time of one live task that belongs to a project; the project
// views fold these into per-project figures (TasksDao::watchProjectTaskStats).
//
//   QHash<qint64, int> open; for (const auto& r : rows) if (r.status != u"DONE"_s) ++open[r.projectId];
//
// A plain value type.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

struct ProjectTaskStatRow {
  qint64 projectId = 0;
  QString status;
  std::optional<qint64> dueAtMs;

  bool operator==(const ProjectTaskStatRow&) const = default;
};

}  // namespace halvoren
