#include "app/core/search/gateway/global_search_gateway.h"

#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::testing::runAsync;

struct Calls {
  QList<std::pair<QString, QStringList>> requests;
  bool fail = false;
};

GlobalSearchRemote fakeRemote(std::shared_ptr<Calls> calls) {
  return [calls](QString query, QStringList types) -> QCoro::Task<std::optional<GlobalSearchResponse>> {
    calls->requests.append({query, types});
    if (calls->fail) throw std::runtime_error("offline");
    GlobalSearchResponse r;
    r.songs.append({u"grace"_s, u"Grace"_s, std::nullopt});
    co_return r;
  };
}

TEST(GlobalSearchGatewayTest, TypeWordsFollowScopeOrder) {
  EXPECT_EQ(globalSearchTypesFor({SearchScope::events, SearchScope::chats, SearchScope::songs}),
            (QStringList{u"songs"_s, u"events"_s}));
}

TEST(GlobalSearchGatewayTest, ConcurrentSearchesOfOneQueryShareOneRequest) {
  auto calls = std::make_shared<Calls>();
  auto gateway = std::make_shared<GlobalSearchGateway>(fakeRemote(calls), false, QStringList{u"songs"_s});
  const auto answers = runAsync([&]() -> QCoro::Task<QList<GlobalSearchResponse>> {
    auto a = gateway->search(u"grace"_s);
    auto b = gateway->search(u"grace"_s);
    QList<GlobalSearchResponse> both;
    both.append(co_await std::move(a));
    both.append(co_await std::move(b));
    co_return both;
  });
  EXPECT_EQ(calls->requests.size(), 1);
  EXPECT_EQ(calls->requests[0].second, QStringList{u"songs"_s});
  EXPECT_EQ(answers[0], answers[1]);
  EXPECT_EQ(answers[0].songs.size(), 1);
}

TEST(GlobalSearchGatewayTest, GuestsAndNoTypesAskNothing) {
  auto calls = std::make_shared<Calls>();
  auto guest = std::make_shared<GlobalSearchGateway>(fakeRemote(calls), true, QStringList{u"songs"_s});
  auto noTypes = std::make_shared<GlobalSearchGateway>(fakeRemote(calls), false, QStringList{});
  auto noRemote = std::make_shared<GlobalSearchGateway>(GlobalSearchRemote(), false, QStringList{u"songs"_s});
  for (const auto& gateway : {guest, noTypes, noRemote}) {
    const auto answer =
        runAsync([&]() -> QCoro::Task<GlobalSearchResponse> { co_return co_await gateway->search(u"x"_s); });
    EXPECT_EQ(answer, GlobalSearchResponse());
  }
  EXPECT_TRUE(calls->requests.isEmpty());
}

TEST(GlobalSearchGatewayTest, AFailedRequestAnswersEmptyAndIsAskedAgain) {
  auto calls = std::make_shared<Calls>();
  calls->fail = true;
  auto gateway = std::make_shared<GlobalSearchGateway>(fakeRemote(calls), false, QStringList{u"songs"_s});
  const auto search = [&] {
    return runAsync(
        [&]() -> QCoro::Task<GlobalSearchResponse> { co_return co_await gateway->search(u"x"_s); });
  };
  EXPECT_EQ(search(), GlobalSearchResponse());
  calls->fail = false;
  EXPECT_EQ(search().songs.size(), 1);
  EXPECT_EQ(search().songs.size(), 1);
  EXPECT_EQ(calls->requests.size(), 2) << "a finished answer is reused for the same query";
}

}  // namespace
}  // namespace halvoren
