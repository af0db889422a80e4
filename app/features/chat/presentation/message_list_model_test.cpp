#include "app/features/chat/presentation/message_list_model.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/list/list_model_tester.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/chat/presentation/plain_message_row_builder.h"
#include "app/l10n/chat_message_views_strings.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/testing/run_async.h"

#include <gtest/gtest.h>

#include <functional>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::DateTime;

// Plain rows, counting which rows were built and whether they were told to play their entrance.
class CountingBuilder : public PlainMessageRowBuilder {
 public:
  std::unique_ptr<ListRowElement> build(const MessageDisplayItem& item, const MessageRowContext& context,
                                        const MessageRowState& state) override {
    built.append(item.key);
    if (state.animateEntrance) entrances.append(item.key);
    return PlainMessageRowBuilder::build(item, context, state);
  }
  QStringList built;
  QStringList entrances;
};

ChatMessage listMessage(qint64 id, qint64 sender, int minute, const QString& text = {}) {
  ChatMessage m;
  m.id = id;
  m.localId = u"srv-"_s + QString::number(id);
  m.senderId = sender;
  m.senderName = u"Member "_s + QString::number(sender);
  m.sentAt = DateTime::local(2024, 3, 5, 9, minute);
  m.content = TextContent{text.isEmpty() ? u"Message number "_s + QString::number(id) : text};
  return m;
}

// `count` messages newest first, from two senders taking turns every three messages.
QList<ChatMessage> thread(int count) {
  QList<ChatMessage> messages;
  for (int id = count; id >= 1; --id) messages.append(listMessage(id, 1 + (id / 3) % 2, id % 60));
  return messages;
}

class MessageListModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    rows_.setToday(QDate(2024, 3, 5));
    rows_.setContext({labels_, true, false});
  }
  void TearDown() override {
    EXPECT_TRUE(tester_.failures().isEmpty()) << tester_.failures().join(u'\n').toStdString();
    clearApplicationTheme();
  }

  void showList() {
    view_.setReversed(true);
    view_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_.resize(360, 400);
    view_.setModel(&rows_);
    view_.show();
    foundation::testing::settleUi();
  }

  std::shared_ptr<const ChatListLabels> labels_ =
      std::make_shared<const ChatListLabels>(ChatListLabels::of(lookupAppLocalizations(u"en"_s), u"en"_s));
  std::shared_ptr<CountingBuilder> builder_ = std::make_shared<CountingBuilder>();
  MessageListModel rows_{builder_};
  ListModelTester tester_{&rows_};
  VirtualListView view_;
};

TEST_F(MessageListModelTest, OneChangedMessageRebuildsOnlyItsRow) {
  auto messages = thread(40);
  rows_.setMessages(messages);
  showList();
  const QStringList inView = view_.visibleKeys();
  ASSERT_GE(inView.size(), 4);
  // The first pass measures by estimates, so a row or two beyond the edge may be built; never the thread.
  EXPECT_LE(builder_->built.size(), inView.size() + 2) << "rows out of view were built";
  QStringList changed;
  QObject::connect(&rows_, &ListRowModel::rowsChanged, [&](int first, int count) {
    changed.append(rows_.rowKey(first) + u'+' + QString::number(count));
  });

  builder_->built.clear();
  messages[1].content = TextContent{u"Edited, and now long enough to need a second line in the list"_s};
  rows_.setMessages(messages);
  foundation::testing::settleUi();
  EXPECT_EQ(builder_->built, QStringList{u"msg-srv-39"_s});
  EXPECT_EQ(changed, QStringList{u"msg-srv-39+1"_s});
  EXPECT_EQ(view_.visibleKeys().last(), u"msg-srv-40"_s) << "the bottom row stays at the bottom";

  // A new message from the sender of the newest one: the new row and the row that stops being a tail.
  builder_->built.clear();
  changed.clear();
  messages.prepend(listMessage(41, messages[0].senderId.value(), 59));
  rows_.setMessages(messages);
  foundation::testing::settleUi();
  EXPECT_EQ(changed, QStringList{u"msg-srv-40+1"_s});
  builder_->built.sort();
  EXPECT_EQ(builder_->built, (QStringList{u"msg-srv-40"_s, u"msg-srv-41"_s}));
  EXPECT_EQ(view_.visibleKeys().last(), u"msg-srv-41"_s) << "at the bottom the new message shows";
}

TEST_F(MessageListModelTest, OnlyNewMessagesPlayTheirEntrance) {
  rows_.setMessages(thread(3));
  showList();
  EXPECT_EQ(builder_->entrances.size(), 3) << "every row of the first state is new";
  builder_->entrances.clear();
  auto messages = thread(3);
  messages.prepend(listMessage(4, 9, 10));
  rows_.setMessages(messages);
  foundation::testing::settleUi();
  EXPECT_EQ(builder_->entrances, QStringList{u"msg-srv-4"_s});
}

TEST_F(MessageListModelTest, KeepsTheLoadingFooterOnTopAndFindsEveryKey) {
  rows_.setMessages(thread(5));
  rows_.setLoadingMore(true);
  const int last = rows_.rowCount() - 1;
  EXPECT_EQ(rows_.rowKey(last), kLoadingFooterKey);
  EXPECT_EQ(rows_.indexOfKey(kLoadingFooterKey), last);
  EXPECT_EQ(rows_.indexOfKey(u"day-Today"_s), last - 1);
  rows_.setLoadingMore(false);
  EXPECT_EQ(rows_.indexOfKey(kLoadingFooterKey), std::nullopt);

  // Older pages arrive at the top, the footer goes.
  rows_.setLoadingMore(true);
  auto messages = thread(5);
  messages.append(listMessage(0, 1, 0));
  rows_.setMessages(messages);
  rows_.setLoadingMore(false);
  EXPECT_EQ(rows_.rowKey(rows_.rowCount() - 2), u"msg-srv-0"_s);
}

TEST_F(MessageListModelTest, PlacesTheUnreadDividerOnceAndRelabelsDaysAtMidnight) {
  rows_.setUnreadCountAtOpen(2);
  rows_.setMessages(thread(6));
  EXPECT_EQ(rows_.unreadBoundary(), u"srv-5"_s);
  EXPECT_EQ(rows_.indexOfKey(kUnreadDividerKey), *rows_.indexOfKey(u"msg-srv-5"_s) + 1);
  rows_.setUnreadCountAtOpen(4);
  rows_.setMessages(thread(7));
  EXPECT_EQ(rows_.unreadBoundary(), u"srv-5"_s);

  rows_.setToday(QDate(2024, 3, 6));
  EXPECT_TRUE(rows_.indexOfKey(u"day-Yesterday"_s).has_value());
  EXPECT_FALSE(rows_.indexOfKey(u"day-Today"_s).has_value());
}

TEST_F(MessageListModelTest, AnEqualThreadInAnotherListRebuildsNothingAndIsTheOneReferred) {
  rows_.setMessages(thread(6));
  showList();
  builder_->built.clear();
  auto copy = thread(6);  // equal messages, held elsewhere
  rows_.setMessages(copy);
  foundation::testing::settleUi();
  EXPECT_TRUE(builder_->built.isEmpty());
  const auto& held = rows_.messages();
  for (const auto& item : rows_.items()) {
    if (item.kind != MessageDisplayItem::Kind::message) continue;
    ASSERT_NE(item.message, nullptr);
    EXPECT_TRUE(item.message >= held.constData() && item.message < held.constData() + held.size())
        << item.key.toStdString() << " refers to a list the model no longer holds";
  }
  view_.viewport()->repaint();  // the built rows paint from their own copies
}

TEST_F(MessageListModelTest, KeepsTheRowsUsedLastAndLetsTheOldestGoOneByOne) {
  rows_.setMessages(thread(400));
  const int kept = 300;
  for (int i = 0; i < kept; ++i) rows_.measure(i, 320, &view_);
  EXPECT_EQ(rows_.buildCount(), kept);
  rows_.measure(0, 320, &view_);  // row 0 is the one used last now; row 1 the one used longest ago
  rows_.measure(kept, 320, &view_);
  EXPECT_EQ(rows_.builtRowCount(), kept);
  const int builds = rows_.buildCount();
  rows_.measure(0, 320, &view_);
  rows_.measure(2, 320, &view_);
  EXPECT_EQ(rows_.buildCount(), builds) << "rows used lately stay built";
  rows_.measure(1, 320, &view_);
  EXPECT_EQ(rows_.buildCount(), builds + 1) << "the row used longest ago went";
  EXPECT_EQ(rows_.builtRowCount(), kept);
}

TEST_F(MessageListModelTest, NewLabelsRebuildEveryRow) {
  rows_.setMessages(thread(3));
  showList();
  builder_->built.clear();
  rows_.setContext(
      {std::make_shared<const ChatListLabels>(ChatListLabels::of(lookupAppLocalizations(u"ru"_s), u"ru"_s)),
       true, false});
  foundation::testing::settleUi();
  EXPECT_EQ(builder_->built.size(), rows_.rowCount());
  EXPECT_TRUE(rows_.indexOfKey(u"day-Сегодня"_s).has_value());
}

// What a model tells its views, one line a signal: "inserted 0+1", "changed 1+1", "removed 40+2", "reset".
struct SignalLog {
  explicit SignalLog(ListRowModel& model) {
    QObject::connect(&model, &ListRowModel::rowsInserted, [this](int first, int count) {
      lines.append(u"inserted %1+%2"_s.arg(first).arg(count));
    });
    QObject::connect(&model, &ListRowModel::rowsRemoved, [this](int first, int count) {
      lines.append(u"removed %1+%2"_s.arg(first).arg(count));
    });
    QObject::connect(&model, &ListRowModel::rowsChanged, [this](int first, int count) {
      lines.append(u"changed %1+%2"_s.arg(first).arg(count));
    });
    QObject::connect(&model, &ListRowModel::modelReset, [this] { lines.append(u"reset"_s); });
  }
  QStringList lines;
};

// Every item of the model as one line: its key, the message it shows and how the row is drawn.
QStringList describeItems(const MessageListModel& model) {
  QStringList lines;
  for (const MessageDisplayItem& item : model.items()) {
    lines.append(u"%1 %2 tail=%3 gap=%4 name=%5 avatar=%6 %7"_s.arg(item.key)
                     .arg(item.message ? QString::number(item.message->id.value_or(-1)) : u"-"_s)
                     .arg(item.showTail)
                     .arg(item.topGap)
                     .arg(item.showSenderName)
                     .arg(item.showAvatar)
                     .arg(item.dayLabel));
  }
  return lines;
}

ChatMessage rosterNotice(qint64 id, int minute) {
  ChatMessage m = listMessage(id, 3, minute);
  m.content = SystemContent{u"system.group.participant_joined"_s};
  return m;
}

// Messages arriving in front of a long thread: each goes in as rows of its own, the others are neither
// rebuilt nor told as changed, and the rows are those a list built from scratch has.
TEST_F(MessageListModelTest, AnArrivalInsertsItsRowsAndRebuildsNoOther) {
  struct Case {
    const char* name;
    bool channel;
    // Applied to the thread (newest first): the messages that arrive, and any other change with them.
    std::function<void(QList<ChatMessage>&)> change;
    QStringList signalsTold;
  };
  const auto sender = [](const QList<ChatMessage>& m) { return m.constFirst().senderId.value(); };
  const QList<Case> cases = {
      {"from the sender of the newest",
       false,
       [&](QList<ChatMessage>& m) { m.prepend(listMessage(401, sender(m), 59)); },
       {u"inserted 0+1"_s, u"changed 1+1"_s}},  // the newest loses its tail and avatar
      {"from another member",
       false,
       [](QList<ChatMessage>& m) { m.prepend(listMessage(401, 9, 59)); },
       {u"inserted 0+1"_s}},
      {"on the next day",
       false,
       [](QList<ChatMessage>& m) {
         ChatMessage next = listMessage(401, 9, 0);
         next.sentAt = DateTime::local(2024, 3, 6, 8, 0);
         m.prepend(next);
       },
       {u"inserted 0+2"_s}},  // the message and its day
      {"three at once",
       false,
       [](QList<ChatMessage>& m) {
         m.prepend(listMessage(401, 9, 57));
         m.prepend(listMessage(402, 9, 58));
         m.prepend(listMessage(403, 4, 59));
       },
       {u"inserted 0+3"_s}},
      {"with a roster notice in a channel",
       true,
       [](QList<ChatMessage>& m) {
         m.prepend(rosterNotice(401, 58));
         m.prepend(listMessage(402, 9, 59));
       },
       {u"inserted 0+1"_s}},
      {"beside an edit further up",
       false,
       [](QList<ChatMessage>& m) {
         m[30].content = TextContent{u"Edited"_s};
         m.prepend(listMessage(401, 9, 59));
       },
       {u"inserted 0+1"_s, u"changed 31+1"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto labels = labels_;
    MessageListModel model(builder_);
    ListModelTester tester(&model);
    model.setToday(QDate(2024, 3, 5));
    model.setContext({labels, !c.channel, c.channel});
    QList<ChatMessage> messages = thread(400);
    messages.insert(2, rosterNotice(1000, 30));
    model.setMessages(messages);
    SignalLog told(model);
    c.change(messages);
    model.setMessages(messages);
    EXPECT_EQ(told.lines, c.signalsTold);

    MessageListModel fresh(std::make_shared<PlainMessageRowBuilder>());
    fresh.setToday(QDate(2024, 3, 5));
    fresh.setContext({labels, !c.channel, c.channel});
    fresh.setMessages(messages);
    EXPECT_EQ(describeItems(model), describeItems(fresh));
    EXPECT_TRUE(tester.failures().isEmpty()) << tester.failures().join(u'\n').toStdString();
  }
}

// Arrivals shown in a list: only the new rows and the row beside them are built, however long the thread.
TEST_F(MessageListModelTest, ArrivalsBuildOnlyTheirOwnRowsInALongThread) {
  auto messages = thread(2000);
  rows_.setMessages(messages);
  showList();
  for (qint64 id = 2001; id <= 2020; ++id) {
    builder_->built.clear();
    // From two members in turn, so that no row beside an arrival changes its tail.
    messages.prepend(listMessage(id, 9 + id % 2, int(id % 60)));
    rows_.setMessages(messages);
    foundation::testing::settleUi();
    EXPECT_EQ(builder_->built, QStringList{u"msg-srv-"_s + QString::number(id)});
  }
  EXPECT_EQ(view_.visibleKeys().last(), u"msg-srv-2020"_s);
  EXPECT_EQ(rows_.indexOfKey(u"msg-srv-1"_s), rows_.rowCount() - 2) << "below it is only its day's label";
}

}  // namespace
}  // namespace halvoren
