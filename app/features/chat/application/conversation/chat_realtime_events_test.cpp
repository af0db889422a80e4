// The shared stream of a chat's parsed realtime events: one reading per publication however many listen,
// later listeners get later events, what reads as no event reaches nobody, and the channel is followed only
// while someone listens.
#include "app/features/chat/application/conversation/chat_realtime_events.h"

#include "app/core/auth/current_user.h"
#include "app/features/chat/application/conversation/chat_channel_feed.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/json/lenient_json.h"

#include <gtest/gtest.h>

#include <map>

namespace halvoren {
namespace {

using namespace std::chrono_literals;

constexpr qint64 kMe = 7;

QByteArray created(qint64 id, qint64 senderId = 3) {
  return QByteArrayLiteral(R"({"event":"message.created","id":)") + QByteArray::number(id) +
         QByteArrayLiteral(R"(,"chatId":1,"senderId":)") + QByteArray::number(senderId) +
         QByteArrayLiteral(R"(,"type":"TEXT","content":"hi","sentAt":"2026-03-01T10:00:00Z"})");
}

// What one listener received: the ids of new messages, -1 for any other event.
struct Received {
  QList<qint64> ids;
  QList<bool> mine;
  foundation::Subscription sub;
};

class ChatRealtimeEventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::shared_ptr<foundation::Clock> sharedClock = clock;
    auto channels = channels_;
    auto readings = readings_;
    container = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        foundation::clockProvider.overrideWithValue(sharedClock),
        currentUserIdProvider.overrideWithValue(std::optional<qint64>(kMe)),
        chatChannelPublicationsProvider.overrideWith(
            [channels](foundation::Ref&, const qint64& chatId) { return (*channels)[chatId].stream(); }),
        chatRealtimeEventReaderProvider.overrideWithValue(ChatRealtimeEventReader(
            [readings](const foundation::Json& data, qint64 me, const foundation::DateTime& now) {
              ++*readings;
              return readChatRealtimeEvent(data, me, now);
            })),
    });
  }
  void TearDown() override {
    listeners.clear();
    container.reset();
    clock->flushMicrotasks();
  }

  Received& listen(qint64 chatId = 1) {
    auto received = std::make_unique<Received>();
    Received* r = received.get();
    r->sub = container->read(chatRealtimeEventsProvider(chatId)).listen([r](const ChatRealtimeEvent& event) {
      const auto* incoming = std::get_if<IncomingMessageEvent>(&event);
      r->ids.append(incoming ? incoming->message.id.value_or(0) : -1);
      r->mine.append(incoming && incoming->message.isMine);
    });
    listeners.push_back(std::move(received));
    clock->flushMicrotasks();
    return *r;
  }
  void add(const QByteArray& data, qint64 chatId = 1) {
    // What the realtime client cannot read never reaches a channel; here it stands as a null payload.
    (*channels_)[chatId].add(foundation::CentrifugoPublication::of(
        foundation::parseJsonObjectStrictly(data).value_or(foundation::Json())));
  }
  void settle() {
    clock->flushMicrotasks();
    clock->advance(foundation::Duration(0));
  }
  void publish(const QByteArray& data, qint64 chatId = 1) {
    add(data, chatId);
    settle();
  }
  int readings() const { return *readings_; }
  bool channelFollowed(qint64 chatId = 1) { return (*channels_)[chatId].hasListener(); }

  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  std::unique_ptr<foundation::ProviderContainer> container;
  std::vector<std::unique_ptr<Received>> listeners;

 private:
  std::shared_ptr<std::map<qint64, foundation::StreamController<foundation::CentrifugoPublication>>>
      channels_ = std::make_shared<
          std::map<qint64, foundation::StreamController<foundation::CentrifugoPublication>>>();
  std::shared_ptr<int> readings_ = std::make_shared<int>(0);
};

TEST_F(ChatRealtimeEventsTest, EachPublicationIsReadOnceHoweverManyListen) {
  for (int count : {1, 2, 3, 5}) {
    SCOPED_TRACE(count);
    listeners.clear();
    const int before = readings();
    // Listeners come in different turns, as the open chat, its info screen and its tabs do.
    for (int i = 0; i < count; ++i) listen();
    publish(created(10));
    publish(R"({"event":"message.deleted","id":10})");
    EXPECT_EQ(readings() - before, 2);
    for (const auto& r : listeners) EXPECT_EQ(r->ids, (QList<qint64>{10, -1}));
  }
}

TEST_F(ChatRealtimeEventsTest, AListenerAddedLaterGetsTheEventsAfterIt) {
  Received& first = listen();
  publish(created(10));
  Received& late = listen();
  publish(created(11));
  EXPECT_EQ(first.ids, (QList<qint64>{10, 11}));
  EXPECT_EQ(late.ids, QList<qint64>{11});
  EXPECT_EQ(readings(), 2);
}

TEST_F(ChatRealtimeEventsTest, WhatReadsAsNoEventReachesNobodyAndStopsNothing) {
  Received& a = listen();
  Received& b = listen();
  for (const QByteArray& bad :
       {QByteArray("{not json"), QByteArray(R"({"event":"no.such.event"})"),
        QByteArray(R"({"event":"message.deleted"})"), QByteArray("[]"), QByteArray("\xff\xfe")}) {
    publish(bad);
  }
  publish(created(12));
  for (const Received* r : {&a, &b}) EXPECT_EQ(r->ids, QList<qint64>{12});
  EXPECT_EQ(readings(), 6);
}

// A burst arriving in one turn is read over later turns, every publication once and in order.
TEST_F(ChatRealtimeEventsTest, ABurstReachesEveryListenerCompleteAndInOrder) {
  Received& a = listen();
  Received& b = listen();
  QList<qint64> sent;
  for (qint64 id = 100; id < 100 + 150; ++id) {
    add(created(id));
    sent.append(id);
  }
  clock->flushMicrotasks();
  EXPECT_TRUE(a.ids.isEmpty()) << "read on a later turn than the one it arrived in";
  settle();
  for (const Received* r : {&a, &b}) EXPECT_EQ(r->ids, sent);
  EXPECT_EQ(readings(), 150);
}

// The open chat takes the events slice by slice at the feed's one pace: a burst larger than a turn's budget
// reaches it over several slices of at most that budget, each followed by its end, the next no sooner than
// the pace after the last began; in order, none lost, each publication read once, while a listener of every
// event has them all as soon as they are read.
TEST_F(ChatRealtimeEventsTest, APacedListenerTakesABurstOneBudgetASliceAtThePace) {
  Received& every = listen();
  Received paced;
  paced.sub =
      container->read(chatRealtimePacedEventsProvider(1)).listen([&paced](const ChatRealtimeEvent& e) {
        const auto* incoming = std::get_if<IncomingMessageEvent>(&e);
        paced.ids.append(incoming ? incoming->message.id.value_or(0) : -1);
      });
  QList<qsizetype> atEnds;  // what the paced listener had at each slice's end
  foundation::Subscription ends =
      container->read(chatRealtimeSliceEndsProvider(1)).listen([&](const ChatRealtimeSliceEnd&) {
        atEnds.append(paced.ids.size());
      });
  clock->flushMicrotasks();
  constexpr int kBurst = 2 * kChatRealtimeEventsPerTurn + 10;
  QList<qint64> sent;
  for (qint64 id = 100; id < 100 + kBurst; ++id) {
    add(created(id));
    sent.append(id);
  }
  const auto advance = [this](foundation::Duration d) {
    clock->advance(d);
    settle();
  };
  settle();
  EXPECT_EQ(every.ids, sent) << "every event as soon as it is read";
  EXPECT_EQ(atEnds, QList<qsizetype>{kChatRealtimeEventsPerTurn}) << "one turn's budget in the first slice";
  advance(kChatRealtimeSlicePace - 1ms);
  EXPECT_EQ(atEnds.size(), 1) << "the next slice waits for the pace";
  advance(1ms);
  advance(kChatRealtimeSlicePace);
  EXPECT_EQ(atEnds, (QList<qsizetype>{kChatRealtimeEventsPerTurn, 2 * kChatRealtimeEventsPerTurn, kBurst}));
  EXPECT_EQ(paced.ids, sent) << "in order, none lost";
  EXPECT_EQ(readings(), kBurst) << "each publication read once";
}

TEST_F(ChatRealtimeEventsTest, EventsAreReadWithTheSignedInUser) {
  Received& r = listen();
  publish(created(13, kMe));
  publish(created(14, 3));
  EXPECT_EQ(r.mine, (QList<bool>{true, false}));
}

TEST_F(ChatRealtimeEventsTest, TheChannelIsFollowedOnlyWhileSomeoneListens) {
  Received& a = listen();
  Received& b = listen();
  ASSERT_TRUE(channelFollowed());
  a.sub.cancel();
  EXPECT_TRUE(channelFollowed()) << "one listener is left";
  b.sub.cancel();
  clock->flushMicrotasks();
  EXPECT_FALSE(channelFollowed()) << "released with its last listener";
  publish(created(15));
  EXPECT_EQ(readings(), 0) << "nobody listens: nothing is read";

  Received& again = listen();
  publish(created(16));
  EXPECT_EQ(again.ids, QList<qint64>{16});
  EXPECT_EQ(readings(), 1);
}

TEST_F(ChatRealtimeEventsTest, EachChatHasItsOwnStream) {
  Received& one = listen(1);
  Received& two = listen(2);
  publish(created(20), 1);
  publish(created(21), 2);
  EXPECT_EQ(one.ids, QList<qint64>{20});
  EXPECT_EQ(two.ids, QList<qint64>{21});
  EXPECT_EQ(readings(), 2);
}

}  // namespace
}  // namespace halvoren
