#include "foundation/di/family.h"

#include "foundation/async/microtask.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/di_test_support.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/di/stream_provider.h"

#include <gtest/gtest.h>

#include <optional>
#include <tuple>

namespace halvoren::foundation {
namespace {

using di_testing::endTurn;

struct ChatKey {
  qint64 chatId = 0;
  std::optional<qint64> threadRootId;
  bool operator==(const ChatKey&) const = default;
};
size_t qHash(const ChatKey& k, size_t seed = 0) {
  return hashValue(std::tie(k.chatId, k.threadRootId), seed);
}

enum class Pane { List, Detail };

class Draft : public StateNotifier<QString> {
 public:
  Draft() : StateNotifier(QString()) {}
  void set(const QString& text) { setState(text); }
};

// `same` equals `key` but is a separate object; `other` differs.
template <typename Key>
void expectOneMemberPerEqualKey(const char* what, const Key& key, const Key& same, const Key& other) {
  const auto draftProvider = NotifierFamily<Draft, Key>::keepAlive(
      "draftProvider", [](Ref&, const Key&) { return std::make_shared<Draft>(); });
  ProviderContainer container;
  container.read(draftProvider(key).notifier())->set(QStringLiteral("hello"));
  EXPECT_EQ(container.read(draftProvider(same)), QStringLiteral("hello")) << what;
  EXPECT_EQ(container.read(draftProvider(same).notifier()), container.read(draftProvider(key).notifier()))
      << what;
  EXPECT_EQ(container.read(draftProvider(other)), QString()) << what;
  EXPECT_TRUE(container.exists(draftProvider(same))) << what;
}

TEST(FamilyTest, EqualKeysShareOneMemberAndOtherKeysHaveTheirOwn) {
  expectOneMemberPerEqualKey<std::tuple<qint64, QString>>("tuple", {7, "general"},
                                                          {7, QString("gen") + "eral"}, {7, "random"});
  expectOneMemberPerEqualKey<std::pair<int, Pane>>("pair with enum", {1, Pane::List}, {1, Pane::List},
                                                   {1, Pane::Detail});
  expectOneMemberPerEqualKey<ChatKey>("struct", {42, std::nullopt}, {42, std::nullopt}, {42, 0});
  expectOneMemberPerEqualKey<std::tuple<std::optional<qint64>, bool>>(
      "tuple with optional", {std::nullopt, true}, {std::nullopt, true}, {0, true});
}

TEST(FamilyTest, HashValueAgreesWithEqualityAndSeparatesNearMisses) {
  using Key = std::tuple<qint64, std::optional<qint64>, QString>;
  const Key key{1, 2, "a"};
  EXPECT_EQ(hashValue(key), hashValue(Key{1, 2, QStringLiteral("a")}));
  EXPECT_EQ(hashValue(key, 99), hashValue(Key{1, 2, "a"}, 99));
  const std::vector<Key> nearMisses = {{2, 1, "a"}, {1, std::nullopt, "a"}, {1, 0, "a"}, {1, 2, "b"}};
  for (const auto& other : nearMisses) EXPECT_NE(hashValue(key), hashValue(other));
  EXPECT_NE(hashValue(std::optional<int>()), hashValue(std::optional<int>(0)));
  EXPECT_NE(hashValue(Pane::List), hashValue(Pane::Detail));
}

TEST(FamilyTest, InvalidatingAFamilyRebuildsEveryLiveMemberAndNothingElse) {
  std::map<int, int> builds;
  const auto pageProvider = ProviderFamily<QString, int>::keepAlive(
      "pageProvider",
      [&](Ref&, const int& page) { return QStringLiteral("page %1 v%2").arg(page).arg(++builds[page]); });
  int otherBuilds = 0;
  const auto otherProvider =
      ProviderFamily<int, int>::keepAlive("otherProvider", [&](Ref&, const int&) { return ++otherBuilds; });
  ProviderContainer container;
  QStringList heard;
  Subscription one = container.listen(pageProvider(1), [&](const auto&, const QString& v) { heard << v; });
  Subscription two = container.listen(pageProvider(2), [&](const auto&, const QString& v) { heard << v; });
  container.read(pageProvider(3));
  container.read(otherProvider(1));

  container.invalidate(pageProvider);
  endTurn();
  heard.sort();
  EXPECT_EQ(heard, QStringList({"page 1 v2", "page 2 v2"}));
  EXPECT_EQ(container.read(pageProvider(3)), QStringLiteral("page 3 v2")) << "not listened: rebuilt on read";
  EXPECT_EQ(container.read(otherProvider(1)), 1);
  EXPECT_EQ(otherBuilds, 1);
}

TEST(FamilyTest, AutoDisposeMembersComeAndGoOnTheirOwn) {
  const auto chatProvider = NotifierFamily<Draft, ChatKey>::autoDispose("chatControllerProvider");
  ProviderContainer container;
  Subscription first = container.listen(chatProvider({1, std::nullopt}), [](const auto&, const auto&) {});
  Subscription second = container.listen(chatProvider({2, std::nullopt}), [](const auto&, const auto&) {});
  first.cancel();
  endTurn();
  EXPECT_FALSE(container.exists(chatProvider({1, std::nullopt})));
  EXPECT_TRUE(container.exists(chatProvider({2, std::nullopt})));
}

class Doubler : public AsyncNotifier<int> {
 public:
  explicit Doubler(const int& n) : n_(n) {}
  QCoro::Task<int> build() override { co_return n_ * 2; }

 private:
  int n_;
};

QCoro::Task<int> tripled(Ref, int n) { co_return n * 3; }

TEST(FamilyTest, EveryKindHasAFamilyForm) {
  StreamController<int> ticks;
  const auto plain = ProviderFamily<int, int>::keepAlive("plain", [](Ref&, const int& n) { return n + 1; });
  const auto future = FutureFamily<int, int>::keepAlive("future", tripled);
  const auto stream = StreamFamily<int, int>::keepAlive(
      "stream", [&](Ref&, const int& n) { return ticks.stream().map([n](int t) { return t * n; }); });
  const auto asyncNotifier = AsyncNotifierFamily<Doubler, int>::keepAlive("asyncNotifier");
  ProviderContainer container;
  EXPECT_EQ(container.read(plain(2)), 3);
  EXPECT_EQ(container.read(future(2)), AsyncValue<int>::data(6));
  EXPECT_EQ(container.read(asyncNotifier(2)), AsyncValue<int>::data(4));
  container.read(stream(2));
  ticks.add(5);
  endTurn();
  EXPECT_EQ(container.read(stream(2)), AsyncValue<int>::data(10));
}

}  // namespace
}  // namespace halvoren::foundation
