#include "app/features/chat/domain/unread_totals.h"

#include "foundation/json/json.h"
#include "halvoren_api/model/chats_models.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

ChatUnreadBreakdown breakdownOf(const char* json) {
  return ChatUnreadBreakdown::fromResponse(
      api::ChatsUnreadTotalResponse::fromJson(foundation::parseJson(json)));
}

TEST(ChatUnreadBreakdownTest, ANegativeTotalIsZeroAndReadWorkspacesAreLeftOut) {
  const ChatUnreadBreakdown b =
      breakdownOf(R"({"total":-3,"byWorkspace":[{"workspaceId":1,"unread":0},{"workspaceId":2,"unread":4}],)"
                  R"("noWorkspaceUnread":9})");
  EXPECT_EQ(b.total, 0);
  EXPECT_EQ(b.byWorkspace, (QHash<qint64, qint64>{{2, 4}}));
  EXPECT_EQ(b.unreadOf(2), 4);
  EXPECT_EQ(b.unreadOf(1), 0);
  EXPECT_EQ(breakdownOf(R"({"total":5})").byWorkspace.size(), 0);
}

TEST(ChatUnreadBreakdownTest, OtherWorkspacesWithUnreadLeaveTheGivenOneOut) {
  const ChatUnreadBreakdown b =
      breakdownOf(R"({"total":9,"byWorkspace":[{"workspaceId":1,"unread":2},{"workspaceId":2,"unread":3},)"
                  R"({"workspaceId":3,"unread":4}]})");
  EXPECT_EQ(b.workspacesWithUnreadBesides(2), 2);
  EXPECT_EQ(b.workspacesWithUnreadBesides(99), 3);
  EXPECT_EQ(b.workspacesWithUnreadBesides(std::nullopt), 3);
}

}  // namespace
}  // namespace halvoren
