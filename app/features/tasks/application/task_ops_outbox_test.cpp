#include "app/features/tasks/application/task_ops_outbox.h"
#include "app/features/tasks/application/task_ops_marker.h"

#include "foundation/async/fake_clock.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::testing::runAsync;
using namespace Qt::StringLiterals;

TaskOpEntity queued(const char* opId, const char* task, const char* status,
                    std::optional<QString> code = std::nullopt) {
  TaskOpEntity row;
  row.opId = QString::fromLatin1(opId);
  row.taskLocalKey = QString::fromLatin1(task);
  row.status = QString::fromLatin1(status);
  row.lastErrorCode = std::move(code);
  return row;
}

TEST(TaskOpsMarkerTest, RowsFoldIntoOneMarkerPerTaskInQueueOrder) {
  const auto markers = foldTaskOpsMarkers({
      queued("a", "s:1", "pending"),
      queued("b", "s:1", "failed"),  // the first failed row gives the id, though it has no code
      queued("c", "s:1", "pending"),
      queued("d", "s:1", "failed", u"TASKS.CONFLICT"_s),
      queued("e", "s:1", "failed", u"TASKS.FORBIDDEN"_s),
      queued("f", "l:x", "pending"),
  });
  ASSERT_EQ(markers.size(), 2);
  EXPECT_EQ(markers.value(u"s:1"_s),
            (TaskOpsMarker{.pendingCount = 2, .failedOpId = u"b"_s, .failedErrorCode = u"TASKS.CONFLICT"_s}));
  EXPECT_EQ(markers.value(u"l:x"_s), (TaskOpsMarker{.pendingCount = 1}));
  EXPECT_TRUE(foldTaskOpsMarkers({}).isEmpty());
}

TEST(TaskOpsOutboxTest, WithoutASessionEveryCallReturnsWithoutEffect) {
  TaskOpsOutbox outbox;
  EXPECT_FALSE(outbox.isSignedIn());
  EXPECT_EQ(runAsync([&] { return outbox.createTask(TaskCreation{.title = u"T"_s}); }), std::nullopt);
  EXPECT_EQ(runAsync([&] { return outbox.loadActivity(7); }), TaskActivityPage{});
  EXPECT_EQ(runAsync([&] { return outbox.ensureChat(7); }), std::nullopt);
  runAsync([&] { return outbox.changeStatus(u"s:1"_s, u"START"_s); });
  runAsync([&] { return outbox.retryOp(u"op"_s); });
}

}  // namespace
}  // namespace halvoren
