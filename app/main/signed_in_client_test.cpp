// ctest-label: realtime (loopback sockets and servers, on real time)
// What the assembled client shows, started as app/main starts it against the local backend and signed in as
// the demo member: the pieces are tested beside fakes elsewhere; here each one is read through the client's
// own container, where a provider left on its empty default shows nothing.
#include "app/main/question_media_viewer_feed.h"
#include "app/main/signed_in_start_test_support.h"
#include "app/main/storage_media_viewer_feed.h"

#include "app/core/lists/effective_chat_scope.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/features/chat/application/folder_state/chat_folders.h"
#include "app/features/chat/application/media_viewer_providers.h"
#include "app/features/chat/presentation/folder_views/chat_folder_pins_sheet.h"
#include "app/features/chat/presentation/folder_views/chat_folders_bar.h"
#include "app/features/chat/presentation/media_viewer/media_viewer_screens.h"
#include "app/features/chat/presentation/tab/chats_screen.h"
#include "app/features/chat/presentation/tab/chats_tab_entry_row.h"
#include "app/features/chat/presentation/tab/chats_tab_sources.h"
#include "app/features/membership/application/blocked_users.h"
#include "app/features/questions/application/question_providers.h"
#include "app/features/questions/presentation/my_questions/question_media.h"
#include "app/features/storage/application/storage_files_controller.h"

#include "foundation/ports/fake_video_player.h"
#include "halvoren_api/api/chat_api.h"
#include "tests/support/backend/chat_demo_video.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>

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

// --- Videos of stored files and of answers ---------------------------------------------------------------

class SignedInVideoTest : public ::testing::Test {
 protected:
  SignedInVideoTest() { players_.setAutoComplete(true); }

  // Opens the viewer on `messageId`/`mediaIndex` of `feed` as the client's screens do and waits for the page
  // to hand its video to the player; the source the player got.
  std::optional<foundation::VideoPlaybackSource> playedSource(std::shared_ptr<const MediaViewerFeed> feed,
                                                              qint64 messageId, int mediaIndex) {
    std::unique_ptr<QWidget> viewer(
        buildMediaViewerScreen(client_.container(), MediaViewerArgs{feed, messageId, mediaIndex}));
    viewer = shown(std::move(viewer));
    if (!spinUntil([&] { return !players_.players().empty(); }, 20s)) return std::nullopt;
    return players_.players().back()->source();
  }

  // The played file holds the video the backend stores.
  static void expectTheStoredVideo(const foundation::VideoPlaybackSource& source) {
    EXPECT_TRUE(source.isFile) << "the player got " << source.toString().toStdString()
                               << ": the platform's player sends no media token, so only a file plays";
    QFile file(source.uri);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << source.uri.toStdString();
    EXPECT_EQ(file.readAll(), testing::demoVideo().webm);
  }

  foundation::FakeVideoPlayerFactory players_;
  SignedInStart client_{{videoPlayerFactoryProvider.overrideWithValue(players_.asFactory())}};
};

TEST_F(SignedInVideoTest, AStoredVideoReachesThePlayerAsTheDownloadedFile) {
  foundation::ProviderContainer& c = client_.container();
  const StorageFilesQuery key{.workspaceId = TestBackend::demoWorkspaceId, .kindGroup = u"VIDEO"_s};
  foundation::Subscription files = c.listen(
      storageFilesControllerProvider(key), [](const auto&, const auto&) {}, true);
  std::optional<qint64> video;
  ASSERT_TRUE(spinUntil(
      [&] {
        const auto value = c.read(storageFilesControllerProvider(key));
        if (!value.valueOrNull() || value.valueOrNull()->files.isEmpty()) return false;
        video = value.valueOrNull()->files.first().mediaUploadId;
        return true;
      },
      20s))
      << "the stored videos did not load";

  const auto source = playedSource(std::make_shared<const StorageMediaViewerFeed>(key), *video, 0);
  ASSERT_TRUE(source.has_value()) << "the viewer never handed the stored video to a player";
  expectTheStoredVideo(*source);
}

TEST_F(SignedInVideoTest, AnAnswersVideoReachesThePlayerAsTheDownloadedFile) {
  foundation::ProviderContainer& c = client_.container();
  // The seed's first question has an answer with a photo, a video and a document.
  constexpr qint64 kAnsweredQuestion = 1;
  foundation::Subscription question = c.listen(
      myQuestionDetailProvider(kAnsweredQuestion), [](const auto&, const auto&) {}, true);
  std::optional<MediaItem> video;
  ASSERT_TRUE(spinUntil(
      [&] {
        const auto value = c.read(myQuestionDetailProvider(kAnsweredQuestion));
        if (!value.valueOrNull()) return false;
        for (const MediaItem& item :
             QuestionMediaViewerFeed::snapshotOf(*value.valueOrNull(), c.read(questionMediaProxyProvider))
                 .items)
          if (item.isVideo()) video = item;
        return video.has_value();
      },
      20s))
      << "the answer with a video did not load";

  const auto source = playedSource(std::make_shared<const QuestionMediaViewerFeed>(kAnsweredQuestion),
                                   video->messageId, video->mediaIndex);
  ASSERT_TRUE(source.has_value()) << "the viewer never handed the answer's video to a player";
  expectTheStoredVideo(*source);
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

// --- Blocked people in the folders ---------------------------------------------------------------------------

class SignedInBlockedPeerTest : public ::testing::Test {
 protected:
  // The badges of the folder bar, by chip key.
  QMap<QString, int> badges(const ChatFoldersBar& bar) const {
    QMap<QString, int> counts;
    for (const HalvorenSegment& segment : bar.segmentedBar()->segments())
      counts.insert(segment.key.value_or(QString()), segment.badgeCount);
    return counts;
  }

  void setBlocked(bool blocked) {
    auto controller = client_.container().read(blockedUsersControllerProvider.notifier());
    runTask(blocked ? controller->block(TestBackend::demoSecondUserId)
                    : controller->unblock(TestBackend::demoSecondUserId));
  }

  SignedInStart client_;
};

TEST_F(SignedInBlockedPeerTest, ABlockedPeersChatLeavesThePinsSheetAndTheFoldersCountUntilUnblocked) {
  foundation::ProviderContainer& c = client_.container();
  // The personal chat with the second demo member, who wrote one message the member has not read, pinned in a
  // folder of the member's own (which, without rules, holds the other chats too).
  const qint64 chat = TestBackend::demoPersonalChatId;
  ChatFolderDef friends{.id = u"friends"_s, .title = u"Friends"_s, .alwaysChatIds = {chat}};
  runTask(c.read(chatFoldersProvider.notifier())->saveFolder(friends));
  auto bar = shown(std::make_unique<ChatFoldersBar>(c));
  auto pins = shown(std::make_unique<ChatFolderPinsBody>(c, ChatFolderPinList::always, QList<qint64>()));
  const auto listsPeer = [&] {
    return pins->findChild<QWidget*>(u"chat-folder-pins-chat-%1"_s.arg(chat)) != nullptr;
  };
  const auto friendsCount = [&] { return badges(*bar).value(u"chat-folder-chip-friends"_s, -1); };
  ASSERT_TRUE(spinUntil([&] { return listsPeer() && friendsCount() > 0; }, 20s))
      << "before the block: the sheet lists the chat " << listsPeer() << ", the folder counts "
      << friendsCount();
  // Every unread message of the folder's chats; the peer's chat holds one of them.
  const int unblocked = friendsCount();

  setBlocked(true);
  EXPECT_TRUE(spinUntil([&] { return !listsPeer(); }, 10s)) << "the pins sheet still offers the blocked chat";
  EXPECT_TRUE(spinUntil([&] { return friendsCount() == unblocked - 1; }, 10s))
      << "the folder still counts the blocked chat: " << friendsCount();

  setBlocked(false);
  EXPECT_TRUE(spinUntil([&] { return listsPeer(); }, 10s)) << "the unblocked chat did not come back";
  EXPECT_TRUE(spinUntil([&] { return friendsCount() == unblocked; }, 10s))
      << "the folder did not count the unblocked chat again: " << friendsCount();
}

}  // namespace
}  // namespace halvoren
