// AttendanceSummaryRepository: the two attendance reads that have no REST class operation, sent through the
// shared HTTP client: a group's summary since a day, and the viewer's own attendance in a group since a day.
//
//   AttendanceSummary s = co_await repo->getSummary(groupId, QDate(2025, 2, 28));
//   // GET /api/v1/groups/7/attendance/summary?from=2025-02-28
//
// A failed exchange is thrown as mapGroupsHttpException's GroupsException; an empty or unreadable reply as
// GroupsException::unreadableReply(). Holds only the client. UI thread only.
#pragma once

#include "app/features/groups/domain/attendance_summary.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QDate>

#include <memory>

namespace halvoren::foundation {
class HttpClient;
}  // namespace halvoren::foundation

namespace halvoren {

class AttendanceSummaryRepository {
 public:
  explicit AttendanceSummaryRepository(std::shared_ptr<foundation::HttpClient> client);

  QCoro::Task<AttendanceSummary> getSummary(qint64 groupId, QDate from);
  QCoro::Task<MyAttendance> getMine(qint64 groupId, QDate from);

 private:
  std::shared_ptr<foundation::HttpClient> client_;
};

// Over the shared HTTP client; a new repository whenever the client changes. Auto-dispose.
extern const foundation::Provider<std::shared_ptr<AttendanceSummaryRepository>>
    attendanceSummaryRepositoryProvider;

}  // namespace halvoren
