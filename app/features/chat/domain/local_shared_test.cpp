#include "app/features/chat/domain/local_shared.h"

#include <gtest/gtest.h>

#include <QtCore/QThread>

#include <functional>
#include <optional>
#include <vector>

namespace halvoren {
namespace {

// Counts the values alive, so that a test sees each made once and gone with its last handle.
struct LocalSharedTestValue {
  static inline int alive = 0;
  int n = 0;
  LocalSharedTestValue() { ++alive; }
  explicit LocalSharedTestValue(int value) : n(value) { ++alive; }
  LocalSharedTestValue(const LocalSharedTestValue& other) : n(other.n) { ++alive; }
  LocalSharedTestValue& operator=(const LocalSharedTestValue&) = default;
  ~LocalSharedTestValue() { --alive; }
};

using LocalSharedTestHandle = LocalShared<LocalSharedTestValue>;

class LocalSharedTest : public ::testing::Test {
 protected:
  void SetUp() override { LocalSharedTestValue::alive = 0; }
  void TearDown() override {
    EXPECT_EQ(LocalSharedTestValue::alive, 0) << "every value goes with its handles";
  }
};

TEST_F(LocalSharedTest, HandlesShareOneValueAndTheLastOneFreesIt) {
  struct Case {
    const char* what;
    // Given the first handle `a` of a value 7, leaves what it did in `b`.
    std::function<void(LocalSharedTestHandle& a, LocalSharedTestHandle& b)> act;
    long aCount;  // a's count after
    long bCount;
    bool same;  // a and b hold the very same value
  };
  const std::vector<Case> cases = {
      {"copy", [](auto& a, auto& b) { b = a; }, 2, 2, true},
      {"copy construct", [](auto& a, auto& b) { b = LocalSharedTestHandle(a); }, 2, 2, true},
      {"move", [](auto& a, auto& b) { b = std::move(a); }, 0, 1, false},
      {"move construct", [](auto& a, auto& b) { b = LocalSharedTestHandle(std::move(a)); }, 0, 1, false},
      {"copy then release the copy",
       [](auto& a, auto& b) {
         b = a;
         b.reset();
       },
       1, 0, false},
      {"copy then release the first",
       [](auto& a, auto& b) {
         b = a;
         a.reset();
       },
       0, 1, false},
      {"assign to itself",
       [](auto& a, auto& b) {
         auto& self = a;
         a = self;
         b = a;
       },
       2, 2, true},
      {"swap with none", [](auto& a, auto& b) { a.swap(b); }, 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    {
      LocalSharedTestHandle a = LocalSharedTestHandle::make(7);
      LocalSharedTestHandle b;
      c.act(a, b);
      EXPECT_EQ(a.useCount(), c.aCount);
      EXPECT_EQ(b.useCount(), c.bCount);
      EXPECT_EQ(a == b, c.same);
      const LocalSharedTestHandle& held = a ? a : b;
      ASSERT_TRUE(held);
      EXPECT_EQ(held->n, 7) << "the value survives while a handle holds it";
      EXPECT_EQ(LocalSharedTestValue::alive, 1) << "never copied by handing it around";
    }
    EXPECT_EQ(LocalSharedTestValue::alive, 0);
  }
}

TEST_F(LocalSharedTest, EditChangesInPlaceOnlyWhileUnshared) {
  LocalSharedTestHandle a = LocalSharedTestHandle::make(1);
  const LocalSharedTestValue* first = a.get();
  a.edit().n = 2;
  EXPECT_EQ(a.get(), first) << "its only handle: changed in place";

  LocalSharedTestHandle b = a;
  b.edit().n = 3;
  EXPECT_NE(b.get(), first) << "shared: the change goes to a copy";
  EXPECT_EQ(a->n, 2) << "the other handle keeps the value it had";
  EXPECT_EQ(b->n, 3);
  EXPECT_TRUE(a.unique());
  EXPECT_TRUE(b.unique());
  EXPECT_EQ(LocalSharedTestValue::alive, 2);

  LocalSharedTestHandle none;
  EXPECT_FALSE(none.unique());
  none.edit().n = 4;
  EXPECT_EQ(none->n, 4) << "none becomes a default value of its own";
  EXPECT_EQ(none.useCount(), 1);
}

TEST_F(LocalSharedTest, BlockValuesOutliveTheBlockAndGoOneByOne) {
  std::vector<LocalSharedTestHandle> kept;
  {
    LocalSharedBlock<LocalSharedTestValue> block(3);
    for (int n = 0; n < 5; ++n) kept.push_back(block.make(n));  // two more than it holds: on their own
    EXPECT_EQ(block.size(), 3u);
    LocalSharedTestHandle dropped = block.make(9);  // made on its own and dropped at once
  }
  EXPECT_EQ(LocalSharedTestValue::alive, 5) << "the block goes, its values stay";
  for (int n = 0; n < 5; ++n) EXPECT_EQ(kept[size_t(n)]->n, n);

  LocalSharedTestHandle copy = kept[1];
  copy.edit().n = 10;  // shared: a copy on its own
  EXPECT_EQ(kept[1]->n, 1);
  kept[0].edit().n = 20;  // the only handle of a block value: in place
  EXPECT_EQ(kept[0]->n, 20);

  // Dropped out of order; the block's memory goes with the last of its values (the sanitizers see a leak).
  for (size_t i : {2u, 0u, 4u, 1u, 3u}) kept[i].reset();
  EXPECT_EQ(LocalSharedTestValue::alive, 1);
}

TEST_F(LocalSharedTest, ABlockNeverUsedAllocatesNothingAndOneWithoutRoomMakesEachOnItsOwn) {
  { LocalSharedBlock<LocalSharedTestValue> unused(4); }
  std::optional<LocalSharedTestHandle> kept;
  {
    LocalSharedBlock<LocalSharedTestValue> empty(0);
    kept = empty.make(3);
  }
  EXPECT_EQ((*kept)->n, 3);
  EXPECT_EQ(kept->useCount(), 1);
}

#ifndef QT_NO_DEBUG
// The counts are not atomic: a debug build stops at a handle copied or dropped on another thread instead of
// letting the counts go wrong.
TEST(LocalSharedDeathTest, AHandleTouchedOffTheApplicationThreadAsserts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const auto onAnotherThread = [](std::function<void()> touch) {
    QThread* thread = QThread::create(std::move(touch));
    thread->start();
    thread->wait();
    delete thread;
  };
  const LocalShared<int> shared = LocalShared<int>::make(1);
  EXPECT_DEATH(onAnotherThread([&] { LocalShared<int> copy = shared; }), "application's thread");
  EXPECT_DEATH(onAnotherThread([] { (void)LocalShared<int>::make(2); }), "application's thread");
}
#endif

}  // namespace
}  // namespace halvoren
