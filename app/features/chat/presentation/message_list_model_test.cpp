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

}  // namespace
}  // namespace halvoren
