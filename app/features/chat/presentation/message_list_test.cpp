#include "app/features/chat/presentation/message_list.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/presentation/jump_progress_pill.h"
#include "app/features/chat/presentation/plain_message_row_builder.h"
#include "app/features/chat/presentation/scroll_to_bottom_fab.h"
#include "app/l10n/chat_message_views_strings.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/async/completer.h"
#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include <algorithm>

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
  void TearDown() override {
    gate_.tryComplete(false);
    foundation::testing::settleUi();
    clearApplicationTheme();
  }

  // The thread holds messages 21 … 60 only; the backfill brings 1 … 20 when the gate opens with true.
  void startWithRecentOnly() {
    messages_.erase(messages_.begin() + 40, messages_.end());
    list_->setMessages(messages_);
    list_->setBackfill([this](qint64 id, DateTime at) { return backfill(id, at); });
    foundation::testing::settleUi();
  }

  QCoro::Task<bool> backfill(qint64, DateTime) {
    ++backfills_;
    const bool loads = co_await gate_.future();
    if (loads) {
      for (int id = 20; id >= 1; --id) messages_.append(incoming(id));
      list_->setMessages(messages_);
    }
    co_return loads;
  }

  QStringList toasts() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList shown;
    for (auto* toast : window_.findChildren<AppToast*>()) {
      if (toast->isVisibleTo(&window_)) shown.append(toast->message());
    }
    return shown;
  }

  void arrive(ChatMessage message) {
    messages_.prepend(std::move(message));
    list_->setMessages(messages_);
    foundation::testing::settleUi();
  }

  foundation::FakeClock clock_;
  QWidget window_;
  MessageList* list_ = nullptr;
  QList<ChatMessage> messages_;
  foundation::Completer<bool> gate_;
  int backfills_ = 0;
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

// What arrives from others in the chat that is read is said politely, one line each, the sender and the text,
// whether the list is at the bottom or scrolled up; the member's own messages, older pages and a window
// behind say nothing.
TEST_F(MessageListTest, AMessageFromAnotherMemberIsSaidAsItArrives) {
  QApplication::setActiveWindow(&window_);
  const auto from = [](qint64 id, const QString& sender, const QString& text) {
    ChatMessage m = incoming(id);
    m.senderName = sender;
    m.content = TextContent{text};
    return m;
  };
  testing::AccessibleEventRecorder heard;
  arrive(from(61, u"Anna"_s, u"See you at six"_s));
  arrive(incoming(62, true));
  QTest::keyClick(list_->view(), Qt::Key_PageUp);
  ASSERT_GT(list_->view()->scrollOffset(), 240);
  // Two at once (a reconnect's catch-up) are said in the order they were sent.
  messages_.prepend(from(63, u"Mark"_s, u"Amen"_s));
  messages_.prepend(from(64, u"Anna"_s, u"Bring the songbooks"_s));
  list_->setMessages(messages_);
  EXPECT_EQ(
      heard.names(QAccessible::Alert),
      (QStringList{u"\u2068Anna\u2069: \u2068See you at six\u2069"_s, u"\u2068Mark\u2069: \u2068Amen\u2069"_s,
                   u"\u2068Anna\u2069: \u2068Bring the songbooks\u2069"_s}));
  EXPECT_EQ(heard.names(QAccessible::Focus), QStringList()) << "the keyboard stays where it was";

  heard.clear();
  QWidget front;
  front.show();
  QApplication::setActiveWindow(&front);
  arrive(from(65, u"Mark"_s, u"On my way"_s));
  EXPECT_EQ(heard.names(QAccessible::Alert), QStringList()) << "the window is behind";
  QApplication::setActiveWindow(&window_);
  messages_.append(incoming(0));
  list_->setMessages(messages_);
  EXPECT_EQ(heard.names(QAccessible::Alert), QStringList()) << "an older page is no arrival";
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

TEST_F(MessageListTest, ALongThreadScrolledThroughKeepsOnlyRecentRowsBuilt) {
  messages_.clear();
  for (int id = 2000; id >= 1; --id) messages_.append(incoming(id));
  list_->setMessages(messages_);
  auto* view = list_->view();
  while (view->scrollOffset() < view->maxScrollOffset()) {
    view->jumpToOffset(view->scrollOffset() + view->viewport()->height());
    view->layoutNow();
  }
  EXPECT_TRUE(view->rowRect(u"msg-srv-1"_s).has_value()) << "the oldest message was reached";
  auto& model = list_->model();
  EXPECT_GE(model.buildCount(), 2000);
  EXPECT_LE(model.builtRowCount(), 601) << "rows far out of view are let go";

  // Coming back to the bottom builds the rows there again, and only those.
  const int builds = model.buildCount();
  view->jumpToOffset(0);
  view->layoutNow();
  EXPECT_TRUE(view->rowRect(u"msg-srv-2000"_s).has_value());
  EXPECT_LT(model.buildCount() - builds, 40);
}

TEST_F(MessageListTest, AJumpScrollsTheMessageInAndFlashesIt) {
  const QString key = u"msg-srv-5"_s;
  auto jump = list_->scrollToMessage(5, std::nullopt);
  clock_.advance(250ms);
  foundation::testing::settleUi();
  EXPECT_TRUE(jump.isReady());
  const auto box = list_->view()->rowRect(key);
  ASSERT_TRUE(box.has_value()) << "the row is in view";
  const double fromBottom = list_->view()->viewport()->height() - box->bottom();
  EXPECT_NEAR(fromBottom / list_->view()->viewport()->height(), 0.3, 0.2);

  auto& model = list_->model();
  EXPECT_EQ(model.highlightedKey(), key);
  clock_.advance(900ms);
  EXPECT_DOUBLE_EQ(model.highlightStrength(), 1);
  clock_.advance(650ms);  // held 1.2 s from the jump, then 600 ms of fading
  EXPECT_DOUBLE_EQ(model.highlightStrength(), 0);
  EXPECT_EQ(model.highlightedKey(), key) << "the box stays until 650 ms after the fade began";
  clock_.advance(100ms);
  EXPECT_EQ(model.highlightedKey(), std::nullopt);
  EXPECT_TRUE(toasts().isEmpty());
}

TEST_F(MessageListTest, AJumpThatCannotReachItsMessageEndsInAToast) {
  struct Case {
    const char* name;
    qint64 id;
    std::optional<DateTime> sentAt;
    std::optional<bool> backfillLoads;  // none: no backfill is asked
    QString toast;
    bool found;
  };
  const auto at = DateTime::local(2024, 3, 5, 8, 5);
  const Case cases[] = {
      {"not loaded and no send time", 5, std::nullopt, std::nullopt, u"Message unavailable"_s, false},
      {"too far back", 5, at, false,
       u"Couldn't reach that message — it is too far back in the conversation."_s, false},
      {"paged back to", 5, at, true, u""_s, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clock_.advance(6s);  // the last case's toast has gone
    delete list_;
    messages_.clear();
    backfills_ = 0;
    gate_ = {};
    SetUp();
    list_->show();
    startWithRecentOnly();

    auto jump = list_->scrollToMessage(c.id, c.sentAt);
    EXPECT_EQ(list_->jumpProgressPill()->isVisible(), c.backfillLoads.has_value())
        << "the pill shows while paging";
    if (c.backfillLoads) {
      EXPECT_EQ(list_->jumpProgressPill()->label(), u"Looking for the message…"_s);
      gate_.complete(*c.backfillLoads);
    }
    foundation::testing::settleUi();
    clock_.advance(250ms);
    EXPECT_TRUE(jump.isReady());
    EXPECT_FALSE(list_->jumpProgressPill()->isVisible());
    EXPECT_EQ(backfills_, c.backfillLoads ? 1 : 0);
    EXPECT_EQ(toasts(), c.toast.isEmpty() ? QStringList{} : QStringList{c.toast});
    EXPECT_EQ(list_->model().highlightedKey().has_value(), c.found);
    if (c.found) {
      EXPECT_TRUE(list_->view()->rowRect(u"msg-srv-5"_s).has_value());
    }
  }
}

TEST_F(MessageListTest, ANewerJumpWinsOverOneStillPaging) {
  startWithRecentOnly();
  auto older = list_->scrollToMessage(5, DateTime::local(2024, 3, 5, 8, 5));
  auto newer = list_->scrollToMessage(30, std::nullopt);
  EXPECT_TRUE(newer.isReady());
  gate_.complete(true);
  foundation::testing::settleUi();
  clock_.advance(250ms);
  EXPECT_TRUE(older.isReady());
  EXPECT_EQ(list_->model().highlightedKey(), u"msg-srv-30"_s);
  EXPECT_TRUE(list_->view()->rowRect(u"msg-srv-30"_s).has_value());
  EXPECT_TRUE(toasts().isEmpty());
  EXPECT_FALSE(list_->jumpProgressPill()->isVisible());
}

QCoro::Task<> refuse(std::optional<ChatErrorReason> reason) {
  if (reason) throw ChatException(*reason, std::nullopt);
  co_return;
}

TEST_F(MessageListTest, ARefusedPinShowsWhyAndOtherFailuresReachTheCaller) {
  struct Case {
    const char* name;
    std::optional<ChatErrorReason> reason;
    QStringList toasts;
  };
  const Case cases[] = {
      {"pinned", std::nullopt, {}},
      {"at the limit",
       ChatErrorReason::chatPinLimit,
       {u"This chat already has the maximum number of pinned messages."_s}},
      {"another refusal", ChatErrorReason::unknown, {u"Couldn't update the pin. Please try again."_s}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clock_.advance(6s);  // the last case's toast has gone
    auto run = list_->runPin(refuse(c.reason));
    EXPECT_TRUE(run.isReady());
    EXPECT_EQ(toasts(), c.toasts);
  }
  auto broken = []() -> QCoro::Task<> {
    throw std::runtime_error("disk full");
    co_return;
  };
  EXPECT_THROW(foundation::testing::runTask(list_->runPin(broken())), std::runtime_error);
}

TEST(MessageListUnreadTest, OpensOnTheUnreadDividerWithTheButtonCountingThem) {
  setApplicationTheme(HalvorenTheme::light());
  foundation::FakeClock clock;
  QWidget window;
  setWidgetClock(&window, &clock);
  auto* list = new MessageList(std::make_shared<PlainMessageRowBuilder>(), &window);
  list->setLabels(
      std::make_shared<const ChatListLabels>(ChatListLabels::of(lookupAppLocalizations(u"en"_s), u"en"_s)),
      true, false);
  list->setUnreadCountAtOpen(25);
  QList<ChatMessage> messages;
  for (int id = 60; id >= 1; --id) messages.append(incoming(id));
  list->setMessages(messages);
  window.resize(360, 500);
  list->resize(360, 500);
  window.show();
  foundation::testing::settleUi();

  const auto divider = list->view()->rowRect(kUnreadDividerKey);
  ASSERT_TRUE(divider.has_value()) << "the divider is in view";
  EXPECT_LT(divider->top(), list->view()->viewport()->height() * 0.3) << "near the top";
  EXPECT_TRUE(list->scrollToBottomButton()->isShown());
  // The unread rows (the 25 newest) the list lands on are seen there: most of each is in view.
  int onScreen = 0;
  for (int id = 36; id <= 60; ++id) {
    const auto box = list->view()->rowRect(u"msg-srv-"_s + QString::number(id));
    if (!box) continue;
    const double shown =
        std::min(box->bottom(), double(list->view()->viewport()->height())) - std::max(box->top(), 0.0);
    if (shown > box->height() / 2) ++onScreen;
  }
  ASSERT_GT(onScreen, 0);
  EXPECT_EQ(list->scrollToBottomButton()->count(), 25 - onScreen)
      << "the button counts the " << onScreen << " unread rows on screen";
  delete list;
  clearApplicationTheme();
}

}  // namespace
}  // namespace halvoren
