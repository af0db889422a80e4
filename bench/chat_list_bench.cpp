// The chats tab under a busy user channel: 1,000 chat activity events (new messages and reads elsewhere,
// each for one listed chat) applied through the chat list reducer to a list of 50 rows and to one of 500
// rows (ten merged pages). Reports the time per event and, as the counter rows_rebuilt_per_event, how many
// rows of the list after the event are not the very (shared) rows of the list before it: the rows the event
// made anew, which is also what a screen must lay out again.
//
// Two workloads. "Same events": the very same 1,000 events, for the same 50 chats, go to both lists; in the
// list of 500 those chats are every tenth row, so each event still moves a row from deep in the list to the
// top. Only the list's size differs, so the two times show what a longer list costs an event. "Spread
// events": the events go to every chat of the list, so the list of 500 gets ten times as many different
// chats; more rows change, and a burst folds fewer events into each row.
//
// BM_ChatListUserEventTurns1000/<rows>/<events per turn>/<spread>: the way the chat list controller applies
// them, the events of one event-loop turn together (reduceUserChannelEvents, one new list per turn); the
// 1,000 events arrive in turns of 1, 10, 100 or all 1,000. Target, with the same events in one turn: the cost
// per event grows by at most 1.3 times from 50 to 500 rows; at most one row rebuilt per event.
// BM_ChatListUserEvents1000/<rows>: each of the same events on its own through reduceUserChannelEvent (one
// new list per event), for comparison: its cost per event is a new list of shared rows, a pointer per row.
#include "app/features/chat/application/chat_list_reducer.h"
#include "app/features/chat/application/list/chat_list_pages.h"

#include <QtCore/QSet>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

using namespace Qt::StringLiterals;
using halvoren::ChatActivityEvent;
using halvoren::ChatListItem;
using halvoren::ChatRows;
using halvoren::UserRealtimeEvent;

constexpr int kEvents = 1000;
constexpr int kActiveChats = 50;
constexpr qint64 kMe = 7;
const halvoren::foundation::DateTime kStart = halvoren::foundation::DateTime::utc(2026, 3, 1, 9);

// `count` rows appended page by page (30 a page), newest first. Chats 1 to 50, the ones the same events go
// to, are spread evenly over the list (every row of 50, every tenth of 500).
ChatRows listOf(int count) {
  const int stride = count / kActiveChats;
  ChatRows rows;
  for (int first = 0; first < count; first += 30) {
    QList<ChatListItem> page;
    for (int i = first; i < std::min(count, first + 30); ++i) {
      ChatListItem row;
      row.id = i % stride == 0 ? 1 + i / stride : kActiveChats + i - i / stride;
      ChatListItem::About& about = row.editAbout();
      about.type = i % 3 == 0 ? halvoren::ChatType::GROUP : halvoren::ChatType::PERSONAL;
      about.isGroup = i % 3 == 0;
      about.title = u"Малая группа №%1"_s.arg(row.id);
      row.lastMessageId = 10'000 + i;
      row.lastMessageText = u"See you on Sunday"_s;
      row.lastMessageType = u"TEXT"_s;
      row.lastMessageAt = kStart - std::chrono::minutes(i);
      page.append(row);
    }
    rows = halvoren::appendChatListPage(rows, page);
  }
  return rows;
}

// Activity in `chats` listed chats (ids 1 to `chats`): mostly new messages, every fifth a read elsewhere.
std::vector<UserRealtimeEvent> eventsFor(int chats) {
  std::vector<UserRealtimeEvent> events;
  events.reserve(kEvents);
  for (int i = 0; i < kEvents; ++i) {
    ChatActivityEvent e;
    e.chatId = 1 + (i * 37) % chats;
    e.lastMessageId = 20'000 + i;
    if (i % 5 == 4) {
      e.kind = u"CLEAR"_s;
      e.unreadCount = 0;
    } else {
      e.kind = u"MESSAGE"_s;
      e.unreadCount = 1 + i % 4;
      e.preview = u"Служба в 10 / Service at ten"_s;
      e.senderId = 100 + i % 9;
      e.senderName = u"Anna"_s;
      e.messageType = u"TEXT"_s;
    }
    events.push_back(e);
  }
  return events;
}

// Rows of `after` that are not rows of `before` (made anew, whether or not their values differ).
int rowsRebuilt(const ChatRows& before, const ChatRows& after) {
  QSet<const ChatListItem*> old;
  for (qsizetype i = 0; i < before.size(); ++i) old.insert(before.row(i).get());
  int rebuilt = 0;
  for (qsizetype i = 0; i < after.size(); ++i) rebuilt += !old.contains(after.row(i).get());
  return rebuilt;
}

void repeatedList(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMicrosecond)
      ->Repetitions(10)
      ->ReportAggregatesOnly(true)
      ->ComputeStatistics("min",
                          [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

void BM_ChatListUserEvents1000(benchmark::State& state) {
  const int size = int(state.range(0));
  const ChatRows start = listOf(size);
  const std::vector<UserRealtimeEvent> events = eventsFor(kActiveChats);
  for (auto _ : state) {
    ChatRows rows = start;
    halvoren::foundation::DateTime now = kStart;
    for (const UserRealtimeEvent& event : events) {
      now = now + std::chrono::seconds(1);
      const halvoren::ChatListPatch patch = halvoren::reduceUserChannelEvent(rows, event, kMe, now);
      if (const auto* replace = std::get_if<halvoren::ReplaceChatList>(&patch)) rows = replace->rows;
    }
    benchmark::DoNotOptimize(rows.size());
  }
  // Outside the timing: how many rows each event changed.
  ChatRows rows = start;
  halvoren::foundation::DateTime now = kStart;
  qint64 rebuilt = 0;
  for (const UserRealtimeEvent& event : events) {
    now = now + std::chrono::seconds(1);
    const halvoren::ChatListPatch patch = halvoren::reduceUserChannelEvent(rows, event, kMe, now);
    if (const auto* replace = std::get_if<halvoren::ReplaceChatList>(&patch)) {
      rebuilt += rowsRebuilt(rows, replace->rows);
      rows = replace->rows;
    }
  }
  state.counters["rows_rebuilt_per_event"] = double(rebuilt) / kEvents;
  state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_ChatListUserEvents1000)->Arg(50)->Arg(500)->Apply(repeatedList);

void BM_ChatListUserEventTurns1000(benchmark::State& state) {
  const int size = int(state.range(0));
  const int perTurn = int(state.range(1));
  const bool spread = state.range(2) != 0;
  const ChatRows start = listOf(size);
  QList<QList<halvoren::TimedUserRealtimeEvent>> turns;
  halvoren::foundation::DateTime now = kStart;
  for (const UserRealtimeEvent& event : eventsFor(spread ? size : kActiveChats)) {
    if (turns.isEmpty() || turns.last().size() == perTurn) turns.emplaceBack();
    now = now + std::chrono::seconds(1);
    turns.last().append(halvoren::TimedUserRealtimeEvent{event, now});
  }
  for (auto _ : state) {
    ChatRows rows = start;
    for (const auto& turn : turns) {
      halvoren::ChatListBurstPatch patch = halvoren::reduceUserChannelEvents(rows, turn, kMe);
      if (patch.rows) rows = std::move(*patch.rows);
    }
    benchmark::DoNotOptimize(rows.size());
  }
  // Outside the timing: how many rows each turn changed, per event.
  ChatRows rows = start;
  qint64 rebuilt = 0;
  for (const auto& turn : turns) {
    halvoren::ChatListBurstPatch patch = halvoren::reduceUserChannelEvents(rows, turn, kMe);
    if (patch.rows) {
      rebuilt += rowsRebuilt(rows, *patch.rows);
      rows = std::move(*patch.rows);
    }
  }
  state.counters["rows_rebuilt_per_event"] = double(rebuilt) / kEvents;
  state.SetItemsProcessed(state.iterations() * kEvents);
}
BENCHMARK(BM_ChatListUserEventTurns1000)
    ->ArgsProduct({{50, 500}, {1, 10, 100, kEvents}, {0, 1}})
    ->Apply(repeatedList);

}  // namespace
