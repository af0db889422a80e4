#include "app/features/chat/presentation/message_list.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/chat/presentation/plain_message_row_builder.h"
#include "app/features/chat/presentation/scroll_to_bottom_fab.h"
#include "app/l10n/chat_message_views_strings.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using foundation::DateTime;

ChatMessage incoming(qint64 id, bool mine = false) {
  ChatMessage m;
  m.id = id;
  m.localId = u"srv-"_s + QString::number(id);
  m.senderId = mine ? 1 : 2;
  m.isMine = mine;
  m.sentAt = DateTime::local(2024, 3, 5, 8) + std::chrono::minutes(id);
  m.content = TextContent{u"Message "_s + QString::number(id)};
  return m;
}

class MessageListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    list_ = new MessageList(std::make_shared<PlainMessageRowBuilder>(), &window_);
    list_->setLabels(
        std::make_shared<const ChatListLabels>(ChatListLabels::of(lookupAppLocalizations(u"en"_s), u"en"_s)),
        true, false);
    for (int id = 60; id >= 1; --id) messages_.append(incoming(id));
    list_->setMessages(messages_);
    window_.resize(360, 500);
    list_->resize(360, 500);
    window_.show();
    foundation::testing::settleUi();
  }
  void TearDown() override { clearApplicationTheme(); }

  void arrive(ChatMessage message) {
    messages_.prepend(std::move(message));
    list_->setMessages(messages_);
    foundation::testing::settleUi();
  }

  foundation::FakeClock clock_;
  QWidget window_;
  MessageList* list_ = nullptr;
  QList<ChatMessage> messages_;
};

TEST_F(MessageListTest, TheButtonCountsMessagesFromOthersAndBringsTheUserBack) {
  auto* view = list_->view();
  auto* fab = list_->scrollToBottomButton();
  EXPECT_FALSE(fab->isShown());
  arrive(incoming(61));
  EXPECT_EQ(fab->count(), 0) << "counted while at the bottom";

  QTest::keyClick(view, Qt::Key_PageUp);
  ASSERT_GT(view->scrollOffset(), 240);
  EXPECT_TRUE(fab->isShown());
  clock_.advance(200ms);
  EXPECT_DOUBLE_EQ(fab->presence(), 1);

  arrive(incoming(62));
  arrive(incoming(63, true));
  EXPECT_EQ(fab->count(), 1) << "the user's own message counted";

  QTest::mouseClick(fab, Qt::LeftButton, {}, QPoint(22, 40));
  EXPECT_EQ(fab->count(), 0);
  clock_.advance(300ms);
  EXPECT_EQ(view->scrollOffset(), 0);
  EXPECT_FALSE(fab->isShown());
  EXPECT_EQ(view->visibleKeys().last(), u"msg-srv-63"_s);
}

TEST_F(MessageListTest, AsksForOlderMessagesNearTheTop) {
  int requests = 0;
  QObject::connect(list_, &MessageList::loadMoreRequested, [&] { ++requests; });
  QTest::keyClick(list_->view(), Qt::Key_PageUp);
  EXPECT_EQ(requests, 0);
  QTest::keyClick(list_->view(), Qt::Key_Home);
  EXPECT_EQ(requests, 1);

  // The older page shows above while the rows in view stay (the oldest of them loses its sender name to the
  // older message of the same sender, so it is not among those compared).
  const QString bottomRow = list_->view()->visibleKeys().last();
  const auto before = list_->view()->rowRect(bottomRow);
  ASSERT_TRUE(before.has_value());
  list_->setLoadingMore(true);
  messages_.append(incoming(0));
  list_->setMessages(messages_);
  list_->setLoadingMore(false);
  EXPECT_EQ(list_->view()->rowRect(bottomRow), before);
  EXPECT_TRUE(list_->view()->rowRect(u"msg-srv-0"_s).has_value());
}

}  // namespace
}  // namespace halvoren
