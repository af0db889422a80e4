// ctest-label: realtime (loopback sockets and servers, on real time)
// What the assembled client shows, started as app/main starts it against the local backend and signed in as
// the demo member: the pieces are tested beside fakes elsewhere; here each one is read through the client's
// own container, where a provider left on its empty default shows nothing.
#include "app/main/signed_in_start_test_support.h"

#include "app/core/lists/effective_chat_scope.h"
#include "app/features/chat/presentation/tab/chats_screen.h"
#include "app/features/chat/presentation/tab/chats_tab_entry_row.h"
#include "app/features/chat/presentation/tab/chats_tab_sources.h"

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

// A widget of the client's, shown in an English window of its own.
template <typename W>
std::unique_ptr<W> shown(std::unique_ptr<W> widget) {
  widget->setLocale(QLocale(u"en"_s));
  widget->resize(420, 760);
  widget->show();
  return widget;
}

// --- The chats tab's "Other spaces" row ----------------------------------------------------------------------

TEST(SignedInChatsTabTest, OtherSpacesCountsTheWorkspacesWithUnreadChatsAndFollowsThem) {
  SignedInStart client;
  auto screen = shown(std::make_unique<ChatsScreen>(client.container()));
  // The row as it shows: a row made again replaces the old one, which is hidden until it is deleted.
  const auto rowLabel = [&]() -> std::optional<QString> {
    for (const auto* row : screen->findChildren<ChatsTabEntryRow*>(u"chats-other-workspaces"_s)) {
      if (row->isVisibleTo(screen.get())) return row->label();
    }
    return std::nullopt;
  };
  // The member narrows the list to the church they are in, which brings the row for the others.
  runTask(chooseChatScope(&client.container(), ListScope::activeWorkspace));
  ASSERT_TRUE(spinUntil([&] { return rowLabel() == u"Other spaces"_s; }, 20s))
      << "the row read " << rowLabel().value_or(u"(no row)"_s).toStdString()
      << " while no other workspace has an unread chat";

  // In the member's second workspace, a minister writes in a new group of theirs; the member, back at the
  // client, sees one other space with unread chats.
  constexpr qint64 kMinister = 103;
  api::ChatApi chats(client.session().client);
  const auto created =
      runTask(chats.createChat(api::CreateChatRequest{.type = api::ChatType::GROUP,
                                                      .name = u"Riverside hosts"_s,
                                                      .participantIds = QList<qint64>{kMinister},
                                                      .workspaceId = TestBackend::demoGuestWorkspaceId}));
  const qint64 group = created.data.value().data.id;
  ASSERT_TRUE(client.backend().postChatFile(group, kMinister, u"rota.txt"_s, "text/plain", "Sunday: Ann"));
  client.leaveAndComeBack();
  EXPECT_TRUE(spinUntil([&] { return rowLabel() == u"Other spaces · 1"_s; }, 20s))
      << "the row read " << rowLabel().value_or(u"(no row)"_s).toStdString() << " (other spaces with unread: "
      << client.container().read(chatsOtherWorkspacesUnreadProvider).value_or(-1) << ")";
}

}  // namespace
}  // namespace halvoren
