// ctest-label: realtime (loopback sockets and servers, on real time)
// The Chats badge of the assembled client as the member reads chats, against the local backend: the read
// marker of the open chat, the unread remainder and the chat list's first-page counts wired as start-up
// wires them. The badge ends at the server's own unread count once the server has the read.
#include "app/main/signed_in_start_test_support.h"

#include "app/core/navigation/app_router.h"
#include "app/features/chat/presentation/screen/chat_screen.h"
#include "app/features/home/application/home_shell_sources.h"

#include "halvoren_api/api/chat_api.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::testing::runTask;
using foundation::testing::spinUntil;
using testing::SignedInStart;
using testing::TestBackend;

class SignedInChatsBadgeTest : public ::testing::Test {
 protected:
  static constexpr qint64 kMinister = 103;

  SignedInChatsBadgeTest() {
    badgeWatch_ = c().listen(
        homeChatsBadgeProvider, [](const auto&, const HomeBadgeCount&) {}, true);
  }

  foundation::ProviderContainer& c() { return client_.container(); }
  qint64 badge() { return c().read(homeChatsBadgeProvider).count; }
  // The member's unread messages as the server counts them.
  qint64 serverTotal() {
    api::ChatApi chats(client_.session().client);
    return runTask(chats.getChatsUnreadTotal()).data.value().data.total;
  }
  // Waits until the badge shows the server's count; false when it never does.
  bool badgeAtServerTotal(std::chrono::seconds within) {
    const qint64 total = serverTotal();
    return spinUntil([&] { return badge() == total; }, within);
  }

  // A group the member makes with the minister, who then writes `unread` messages in it.
  qint64 groupWithUnread(const QString& name, int unread) {
    api::ChatApi chats(client_.session().client);
    const auto created = runTask(chats.createChat(api::CreateChatRequest{
        .type = api::ChatType::GROUP, .name = name, .participantIds = QList<qint64>{kMinister}}));
    const qint64 group = created.data.value().data.id;
    for (int i = 1; i <= unread; ++i)
      EXPECT_TRUE(client_.backend().postChatMessage(group, kMinister, u"Rota, part %1"_s.arg(i)));
    return group;
  }

  // The member opens the chat, as its page shows it, and reads what it shows.
  std::unique_ptr<ChatScreen> read(qint64 chatId) {
    c().read(appRouterProvider)->go(u"/chat/%1"_s.arg(chatId));
    ChatArgs args;
    args.chatId = chatId;
    auto screen = std::make_unique<ChatScreen>(c(), std::move(args));
    screen->setLocale(QLocale(u"en"_s));
    screen->resize(800, 760);
    screen->show();
    return screen;
  }

  // The read marks of the chat that reached the backend.
  int marks(qint64 chatId) {
    int n = 0;
    for (const auto& r : client_.backend().requests())
      n += r.method == u"POST"_s && r.path == u"/api/v1/chats/%1/read"_s.arg(chatId);
    return n;
  }
  // Requests for the unread total that reached the backend after the `after`-th request.
  int totalsAskedAfter(qsizetype after) {
    const auto requests = client_.backend().requests();
    int n = 0;
    for (qsizetype i = after; i < requests.size(); ++i)
      n += requests[i].method == u"GET"_s && requests[i].path == u"/api/v1/chats/unread-total"_s;
    return n;
  }

  // Before the client starts, Maria writes three more messages to the member's personal chat: its first page
  // counts them.
  SignedInStart client_{{}, TestBackend::demoPhone(), [](TestBackend& backend) {
                          for (int i = 1; i <= 3; ++i)
                            backend.postChatMessage(TestBackend::demoPersonalChatId,
                                                    TestBackend::demoSecondUserId,
                                                    u"Are you coming? (%1)"_s.arg(i));
                        }};
  foundation::Subscription badgeWatch_;
};

// The member reads the personal chat, on the list's first page, while five unread messages wait in an archived
// group the list does not show: once the server has the read, its total no longer holds the chat's messages,
// and the badge counts the archived group's five again.
TEST_F(SignedInChatsBadgeTest, AChatReadOnTheFirstPageNoLongerHidesUnreadMessagesTheListDoesNotShow) {
  const qint64 archived = groupWithUnread(u"Old rota"_s, 5);
  api::ChatApi chats(client_.session().client);
  runTask(chats.updateChatMembership(archived, api::UpdateChatMembershipRequest{.archived = true}));
  ASSERT_TRUE(badgeAtServerTotal(20s))
      << "before the read the badge shows " << badge() << ", the server " << serverTotal();

  const qint64 chat = TestBackend::demoPersonalChatId;
  auto screen = read(chat);
  ASSERT_TRUE(spinUntil([&] { return marks(chat) > 0; }, 20s)) << "the chat was never marked read";
  const qsizetype marked = client_.backend().requests().size();
  // A total asked for after the server had the mark, and what came of it.
  ASSERT_TRUE(spinUntil([&] { return totalsAskedAfter(marked) > 0; }, 20s))
      << "the badge never asked the server again after the read";
  ASSERT_TRUE(spinUntil([&] { return client_.idle(); }, 10s)) << "the client's requests never ended";
  const qint64 total = serverTotal();
  EXPECT_EQ(badge(), total)
      << "the badge after the read shows " << badge() << ", the server counts " << total
      << ": the read chat's count of the first page still hides unread messages of chats "
         "the list does not show";
}

}  // namespace
}  // namespace halvoren
