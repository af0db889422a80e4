// The fixture of the survey screen's and the attendance section's tests: the real groups repositories and
// attendance actions against a scripted server on the fake clock, a signed-in session, and an app router that
// records where the screens went. Tests only. UI thread.
#pragma once

#include "app/core/auth/auth_state.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/ui/testing/realtime_screen_fixture_testing.h"
#include "app/features/groups/application/attendance_providers.h"
#include "app/features/groups/data/attendance_summary_repository.h"
#include "app/features/groups/data/groups_repository.h"
#include "app/features/groups/domain/small_group.h"

#include "foundation/di/clock_provider.h"

#include "halvoren_api/api/group_core_api.h"

#include <gtest/gtest.h>

#include <memory>

namespace halvoren::testing {

inline SmallGroupPtr meetingsTestGroup(GroupViewerRole role = GroupViewerRole::leader, bool tracking = true,
                                       std::optional<bool> member = true) {
  SmallGroup g;
  g.id = 7;
  g.name = QStringLiteral("Alpha group");
  g.viewerRole = role;
  g.viewerIsMember = member;
  g.attendanceEnabled = tracking;
  g.dayOfWeek = 2;
  g.meetingTime = QStringLiteral("19:00");
  return std::make_shared<const SmallGroup>(g);
}

inline foundation::Json meetingJson(qint64 id, const char* status = "PENDING",
                                    std::optional<bool> didMeet = std::nullopt, int guests = 0,
                                    const char* note = nullptr) {
  foundation::Json m = {{"id", id},
                        {"groupId", 7},
                        {"scheduledDate", "2025-06-10T00:00:00"},
                        {"guestCount", guests},
                        {"status", status},
                        {"attendance", foundation::Json::array()}};
  if (didMeet) m["didMeet"] = *didMeet;
  if (note) m["studyNote"] = note;
  return m;
}

inline foundation::Json rosterJson(qint64 userId, const char* first, const char* status = nullptr,
                                   bool leader = false) {
  foundation::Json r = {{"userId", userId}, {"isLeader", leader}, {"firstName", first}, {"lastName", "Test"}};
  if (status) r["status"] = status;
  return r;
}

class MeetingsFixture : public RealtimeScreenFixture {
 protected:
  // May run again in one test: the previous screen goes first, then the container it watched.
  void start() {
    stop();
    server_.reset();
    auto client = server_.client();
    auto clock = sharedClock();
    std::vector<foundation::Override> o;
    o.push_back(groupsRepositoryProvider.overrideWithValue(std::make_shared<GroupsRepository>(
        std::make_shared<api::GroupCoreApi>(client), nullptr, nullptr, clock, SessionSource{})));
    o.push_back(attendanceSummaryRepositoryProvider.overrideWithValue(
        std::make_shared<AttendanceSummaryRepository>(client)));
    o.push_back(initialAuthStateProvider.overrideWithValue(AuthState::authenticated(QStringLiteral("1"))));
    o.push_back(foundation::clockProvider.overrideWithValue(clock));
    o.push_back(routerOverride({"/home", "/groups/:groupId", "/groups/:groupId/meetings/:meetingId",
                                "/groups/:groupId/attendance", "/groups/:groupId/attendance/me"}));
    ScreenFixture::start(std::move(o), QSize(420, 900), QLocale(QStringLiteral("en")));
  }
};

}  // namespace halvoren::testing
