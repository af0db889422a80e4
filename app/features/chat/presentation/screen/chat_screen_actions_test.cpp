// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/ui/dialogs/halvoren_dialog.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/core/ui/menus/glass_action_menu.h"
#include "app/features/chat/presentation/message_display_item.h"
#include "app/features/chat/presentation/message_list.h"
#include "app/features/chat/presentation/message_menus/message_context_menu.h"
#include "app/features/chat/presentation/screen/chat_screen_test_support.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

using namespace Qt::StringLiterals;

namespace halvoren::testing {
namespace {

class ChatScreenActionsTest : public ChatScreenTestBase {
 protected:
  void SetUp() override {
    ChatScreenTestBase::SetUp();
    routes[u"GET /api/v1/chats/1"_s] = [](const foundation::TransportRequest&) {
      return ok(envelope(chatObject(1, "GROUP")));
    };
    serveHistory({msg(11, 11, kMe, "mine"), msg(10, 10, kPeer, "theirs")});
    const auto count = [this](const QString& route) {
      routes[route] = [this, route](const foundation::TransportRequest&) {
        ++calls[route];
        return ok(envelope(nullptr));
      };
    };
    count(kDeleteOwn);
    count(kReactToTheirs);
  }

  MessageList* list() const { return screen_->findChild<MessageList*>(); }
  MessageContextOverlay* menu() const { return window_.findChild<MessageContextOverlay*>(); }

  void rightClick(qint64 messageId) {
    const QString key = u"msg-srv-"_s + QString::number(messageId);
    const auto box = list()->view()->rowRect(key);
    ASSERT_TRUE(box) << key.toStdString() << " is not in view";
    QTest::mousePress(list()->view()->viewport(), Qt::RightButton, {}, box->center().toPoint());
    passAnimations();
    QTest::mouseRelease(list()->view()->viewport(), Qt::RightButton, {}, box->center().toPoint());
    passAnimations();
  }
  // Menus and dialogs open and close over a few hundred milliseconds of the widget clock.
  void passAnimations() {
    settleScreen();
    clock->advance(std::chrono::milliseconds(400));
    settleScreen();
  }
  QStringList menuLabels() const {
    QStringList labels;
    if (menu()) {
      for (GlassMenuRow* row : menu()->menu()->rows()) labels << row->action().label;
    }
    return labels;
  }
  void choose(const QString& label) {
    for (GlassMenuRow* row : menu()->menu()->rows()) {
      if (row->action().label == label) {
        QTest::mouseClick(row, Qt::LeftButton);
        passAnimations();
        return;
      }
    }
    ADD_FAILURE() << "no row " << label.toStdString() << " in " << menuLabels().join(u", "_s).toStdString();
  }
  void pressDialog(const char* key) {
    QWidget* button = nullptr;
    for (QWidget* w : window_.findChildren<QWidget*>(QString::fromLatin1(key))) {
      if (w->isVisible()) button = w;
    }
    ASSERT_NE(button, nullptr) << key;
    QTest::mouseClick(button, Qt::LeftButton);
    passAnimations();
  }

  const QString kDeleteOwn = u"DELETE /api/v1/chats/1/messages/11"_s;
  const QString kReactToTheirs = u"POST /api/v1/chats/1/messages/10/reactions"_s;
  QHash<QString, int> calls;
};

TEST_F(ChatScreenActionsTest, AnotherMembersMessageOffersReplyWhichTheComposerTakes) {
  show({.chatId = 1});
  rightClick(10);
  ASSERT_NE(menu(), nullptr) << "a right click opens the message's menu";
  const QStringList labels = menuLabels();
  EXPECT_EQ(labels,
            (QStringList{u"Reply"_s, u"Copy"_s, u"Forward"_s, u"Pin"_s, u"Report"_s, u"Block user"_s}))
      << "no edit, delete or readers on someone else's message";
  choose(u"Reply"_s);
  const ChatState state = stateOf(ChatKey{1, std::nullopt});
  ASSERT_TRUE(state.replyTarget);
  EXPECT_EQ(state.replyTarget->id, 10);
}

TEST_F(ChatScreenActionsTest, DeletingAnOwnMessageAsksFirstAndSendsOnlyWhenConfirmed) {
  show({.chatId = 1});
  rightClick(11);
  EXPECT_EQ(menuLabels(), (QStringList{u"Reply"_s, u"Copy"_s, u"Forward"_s, u"Read by"_s, u"Pin"_s, u"Edit"_s,
                                       u"Delete"_s}));
  choose(u"Delete"_s);
  pressDialog("halvoren-dialog-secondary");
  EXPECT_EQ(calls.value(kDeleteOwn), 0) << "cancelled: nothing is sent";

  rightClick(11);
  choose(u"Delete"_s);
  pressDialog("halvoren-dialog-primary");
  EXPECT_EQ(calls.value(kDeleteOwn), 1);
}

TEST_F(ChatScreenActionsTest, BlockingTheSenderAsksFirstThenTheirMessagesLeaveTheChat) {
  int blocks = 0;
  routes[u"POST /api/v1/users/8/block"_s] = [this, &blocks](const foundation::TransportRequest&) {
    ++blocks;
    blockedIds = {kPeer};
    return ok(envelope(nullptr));
  };
  show({.chatId = 1});
  const auto shownIds = [this] {
    QList<qint64> ids;
    for (const ChatMessage& m : list()->model().messages()) ids << m.id.value_or(0);
    return ids;
  };
  ASSERT_EQ(shownIds(), (QList<qint64>{11, 10}));
  rightClick(10);
  choose(u"Block user"_s);
  pressDialog("halvoren-dialog-secondary");
  EXPECT_EQ(blocks, 0) << "cancelled: nobody is blocked";

  rightClick(10);
  choose(u"Block user"_s);
  pressDialog("halvoren-dialog-primary");
  EXPECT_EQ(blocks, 1);
  EXPECT_EQ(shownIds(), (QList<qint64>{11})) << "the blocked member's message is no longer shown";
}

TEST_F(ChatScreenActionsTest, EditingFromTheMenuPutsTheMessageInTheComposer) {
  show({.chatId = 1});
  rightClick(11);
  choose(u"Edit"_s);
  const ChatState state = stateOf(ChatKey{1, std::nullopt});
  ASSERT_TRUE(state.editTarget);
  EXPECT_EQ(state.editTarget->id, 11);
}

TEST_F(ChatScreenActionsTest, ATapOnAReactionPartReactsAndAnUnknownPartDoesNothing) {
  show({.chatId = 1});
  emit list()->partTapped(u"msg-srv-10"_s, u"reaction:👍"_s);
  settleScreen();
  EXPECT_EQ(calls.value(kReactToTheirs), 1);
  emit list()->partTapped(u"msg-srv-10"_s, u"bubble"_s);
  emit list()->partTapped(u"msg-srv-404"_s, u"reaction:👍"_s);
  settleScreen();
  EXPECT_EQ(calls.value(kReactToTheirs), 1);
}

}  // namespace
}  // namespace halvoren::testing
