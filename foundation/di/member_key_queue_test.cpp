#include "foundation/di/member_key_queue.h"

#include <gtest/gtest.h>

#include <vector>

namespace halvoren::foundation::detail {
namespace {

// Keys of distinct providers; a key compares by its provider's identity.
class MemberKeyQueueTest : public ::testing::Test {
 protected:
  MemberKey key(int i) const { return MemberKey{infos_.at(static_cast<size_t>(i)).get(), nullptr}; }

  // What the queue hands out, as indexes into infos_, until it is empty.
  std::vector<int> drain(MemberKeyQueue& queue) const {
    std::vector<int> taken;
    while (const auto next = queue.takeFront()) {
      for (size_t i = 0; i < infos_.size(); ++i) {
        if (next->origin == infos_[i].get()) taken.push_back(static_cast<int>(i));
      }
    }
    return taken;
  }

  std::vector<std::shared_ptr<const ProviderInfo>> infos_{
      makeProviderInfo(QStringLiteral("a"), true), makeProviderInfo(QStringLiteral("b"), true),
      makeProviderInfo(QStringLiteral("c"), true), makeProviderInfo(QStringLiteral("d"), true)};
};

TEST_F(MemberKeyQueueTest, HandsKeysOutInTheOrderTheyFirstCameOnceEach) {
  MemberKeyQueue queue;
  for (const int i : {2, 0, 2, 1, 0}) queue.push(key(i));
  EXPECT_TRUE(queue.contains(key(0)));
  EXPECT_FALSE(queue.contains(key(3)));
  EXPECT_EQ(drain(queue), (std::vector<int>{2, 0, 1}));
  EXPECT_TRUE(queue.empty());
}

TEST_F(MemberKeyQueueTest, ARemovedKeyLosesItsPlaceAndComesBackLastWhenPushedAgain) {
  MemberKeyQueue queue;
  for (const int i : {0, 1, 2}) queue.push(key(i));
  queue.remove(key(0));
  queue.remove(key(3));  // not waiting: nothing happens
  EXPECT_FALSE(queue.contains(key(0)));
  queue.push(key(0));
  queue.push(key(3));
  EXPECT_EQ(drain(queue), (std::vector<int>{1, 2, 0, 3}));
}

TEST_F(MemberKeyQueueTest, KeysPushedWhileTheQueueIsTakenFromJoinTheEnd) {
  MemberKeyQueue queue;
  queue.push(key(0));
  queue.push(key(1));
  std::vector<int> taken;
  while (const auto next = queue.takeFront()) {
    taken.push_back(next->origin == key(0).origin ? 0 : next->origin == key(1).origin ? 1 : 2);
    if (taken.size() == 1) {
      queue.push(key(0));  // taken already: waits again, at the end
      queue.push(key(2));
    }
  }
  EXPECT_EQ(taken, (std::vector<int>{0, 1, 0, 2}));
}

}  // namespace
}  // namespace halvoren::foundation::detail
