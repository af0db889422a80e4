// The seeded rehearsal video of the "Worship team" chat in the real client's media viewer: it opens with its
// top bar at once, plays by itself (its picture moves: two screenshots of the picture a moment apart differ,
// which a frozen first frame or the poster never do), and its bar hides a moment into playback and comes back
// above the moving picture at a click, as the viewer's other media show theirs. Screenshots of the screen (not
// only of the window: a picture drawn in a window of its own would cover the bar there) at the open and during
// playback. A video stored in Settings → Data and storage plays the same way: its file list opens the viewer on
// it and its picture moves. A video file sent in a chat as a document plays in the file preview the same way.
#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtGui/QImage>

namespace {

// The "Worship team" chat of the backend's seed.
constexpr int kWorshipChatId = 2;
constexpr qint64 kGraceChurch = 1;
constexpr qint64 kDemoUserId = 101;

// The demo member's stored videos in Grace Church, by upload id.
QList<qint64> storedVideosOf(BackendProcess& backend) {
  QList<qint64> ids;
  const std::optional<QByteArray> records = backend.inspect(QStringLiteral("storage"));
  if (!records) return ids;
  for (const QJsonValue& value : QJsonDocument::fromJson(*records).array()) {
    const QJsonObject f = value.toObject();
    if (f.value(QStringLiteral("ownerId")).toInteger() == kDemoUserId &&
        f.value(QStringLiteral("workspaceId")).toInteger() == kGraceChurch &&
        f.value(QStringLiteral("kindGroup")).toString() == QStringLiteral("VIDEO"))
      ids.append(f.value(QStringLiteral("mediaUploadId")).toInteger());
  }
  return ids;
}

class VideoViewerE2ETest : public OneClientE2ETest {
 protected:
  VideoViewerE2ETest() : OneClientE2ETest(QStringLiteral("video-viewer")) {}

  // Waits until the top bar shows (or, with `shown` false, has gone).
  bool barShows(ClientRun& client, bool shown) {
    return eventually(
        [&] {
          client.waitForNextListing(1000);
          return client.widget(QStringLiteral("media-viewer-top-bar")).has_value() == shown;
        },
        30000);
  }

  // What the screen shows in the middle of the stage, away from the bars, the caption and the duration chip.
  QImage picture(const QRect& stage) {
    const QString file = home_.filePath(QStringLiteral("stage.png"));
    if (!display_.saveScreenshot(file)) return {};
    const int dx = stage.width() / 4;
    const int dy = stage.height() / 4;
    return QImage(file).copy(stage.adjusted(dx, dy, -dx, -dy));
  }

  // Waits until the picture differs from `before`: the video is moving.
  bool pictureMovesFrom(const QImage& before, const QRect& stage) {
    return eventually(
        [&] {
          const QImage now = picture(stage);
          return !now.isNull() && now != before;
        },
        10000);
  }
};

TEST_F(VideoViewerE2ETest, TheVideoOpensWithItsBarWhichComesBackAbovePlaybackAtAClick) {
  ClientRun client(home_.path(), QStringLiteral("first"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/market"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));
  ASSERT_TRUE(steps_.arriveHome(client));
  const std::optional<qint64> video = backendMessageId(backend_, kWorshipChatId, [](const QJsonObject& m) {
    return m[QStringLiteral("type")].toString() == QStringLiteral("VIDEO");
  });
  ASSERT_TRUE(video.has_value()) << "the seed has no video in the chat";

  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-chats")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("chat-list-rows/row-chat-row-%1").arg(kWorshipChatId)));
  const QString row = QStringLiteral("message-list-view/row-msg-srv-%1").arg(*video);
  ASSERT_TRUE(steps_.scrollIntoView(client, row, QStringLiteral("message-list-view"), 0));
  const std::optional<QRect> bubble = client.waitForSettledWidget(row);
  ASSERT_TRUE(bubble.has_value()) << E2ESteps::describe(client);
  // An incoming bubble stands at the row's leading edge.
  ASSERT_TRUE(display_.click(QPoint(bubble->left() + 120, bubble->center().y())));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("media-viewer"))) << E2ESteps::describe(client);
  ASSERT_TRUE(barShows(client, true)) << "no top bar at the open\n" << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("1-open"));

  // Playing, the bar hides after a moment and the picture moves on; a click on the picture brings the bar
  // back over the video.
  ASSERT_TRUE(barShows(client, false)) << "the bar never hid during playback\n" << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("2-playing"));
  const std::optional<QRect> stage = client.widget(QStringLiteral("media-viewer-stage"));
  ASSERT_TRUE(stage.has_value()) << E2ESteps::describe(client);
  const QImage first = picture(*stage);
  ASSERT_FALSE(first.isNull()) << "no screenshot of the screen";
  EXPECT_TRUE(pictureMovesFrom(first, *stage))
      << "the video's picture stands still (a frozen frame or its poster)\n"
      << E2ESteps::describe(client);
  ASSERT_TRUE(display_.click(stage->center()));
  ASSERT_TRUE(barShows(client, true)) << "the bar did not come back\n" << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("3-playing-with-bar"));
}

TEST_F(VideoViewerE2ETest, AStoredVideoOpensFromTheFileListAndPlays) {
  const QList<qint64> videos = storedVideosOf(backend_);
  ASSERT_FALSE(videos.isEmpty()) << "the seed stores no video of the demo member";
  ClientRun client(home_.path(), QStringLiteral("storage"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/market"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));
  ASSERT_TRUE(steps_.arriveHome(client));

  // Settings → Data and storage → Grace Church's videos.
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-module-settings")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("settings-screen"))) << E2ESteps::describe(client);
  ASSERT_TRUE(
      steps_.scrollIntoView(client, QStringLiteral("settings-row-storage"), QStringLiteral("settings-pane")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-row-storage")));
  const QString videosRow = QStringLiteral("storage-type-%1-VIDEO").arg(kGraceChurch);
  ASSERT_TRUE(client.waitForWidget(videosRow)) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.scrollIntoView(client, videosRow, QStringLiteral("storage-screen")));
  ASSERT_TRUE(steps_.clickOn(client, videosRow));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("storage-files-screen"))) << E2ESteps::describe(client);

  // The first of the videos the list shows.
  QString row;
  ASSERT_TRUE(eventually(
      [&] {
        client.waitForNextListing(1000);
        for (qint64 id : videos) {
          const QString name = QStringLiteral("storage-files-list/row-storage-file-%1").arg(id);
          if (client.widget(name)) {
            row = name;
            return true;
          }
        }
        return false;
      },
      30000))
      << "the file list shows none of the stored videos\n"
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("storage-1-files"));
  ASSERT_TRUE(steps_.clickOn(client, row));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("media-viewer"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("storage-2-open"));

  // Downloaded with the media token and played from the file: the picture moves.
  const std::optional<QRect> stage = client.waitForSettledWidget(QStringLiteral("media-viewer-stage"));
  ASSERT_TRUE(stage.has_value()) << E2ESteps::describe(client);
  const QImage first = picture(*stage);
  ASSERT_FALSE(first.isNull()) << "no screenshot of the screen";
  EXPECT_TRUE(pictureMovesFrom(first, *stage))
      << "the stored video's picture stands still (only its poster, or nothing)\n"
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("storage-3-playing"));
}

// Maria sends the rehearsal video as a file: its bubble opens the file preview, which plays it in place of
// its card (the picture moves).
TEST_F(VideoViewerE2ETest, AVideoFileSentInAChatPlaysInTheFilePreview) {
  constexpr qint64 kPersonalChat = 1;
  constexpr qint64 kMaria = 102;
  const std::optional<qint64> file = backend_.sendChatDocument(
      kPersonalChat, kMaria, QStringLiteral("video/webm"), QStringLiteral("Rehearsal.webm"));
  ASSERT_TRUE(file.has_value()) << backend_.output().constData();
  ClientRun client(home_.path(), QStringLiteral("file"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/market"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));
  ASSERT_TRUE(steps_.arriveHome(client));

  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-chats")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("chat-list-rows/row-chat-row-%1").arg(kPersonalChat)));
  const QString row = QStringLiteral("message-list-view/row-msg-srv-%1").arg(*file);
  ASSERT_TRUE(steps_.scrollIntoView(client, row, QStringLiteral("message-list-view"), 0));
  const std::optional<QRect> bubble = client.waitForSettledWidget(row);
  ASSERT_TRUE(bubble.has_value()) << E2ESteps::describe(client);
  // An incoming bubble stands at the row's leading edge; its file body fills it.
  ASSERT_TRUE(display_.click(QPoint(bubble->left() + 60, bubble->center().y())));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("file-preview"))) << E2ESteps::describe(client);
  const std::optional<QRect> body = client.waitForSettledWidget(QStringLiteral("video-preview"));
  ASSERT_TRUE(body.has_value()) << "the preview shows no video\n" << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("file-1-open"));

  const QImage first = picture(*body);
  ASSERT_FALSE(first.isNull()) << "no screenshot of the screen";
  EXPECT_TRUE(pictureMovesFrom(first, *body)) << "the video file's picture stands still\n"
                                              << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("file-2-playing"));
  EXPECT_FALSE(client.widget(QStringLiteral("file-preview-card")).has_value())
      << "the preview fell back to the card\n"
      << E2ESteps::describe(client);
}

}  // namespace
