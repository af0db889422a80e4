// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/application/conversation/chat_controller_test_support.h"

#include "app/features/chat/data/chat_message_cache.h"

#include <gtest/gtest.h>

#include <map>

namespace halvoren::testing {
namespace {

using namespace std::chrono_literals;
using foundation::Json;

class ChatRealtimeCacheTest : public ChatControllerTestBase {
 protected:
  void publishCreated(Json message) {
    message["event"] = "message.created";
    chatChannel.add(foundation::CentrifugoPublication::of(std::move(message)));
    settle();
  }
};

// What a restart would read while a burst pours in at 30 messages a second: every message that has been on
// screen for one batch's delay is in the cache.
TEST_F(ChatRealtimeCacheTest, ABurstIsCachedWithinOneBatchOfTheRowsOnScreen) {
  serveHistory(run(3, 1, kPeer));
  open();
  ASSERT_EQ(cachedIds(1), (QList<qint64>{3, 2, 1}));

  std::map<qint64, foundation::Duration> shownAt;  // message id → when the chat showed it
  for (qint64 id = 4; id <= 63; ++id) {
    publishCreated(msg(id, static_cast<int>(id), kPeer));
    // A stream goes in at the slice pace: the message shows within it.
    for (int step = 0; step < 10 && ids(state()).first() != id; ++step) advance(5ms);
    ASSERT_EQ(ids(state()).first(), id) << "the chat shows the message within the slice pace";
    shownAt[id] = clock->elapsed();
    const QList<qint64> cached = cachedIds(1);
    for (const auto& [shown, at] : shownAt) {
      if (clock->elapsed() - at >= ChatMessageCache::kLiveBatchDelay) {
        ASSERT_TRUE(cached.contains(shown) || shown < cached.last())
            << "message " << shown << " on screen for " << (clock->elapsed() - at).count()
            << " ms is not in the cache, whose newest is " << cached.first();
      }
    }
    advance(33ms);
  }
  advance(ChatMessageCache::kLiveBatchDelay);
  QList<qint64> newest;
  for (qint64 id = 63; id > 13; --id) newest.append(id);
  EXPECT_EQ(cachedIds(1), newest) << "the chat's 50 newest, as they are on screen";
}

TEST_F(ChatRealtimeCacheTest, ACommentOfAThreadStaysOutOfTheChatsCachedPage) {
  serveHistory(run(3, 1, kPeer));
  open();
  Json comment = msg(4, 4, kPeer);
  comment["threadRootMessageId"] = 2;
  publishCreated(comment);
  publishCreated(msg(5, 5, kPeer));
  advance(ChatMessageCache::kLiveBatchDelay);
  EXPECT_EQ(cachedIds(1), (QList<qint64>{5, 3, 2, 1}));
}

}  // namespace
}  // namespace halvoren::testing
