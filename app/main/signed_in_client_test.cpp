// ctest-label: realtime (loopback sockets and servers, on real time)
// What the assembled client shows, started as app/main starts it against the local backend and signed in as
// the demo member: the pieces are tested beside fakes elsewhere; here each one is read through the client's
// own container, where a provider left on its empty default shows nothing.
#include "app/main/question_media_viewer_feed.h"
#include "app/main/signed_in_chat_screen_testing.h"
#include "app/main/signed_in_start_test_support.h"
#include "app/main/storage_media_viewer_feed.h"

#include "app/core/audio/audio_providers.h"
#include "app/core/lists/effective_chat_scope.h"
#include "app/core/navigation/app_router.h"
#include "app/core/offline/connectivity_providers.h"
#include "app/core/people/contact.h"
#include "app/core/theme/halvoren_colors.h"
#include "app/core/ui/inputs/halvoren_segmented_bar.h"
#include "app/core/ui/list/virtual_list_view.h"
#include "app/features/chat/application/folder_state/chat_folders.h"
#include "app/features/chat/application/media_viewer_providers.h"
#include "app/features/chat/presentation/folder_views/chat_folder_pins_sheet.h"
#include "app/features/chat/presentation/folder_views/chat_folders_bar.h"
#include "app/features/chat/presentation/media_viewer/media_viewer_screens.h"
#include "app/features/chat/presentation/message_list.h"
#include "app/features/chat/presentation/screen/chat_screen.h"
#include "app/features/chat/presentation/tab/chats_screen.h"
#include "app/features/chat/presentation/tab/chats_tab_entry_row.h"
#include "app/features/chat/presentation/tab/chats_tab_sources.h"
#include "app/features/contacts/domain/person_ref.h"
#include "app/features/membership/application/blocked_users.h"
#include "app/features/questions/application/question_providers.h"
#include "app/features/questions/presentation/my_questions/question_media.h"
#include "app/features/storage/application/storage_files_controller.h"

#include "foundation/ports/fake_audio_player.h"
#include "foundation/ports/fake_video_player.h"
#include "foundation/testing/painted_texts.h"
#include "halvoren_api/api/chat_api.h"
#include "halvoren_api/api/message_api.h"
#include "tests/support/backend/chat_demo_video.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtGui/QAccessible>
#include <QtGui/QPainter>
#include <QtTest/QTest>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::testing::PaintedTexts;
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

// --- A chat as its screen shows it ----------------------------------------------------------------------------

// John names Maria in the Worship team chat and the member answers him: the chat paints her name, semibold in
// the accent colour, where "@maria" was typed, and the quote of the answer names her too; a click on her name
// opens her profile.
TEST_F(SignedInChatScreenTest, AMentionOfAParticipantShowsHerNameAndOpensHer) {
  constexpr qint64 kJohn = 103;
  const qint64 chat = TestBackend::demoGroupChatId;
  const std::optional<qint64> mentioning =
      client_.backend().postChatMessage(chat, kJohn, u"Ask @maria about the rota"_s);
  ASSERT_TRUE(mentioning.has_value());
  api::MessageApi messages(client_.session().client);
  const qint64 answer =
      runTask(messages.sendMessage(
                  chat, u"answer-1"_s,
                  api::SendMessageRequest{.content = u"She has the keys"_s, .replyToMessageId = *mentioning}))
          .data.value()
          .data.id;
  const QString maria = u"Мария Иванова"_s;

  auto screen = openChat(chat);
  std::unique_ptr<PaintedTexts> mention;
  const auto paintsHerName = [&] {
    mention = paintedRow(*screen, *mentioning);
    return mention && shownText(*mention).contains(u"@"_s + maria);
  };
  ASSERT_TRUE(spinUntil(paintsHerName, 20s))
      << "the message was painted as: " << (mention ? describe(*mention) : std::string("(no row)"));
  EXPECT_FALSE(shownText(*mention).contains(u"@maria"_s)) << describe(*mention);
  // Both words of her name in the mention style, the words around it not.
  const QColor accent = colors(screen->messageList()->view()).accent;
  for (const QString& word : {u"Мария"_s, u"Иванова"_s}) {
    const std::optional<PaintedTexts::Run> run = runWith(*mention, word);
    ASSERT_TRUE(run.has_value()) << word.toStdString();
    EXPECT_EQ(run->font.weight(), QFont::DemiBold) << word.toStdString() << " is not semibold";
    EXPECT_EQ(run->color, accent) << word.toStdString() << " is not in the accent colour";
  }
  const std::optional<PaintedTexts::Run> plain = runWith(*mention, u"rota"_s);
  ASSERT_TRUE(plain.has_value());
  EXPECT_NE(plain->font.weight(), QFont::DemiBold) << "the text around the mention is painted as the mention";
  EXPECT_NE(plain->color, accent) << "the text around the mention is painted as the mention";

  std::unique_ptr<PaintedTexts> quote;
  ASSERT_TRUE(spinUntil(
      [&] {
        quote = paintedRow(*screen, answer);
        return quote && shownText(*quote).contains(u"She has the keys"_s);
      },
      20s));
  EXPECT_TRUE(shownText(*quote).contains(u"@"_s + maria)) << "the answer reads: " << describe(*quote);

  // A click on her name, as the member clicks it.
  auto router = client_.container().read(appRouterProvider);
  const QString before = router->location();
  ASSERT_TRUE((mention = paintedRow(*screen, *mentioning)));
  const std::optional<PaintedTexts::Run> at = runWith(*mention, u"Мария"_s);
  ASSERT_TRUE(at.has_value());
  QTest::mouseClick(screen->messageList()->view()->viewport(), Qt::LeftButton, {},
                    (at->position + QPointF(6, -4)).toPoint());
  ASSERT_TRUE(spinUntil([&] { return router->location() != before; }, 10s))
      << "nothing opened from the mention; the router stayed on " << before.toStdString();
  const std::any extra = router->pages().last().state.extra;
  std::optional<qint64> opened;
  if (const auto* person = std::any_cast<std::shared_ptr<const PersonRef>>(&extra); person && *person)
    opened = (*person)->userId;
  if (const auto* contact = std::any_cast<std::shared_ptr<const Contact>>(&extra); contact && *contact)
    opened = (*contact)->userId;
  EXPECT_EQ(opened, TestBackend::demoSecondUserId) << "opened " << router->location().toStdString();
}

// --- Audio and video files in the file preview -----------------------------------------------------------------

// The platform's players: fakes that tell what they were given.
struct FakeMediaPlayers {
  std::vector<foundation::Override> overrides() {
    videos_.setAutoComplete(false);
    return {audioPlayerPortProvider.overrideWithValue(std::shared_ptr<foundation::AudioPlayer>(audio_)),
            videoPlayerFactoryProvider.overrideWithValue(videos_.asFactory())};
  }
  std::shared_ptr<foundation::FakeAudioPlayer> audio_ = std::make_shared<foundation::FakeAudioPlayer>();
  foundation::FakeVideoPlayerFactory videos_;
};

// Maria sends a file; the member opens the chat and clicks its bubble, which opens the file preview as the
// router builds it.
class SignedInFilePreviewTest : protected FakeMediaPlayers, public SignedInChatScreenTest {
 protected:
  SignedInFilePreviewTest() : SignedInChatScreenTest(overrides()) {}

  // Opens a video file from its bubble, the player opening it or refusing it, and checks what the preview shows.
  void playsOrShowsItsCard(bool opens);

  // The preview of the file `name`, opened from its bubble; null when something on the way did not come.
  std::unique_ptr<QWidget> openFromItsBubble(const QString& name, const QByteArray& type,
                                             const QByteArray& bytes) {
    const qint64 chat = TestBackend::demoPersonalChatId;
    const std::optional<qint64> file =
        client_.backend().postChatDocument(chat, TestBackend::demoSecondUserId, name, type, bytes);
    if (!file) return nullptr;
    screen_ = openChat(chat);
    std::optional<QRectF> box;
    if (!spinUntil([&] { return (box = shownRow(*screen_, *file)).has_value(); }, 20s)) {
      ADD_FAILURE() << "the chat shows no bubble of " << name.toStdString();
      return nullptr;
    }
    // An incoming bubble stands at the row's leading edge; its file body fills it.
    QTest::mouseClick(screen_->messageList()->view()->viewport(), Qt::LeftButton, {},
                      QPoint(int(box->left()) + 60, int(box->center().y())));
    auto router = client_.container().read(appRouterProvider);
    const QString location = u"/chat/%1/file"_s.arg(chat);
    if (!spinUntil([&] { return router->location() == location; }, 10s)) {
      ADD_FAILURE() << "the bubble opened " << router->location().toStdString() << ", not the file preview";
      return nullptr;
    }
    const foundation::RouterPage& page = router->pages().last();
    std::unique_ptr<QWidget> preview(page.route->builder(page.state));
    if (!preview) return nullptr;
    preview->setLocale(QLocale(u"en"_s));
    preview->resize(800, 760);
    preview->show();
    return preview;
  }

  static QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  static bool shows(const QWidget& preview, const QString& name) {
    const QWidget* w = preview.findChild<QWidget*>(name);
    return w && w->isVisibleTo(&preview);
  }

  std::unique_ptr<ChatScreen> screen_;
};

TEST_F(SignedInFilePreviewTest, AnAudioFilePlaysThroughTheVoicePlayerAndStopsWhenThePreviewGoes) {
  const QByteArray hymn = "ID3 the hymn as Maria sent it";
  std::unique_ptr<QWidget> preview = openFromItsBubble(u"Hymn.mp3"_s, "audio/mpeg", hymn);
  ASSERT_TRUE(preview);
  ASSERT_TRUE(spinUntil([&] { return shows(*preview, u"audio-preview"_s); }, 20s))
      << "no player in the preview; it shows "
      << (shows(*preview, u"file-preview-card"_s) ? "the card" : "neither");
  QWidget* disc = preview->findChild<QWidget*>(u"audioPlayControl"_s);
  ASSERT_NE(disc, nullptr);
  const auto said = [disc] {
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(disc);
    return read ? read->text(QAccessible::Name) : QString();
  };
  EXPECT_EQ(said(), u"Play"_s) << "the play disc before it plays";
  QTest::mouseClick(disc, Qt::LeftButton);
  ASSERT_TRUE(spinUntil([&] { return audio_->playing; }, 20s)) << "the voice player never played the file";
  EXPECT_TRUE(spinUntil([&] { return said() == u"Pause"_s; }, 10s))
      << "the disc while playing: " << said().toStdString();
  preview->setLocale(QLocale(u"ru"_s));
  EXPECT_EQ(said(), u"Пауза"_s);
  ASSERT_FALSE(audio_->loads.isEmpty());
  EXPECT_EQ(contentOf(audio_->loads.last()), hymn)
      << "the player was given " << audio_->loads.last().toStdString();
  const int pauses = audio_->pauses;
  preview.reset();
  EXPECT_FALSE(audio_->playing) << "the file plays on behind the chat";
  EXPECT_GT(audio_->pauses, pauses);
}

// A video the player opens plays in place of the card; one the player refuses leaves the card, now without a
// preview to show.
void SignedInFilePreviewTest::playsOrShowsItsCard(bool opens) {
  const QByteArray video = testing::demoVideo().webm;
  const size_t made = videos_.players().size();
  std::unique_ptr<QWidget> preview = openFromItsBubble(u"Rehearsal.mp4"_s, "video/mp4", video);
  ASSERT_TRUE(preview);
  ASSERT_TRUE(spinUntil([&] { return videos_.players().size() > made; }, 20s))
      << "the preview asked for no player; it shows "
      << (shows(*preview, u"file-preview-card"_s) ? "the card" : "no card");
  const std::shared_ptr<foundation::FakeVideoPlayer> player = videos_.players().back();
  EXPECT_TRUE(player->source().isFile);
  EXPECT_EQ(contentOf(player->source().uri), video)
      << "the player was given " << player->source().toString().toStdString();
  if (opens) {
    player->completeInitialize();
    EXPECT_TRUE(spinUntil([&] { return player->isPlaying(); }, 10s)) << "the video did not start by itself";
    EXPECT_TRUE(shows(*preview, u"video-preview"_s));
    EXPECT_FALSE(shows(*preview, u"file-preview-card"_s));
    preview.reset();
    EXPECT_TRUE(player->isDisposed()) << "the player outlives the preview";
  } else {
    player->failInitialize(u"no decoder for this file"_s);
    EXPECT_TRUE(spinUntil([&] { return shows(*preview, u"file-preview-card"_s); }, 10s))
        << "the preview did not fall back to the card";
    EXPECT_TRUE(shows(*preview, u"file-preview-no-preview"_s));
    EXPECT_FALSE(shows(*preview, u"file-preview-show"_s));
  }
}

TEST_F(SignedInFilePreviewTest, AVideoFilePlaysInPlaceOfItsCard) { playsOrShowsItsCard(true); }

TEST_F(SignedInFilePreviewTest, AVideoThePlayerRefusesShowsItsCard) { playsOrShowsItsCard(false); }

// --- A chat open before its realtime channels -------------------------------------------------------------

// A realtime server that lets the client connect but takes none of the member's chat and user channels while
// `held_`.
struct HeldChannels {
  std::function<void(TestBackend&)> holdChannels() {
    return [held = held_](TestBackend& backend) {
      backend.realtime().setSubscribeCheck(
          [held](const QString& channel, const QString&) -> std::optional<testing::RealtimeRefusal> {
            const bool members = channel.startsWith(u"chat:"_s) || channel.startsWith(u"user:"_s);
            if (*held && members)
              return testing::RealtimeRefusal{.code = 100, .message = u"busy"_s, .temporary = true};
            return std::nullopt;
          });
    };
  }
  std::shared_ptr<bool> held_ = std::make_shared<bool>(true);
};

// The client is connected while its channels are still being taken: its chats open over REST, and nothing
// posted meanwhile is published to it.
class SignedInBeforeChannelsTest : protected HeldChannels, public SignedInChatScreenTest {
 protected:
  SignedInBeforeChannelsTest() : SignedInChatScreenTest({}, holdChannels()) {}
};

// Maria sends a video, the member opens the chat, and Maria sends a second one before the chat's channel has
// been taken; once it has, the chat lists the second video, and so does a screen of the chat opened again
// over the one still showing it.
TEST_F(SignedInBeforeChannelsTest, AFileSentBeforeTheChannelsTookShowsOnceTheyHave) {
  const qint64 chat = TestBackend::demoPersonalChatId;
  const QByteArray video = testing::demoVideo().webm;
  const std::optional<qint64> first = client_.backend().postChatDocument(
      chat, TestBackend::demoSecondUserId, u"Rehearsal.mp4"_s, "video/mp4", video);
  ASSERT_TRUE(first.has_value());
  // Connected: the client is online, and the move to online, which fetches what open chats missed, is
  // behind it.
  foundation::ProviderContainer& c = client_.container();
  ASSERT_TRUE(
      spinUntil([&] { return c.read(connectivityControllerProvider) == ConnectivityStatus::online; }, 20s))
      << "the client never connected";
  std::unique_ptr<ChatScreen> showing = openChat(chat);
  ASSERT_TRUE(spinUntil([&] { return shownRow(*showing, *first).has_value(); }, 20s))
      << "the chat shows no bubble of the first video";
  const std::optional<qint64> second = client_.backend().postChatDocument(
      chat, TestBackend::demoSecondUserId, u"Rehearsal, take 2.mp4"_s, "video/mp4", video);
  ASSERT_TRUE(second.has_value());
  ASSERT_FALSE(client_.backend().realtime().subscribedChannels().contains(u"chat:%1"_s.arg(chat)))
      << "the chat's channel was taken while held";

  *held_ = false;
  ASSERT_TRUE(spinUntil(
      [&] {
        const QStringList channels = client_.backend().realtime().subscribedChannels();
        return channels.contains(u"chat:%1"_s.arg(chat)) &&
               channels.contains(u"user:%1"_s.arg(TestBackend::demoUserId));
      },
      30s))
      << "the client never subscribed its channels: "
      << client_.backend().realtime().subscribedChannels().join(u", "_s).toStdString();
  std::unique_ptr<ChatScreen> again = openChat(chat);
  EXPECT_TRUE(spinUntil([&] { return shownRow(*again, *second).has_value(); }, 10s))
      << "the chat opened again does not list the second video";
  EXPECT_TRUE(shownRow(*showing, *second).has_value()) << "the chat left open does not list the second video";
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
