#include "app/features/chat/presentation/forward/forward_target_sheet.h"

#include "app/core/ui/feedback/app_toast.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/presentation/list_rows/chat_list_rows.h"
#include "app/features/chat/presentation/list_rows/chat_list_rows_view.h"
#include "app/features/chat/presentation/tab/chats_tab_test_support.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::chatsTabRow;

// The sheet's content is tested here, beside the chats tab, because it shares the tab's fixture.
class ForwardTargetSheetTest : public testing::ChatsTabTestBase {
 protected:
  ForwardTargetSheet* makeSheet(ForwardTargetSheetArgs args) {
    auto* sheet = new ForwardTargetSheet(c(), std::move(args), &window);
    sheet->resize(600, 700);
    sheet->setOnPicked([this](const ChatListItem& row) { picked.append(row); });
    window.show();
    settle();
    return sheet;
  }
  static Contact contact(qint64 userId, QString name) {
    Contact c;
    c.id = userId;
    c.userId = userId;
    c.displayName = std::move(name);
    return c;
  }
  static QCoro::Task<ChatConversation> created(qint64 id) {
    ChatConversation chat;
    chat.id = id;
    co_return chat;
  }
  static QCoro::Task<ChatConversation> refused(ChatErrorReason reason) {
    throw ChatException(reason, std::nullopt);
    co_return ChatConversation{};
  }
  QString shownToast() {
    settle();
    for (auto* toast : window.findChildren<AppToast*>()) {
      if (toast->isVisibleTo(&window)) return toast->message();
    }
    return {};
  }

  QList<ChatListItem> picked;
  QList<qint64> openedWith;
};

TEST_F(ForwardTargetSheetTest, LeavesOutTheSourceChatAndItsPeer) {
  contacts = {contact(100, u"Anna"_s), contact(300, u"Anton"_s)};
  setRows({chatsTabRow(1, u"Anna"_s, 100), chatsTabRow(2, u"Boris"_s, 200)});
  auto* sheet = makeSheet({.excludeChatId = 1});

  QList<qint64> shown;
  for (const ChatListItem& row : sheet->chatRows()->rows()->items()) shown << row.id;
  EXPECT_EQ(shown, QList<qint64>{2});
  EXPECT_EQ(find(u"forward-contact-100"_s), nullptr) << "the source chat's peer";
  EXPECT_NE(find(u"forward-contact-300"_s), nullptr);
  EXPECT_NE(find(u"forward-contacts-header"_s), nullptr);
}

TEST_F(ForwardTargetSheetTest, AContactBecomesAChatRowOnceItsChatIsCreated) {
  contacts = {contact(300, u"Anton"_s)};
  setRows({chatsTabRow(2, u"Boris"_s, 200)});
  openingOps.openPersonalChat = [this](qint64 userId) {
    openedWith << userId;
    return created(77);
  };
  auto* sheet = makeSheet({});
  auto opening = sheet->openContact(contact(300, u"Anton"_s));
  settle();
  EXPECT_EQ(openedWith, QList<qint64>{300});
  ASSERT_EQ(picked.size(), 1);
  EXPECT_EQ(picked[0].id, 77);
  EXPECT_EQ(picked[0].title(), u"Anton"_s);
  EXPECT_EQ(picked[0].peerUserId(), std::optional<qint64>(300));
  EXPECT_EQ(picked[0].unreadCount, 0);
}

TEST_F(ForwardTargetSheetTest, ARefusedChatKeepsTheSheetUsableWithTheReasonsText) {
  struct Case {
    ChatErrorReason reason;
    QString toast;
  };
  const std::vector<Case> cases = {
      {ChatErrorReason::notVisible, u"You can't message this person right now."_s},
      {ChatErrorReason::unauthorized, u"Your session has expired. Please sign in again."_s},
      {ChatErrorReason::unknown, u"Couldn't open the conversation. Please try again later."_s},
  };
  contacts = {contact(300, u"Anton"_s)};
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.toast.toStdString());
    const ChatErrorReason reason = tc.reason;
    openingOps.openPersonalChat = [reason](qint64) { return refused(reason); };
    container.reset();
    setRows({chatsTabRow(2)});
    auto* sheet = makeSheet({});
    auto opening = sheet->openContact(contact(300, u"Anton"_s));
    settle();
    EXPECT_TRUE(picked.isEmpty());
    EXPECT_FALSE(sheet->opening()) << "a second try is possible";
    EXPECT_EQ(shownToast(), tc.toast);
    delete sheet;
    settle();
  }
}

}  // namespace
}  // namespace halvoren
