// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/ui/common/tap_target.h"
#include "app/features/chat/presentation/channel_info/available_channels_screen.h"
#include "app/features/chat/presentation/channel_info/channel_info_screen.h"
#include "app/features/chat/presentation/content_tabs/chat_content_tab_views.h"
#include "app/features/chat/presentation/group_info/chat_info_screen_test_support.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// Channel 1 (the fixture's default chat): its owner is the signed-in user and may list the roster; a
// subscriber may not.
class ChannelInfoScreenTest : public testing::ChatInfoScreenTestBase {
 protected:
  void asSubscriber() {
    routes[u"GET /api/v1/chats/1/participants"_s] = [](auto&) {
      return refusal(403, "MESSENGER.NOT_ADMIN_OR_OWNER");
    };
  }
  void open() { show(new ChannelInfoScreen(screenContainer(), 1, &window)); }
};

TEST_F(ChannelInfoScreenTest, TheOwnerAndASubscriberSeeTheirOwnActions) {
  struct Case {
    const char* name;
    bool subscriber;
    bool edit;
    bool leave;  // the overflow menu, whose one action is leaving
    bool share;
  };
  const Case cases[] = {
      // The owner cannot leave the channel they own.
      {"owner", false, true, false, true},
      {"subscriber", true, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    restart();
    routes.remove(u"GET /api/v1/chats/1/participants"_s);
    if (c.subscriber) asSubscriber();
    open();
    ASSERT_NE(find(u"channel-info-subscribers"_s), nullptr);
    EXPECT_EQ(find(u"channel-info-edit"_s) != nullptr, c.edit);
    EXPECT_EQ(find(u"channel-info-overflow"_s) != nullptr, c.leave);
    EXPECT_EQ(find(u"channel-info-share"_s) != nullptr, c.share);
  }
}

TEST_F(ChannelInfoScreenTest, TheContentTabsOpenBelowTheirBar) {
  open();
  auto* tabs = find(u"channel-info-tabs"_s);
  auto* media = window.findChild<ChatMediaTabView*>();
  auto* share = find(u"channel-info-share"_s);
  ASSERT_NE(tabs, nullptr);
  ASSERT_NE(media, nullptr);
  ASSERT_NE(share, nullptr);
  const auto top = [this](QWidget* w) { return w->mapTo(&window, QPoint(0, 0)).y(); };
  EXPECT_LT(top(share), top(tabs));
  EXPECT_LT(top(tabs), top(media));
}

TEST_F(ChannelInfoScreenTest, OnlyAManagerOpensTheSubscribers) {
  for (const bool subscriber : {true, false}) {
    SCOPED_TRACE(subscriber ? "subscriber" : "owner");
    restart();
    while (router->canPop()) router->pop();
    routes.remove(u"GET /api/v1/chats/1/participants"_s);
    if (subscriber) asSubscriber();
    open();
    auto* row = find<TapTarget>(u"channel-info-subscribers"_s);
    ASSERT_NE(row, nullptr);
    row->tap();
    uiSettle();
    EXPECT_EQ(router->location(), subscriber ? u"/home"_s : u"/chat/1/subscribers"_s);
  }
}

// The catalogue of workspace 11: channel 5 and group chat 6, neither joined.
class AvailableChannelsScreenTest : public testing::ChatInfoScreenTestBase {
 protected:
  static const inline QString kCatalogue = u"GET /api/v1/chats/available-channels"_s;
  void SetUp() override {
    ChatInfoScreenTestBase::SetUp();
    storeWorkspace(u"11"_s);
    routes[kCatalogue] = [](auto&) {
      return ok(envelope(
          {{"channels", foundation::Json::array({item(5, "News", "CHANNEL"), item(6, "Youth", "GROUP")})}}));
    };
  }
  static foundation::Json item(qint64 id, const char* name, const char* type) {
    return {{"id", id}, {"name", name}, {"chatType", type}, {"selfJoin", true}, {"joined", false}};
  }
  AvailableChannelsScreen* open() { return show(new AvailableChannelsScreen(screenContainer(), &window)); }
  TapTarget* joinOf(qint64 id) {
    return find<TapTarget>(u"available-channel-"_s + QString::number(id) + u"-join"_s);
  }
};

TEST_F(AvailableChannelsScreenTest, JoiningSubscribesOnceAndOpensTheChat) {
  const QString subscribe = u"POST /api/v1/chats/6/subscribe"_s;
  routes[subscribe] = [](auto&) { return ok(envelope(chatObject(6, "GROUP"))).withResponseDelay(1s); };
  AvailableChannelsScreen* screen = open();
  ASSERT_NE(joinOf(6), nullptr);
  joinOf(6)->tap();
  uiSettle();
  EXPECT_TRUE(screen->isJoining(6));
  ASSERT_NE(joinOf(6), nullptr);
  joinOf(6)->tap();  // a second tap while the first runs
  uiSettle();
  EXPECT_EQ(count(subscribe), 1);

  advance(1s);
  uiSettle();
  EXPECT_EQ(count(subscribe), 1);
  EXPECT_EQ(router->location(), u"/chat/6"_s);
  EXPECT_NE(find(u"available-channel-6-joined"_s), nullptr) << "the row now says the user is a member";
  EXPECT_FALSE(screen->isJoining(6));
}

TEST_F(AvailableChannelsScreenTest, ARefusalOfTheAudienceIsToldAndTheListLoadsAgain) {
  routes[u"POST /api/v1/chats/5/subscribe"_s] = [](auto&) {
    return refusal(403, "CHANNEL.NOT_SUBSCRIBABLE");
  };
  open();
  ASSERT_NE(joinOf(5), nullptr);
  EXPECT_EQ(count(kCatalogue), 1);
  joinOf(5)->tap();
  uiSettle();
  EXPECT_EQ(shownToast(),
            u"You can’t join this channel yourself: it is invite-only or its subscribers are "
            u"managed automatically"_s);
  EXPECT_EQ(count(kCatalogue), 2);
  EXPECT_EQ(router->location(), u"/home"_s);
  EXPECT_NE(joinOf(5), nullptr) << "the row can be tried again";
}

}  // namespace
}  // namespace halvoren
