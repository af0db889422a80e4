// The songs through the real client and the local test backend on a virtual X server, driven only by input
// events. The first demo user opens Songs, finds a Russian song by a line of its lyrics, opens it, moves it two
// semitones up and back, makes the lyrics larger, downloads the songbook for use without a connection; with
// the backend gone the same search finds the song and it opens from the device, at the larger text size.
// A song open beside the list stays open while the window narrows below the two-pane width (on its own page)
// and widens again (beside the list once more).

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A line of the seeded Russian "Вечерний гимн" that is not in its title, the song's title and its row.
const QString kLyricLine = QStringLiteral("Тихо день к закату");
const QString kSongTitle = QStringLiteral("Вечерний гимн");
const QString kSongRow = QStringLiteral("songs-list/row-song-row-vecherniy-gimn");

class SongsE2ETest : public OneClientE2ETest {
 protected:
  SongsE2ETest() : OneClientE2ETest(QStringLiteral("songs")) {}

  // Types the line into the list's search and waits for the song's row among the hits.
  ::testing::AssertionResult searchTheLine(ClientRun& client) {
    if (auto r = steps_.typeInto(client, QStringLiteral("songs-search-row"), kLyricLine,
                                 QStringLiteral("list-search-top-bar"));
        !r) {
      return r;
    }
    // The hits replace the whole list: wait for the narrowed list, not for a row the list showed before. The
    // virtual keyboard now and then drops a Cyrillic letter on a busy machine: the line is typed again over
    // the old one until the hits show.
    bool found = false;
    for (int attempt = 0; attempt < 3 && !found; ++attempt) {
      if (attempt > 0 && !(display_.key(QStringLiteral("ctrl+a")) && display_.type(kLyricLine)))
        return ::testing::AssertionFailure() << "no typing";
      found = eventually(
          [&] {
            client.waitForNextListing(1000);
            // Online the hits stand under "Found in lyrics"; from the device they are the list itself.
            const bool narrowed =
                !client.widgets(QStringLiteral("songs-list/row-songs-lyrics-section")).isEmpty() ||
                client.widgets(QStringLiteral("songs-list/row-song-row-*")).size() < 5;
            return narrowed && client.widget(kSongRow);
          },
          10000);
    }
    if (!found) {
      return ::testing::AssertionFailure() << "no row " << kSongRow.toStdString() << "\n"
                                           << E2ESteps::describe(client);
    }
    return ::testing::AssertionSuccess();
  }

  // Waits until the widget's spoken name reads `text`.
  ::testing::AssertionResult reads(ClientRun& client, const QString& widget, const QString& text) {
    const bool ok = eventually(
        [&] {
          client.waitForNextListing(1000);
          return client.spokenName(widget) == text;
        },
        20000);
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << widget.toStdString() << " reads "
           << client.spokenName(widget).value_or(QStringLiteral("<none>")).toStdString() << ", not "
           << text.toStdString() << "\n"
           << E2ESteps::describe(client);
  }
};

TEST_F(SongsE2ETest, FindASongByItsLyricsTransposeItAndReadItWithoutAConnection) {
  ClientRun client(home_.path(), QStringLiteral("songs"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));

  // 1. Songs: the church's catalogue.
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("home-rail"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("home-rail-module-worship"),
                                    QStringLiteral("home-rail"), 0));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-module-worship")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("songs-list"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("1-list"));

  // 2. A line of the lyrics finds the song.
  ASSERT_TRUE(searchTheLine(client));
  steps_.keep(client, QStringLiteral("2-search"));

  // 3. Its page, beside the list or over it, in its own key.
  ASSERT_TRUE(steps_.clickOn(client, kSongRow));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("song-detail-sheet"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("3-song"));

  // 4. Two semitones up and back again, then larger lyrics, in the settings sheet.
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("song-detail-settings")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("song-settings-key-value"))) << E2ESteps::describe(client);
  const std::optional<QString> original = client.spokenName(QStringLiteral("song-settings-key-value"));
  ASSERT_TRUE(original && !original->isEmpty()) << E2ESteps::describe(client);
  ASSERT_TRUE(reads(client, QStringLiteral("song-settings-foot-hint"), QStringLiteral("Original key")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("song-settings-key-raise")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("song-settings-key-raise")));
  ASSERT_TRUE(
      reads(client, QStringLiteral("song-settings-foot-hint"), QStringLiteral("Shifted by +2 semitones")));
  EXPECT_NE(client.spokenName(QStringLiteral("song-settings-key-value")), original);
  steps_.keep(client, QStringLiteral("4-up-two"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("song-settings-key-lower")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("song-settings-key-lower")));
  ASSERT_TRUE(reads(client, QStringLiteral("song-settings-key-value"), *original));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("song-settings-lyric-larger")));
  ASSERT_TRUE(reads(client, QStringLiteral("song-settings-lyric-scale"), QStringLiteral("115%")));
  steps_.keep(client, QStringLiteral("5-larger"));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("halvoren-sheet-close")));

  // 5. The songbook downloaded for use without a connection: the search closed first (its bar stands where the
  // list's buttons are), and the page closed where it covers the list.
  if (client.widget(QStringLiteral("list-search-cancel"))) {
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("list-search-cancel")));
  }
  if (!client.waitForWidget(QStringLiteral("songs-download-button"), 5000)) {
    ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("top-bar-back")));
  }
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("songs-download-button")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("songs-download-sheet-button")));
  ASSERT_TRUE(eventually(
      [&] {
        client.waitForNextListing(1000);
        // The toast may have gone again by the time this looks: any listing of it counts.
        const QStringList lines = client.trace();
        return std::any_of(lines.begin(), lines.end(), [](const QString& line) {
          return line.startsWith(QStringLiteral("widget ")) &&
                 line.contains(QStringLiteral("/songs-download-done "));
        });
      },
      60000))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("6-downloaded"));
  // The toast lies over the list's search row until it goes.
  ASSERT_TRUE(eventually(
      [&] {
        client.waitForNextListing(1000);
        return !client.widget(QStringLiteral("app-toast/songs-download-done"));
      },
      20000))
      << E2ESteps::describe(client);

  // 6. Without the backend the same line finds the song, which opens from the device at the larger size.
  ASSERT_TRUE(backend_.setReachable(false));
  ASSERT_TRUE(searchTheLine(client));
  ASSERT_TRUE(steps_.clickOn(client, kSongRow));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("song-detail-sheet"))) << E2ESteps::describe(client);
  EXPECT_FALSE(client.widget(QStringLiteral("song-detail-load-error")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("song-detail-settings")));
  ASSERT_TRUE(reads(client, QStringLiteral("song-settings-lyric-scale"), QStringLiteral("115%")));
  steps_.keep(client, QStringLiteral("7-offline"));
}

// The song open in the detail pane goes onto its own page when the window narrows below the two-pane width,
// and back beside the list when it widens again: the same song open all the while.
TEST_F(SongsE2ETest, ASongOpenBesideTheListStaysOpenAcrossAResize) {
  ClientRun client(home_.path(), QStringLiteral("songs-resize"), backend_, display_,
                   ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("home-rail"))) << E2ESteps::describe(client);
  // The window starts at 1280 x 800: two panes.
  ASSERT_TRUE(steps_.scrollIntoView(client, QStringLiteral("home-rail-module-worship"),
                                    QStringLiteral("home-rail"), 0));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-module-worship")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("songs-pane-master"))) << E2ESteps::describe(client);
  ASSERT_TRUE(searchTheLine(client));
  ASSERT_TRUE(steps_.clickOn(client, kSongRow));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("song-detail-sheet"))) << E2ESteps::describe(client);
  ASSERT_TRUE(client.widget(QStringLiteral("songs-pane-master"))) << "beside the list\n"
                                                                  << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("r1-beside"));

  // The page open is the song that was opened: its bar reads the song's title.
  ASSERT_EQ(client.spokenName(QStringLiteral("song-detail-bar")), kSongTitle) << E2ESteps::describe(client);
  const auto shows = [&](bool besideTheList) {
    return eventually(
        [&] {
          client.waitForNextListing(1000);
          return client.widget(QStringLiteral("song-detail-sheet")) &&
                 client.spokenName(QStringLiteral("song-detail-bar")) == kSongTitle &&
                 client.widget(QStringLiteral("songs-pane-master")).has_value() == besideTheList &&
                 client.widget(QStringLiteral("home-rail")).has_value() == besideTheList;
        },
        20000);
  };
  ASSERT_TRUE(steps_.resizeWindow(client, QSize(700, 760), QStringLiteral("song-detail-sheet")));
  EXPECT_TRUE(shows(false)) << "the song on its own page\n" << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("r2-narrow"));
  ASSERT_TRUE(steps_.resizeWindow(client, QSize(1280, 800), QStringLiteral("song-detail-sheet")));
  EXPECT_TRUE(shows(true)) << "the song beside the list again\n" << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("r3-wide"));
}

}  // namespace
