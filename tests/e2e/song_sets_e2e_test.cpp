// The song sets through two real clients and the local test backend, driven only by input events. The first
// demo user opens Songs → Sets, creates a set, adds three songs and a break, drags the first song below the
// second (put back with an error while the backend refuses the order, kept once it accepts it) and raises
// the key of the song now second; the backend holds that order and key. The same user, signed in on a second
// device, opens the set and sees the same order and key. Back on the first device, the set's viewer is paged
// through to its end (the three songs, then the break), and the recording of the song with one is played,
// paused from the player bar and stopped by turning the page.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <functional>
#include <optional>

namespace {

const QString kSetTitle = QStringLiteral("Vespers");
const QString kBreakCaption = QStringLiteral("Prayer");

// One entry of a set as the backend holds it.
struct BackendSetEntry {
  qint64 id = 0;
  QString type;
  QString slug;
  QString key;
};

// A set of the backend's records found by its title.
struct BackendSetRecord {
  qint64 id = 0;
  QList<BackendSetEntry> entries;
};

std::optional<BackendSetRecord> backendSet(BackendProcess& backend, const QString& title) {
  const std::optional<QByteArray> reply = backend.inspect(QStringLiteral("song-sets"));
  if (!reply) return std::nullopt;
  for (const QJsonValue& value : QJsonDocument::fromJson(*reply).array()) {
    const QJsonObject set = value.toObject();
    if (set.value(u"title").toString() != title) continue;
    BackendSetRecord record{.id = set.value(u"id").toInteger(), .entries = {}};
    for (const QJsonValue& item : set.value(u"items").toArray()) {
      const QJsonObject i = item.toObject();
      record.entries.append({.id = i.value(u"id").toInteger(),
                             .type = i.value(u"type").toString(),
                             .slug = i.value(u"songSlug").toString(),
                             .key = i.value(u"songKey").toString()});
    }
    return record;
  }
  return std::nullopt;
}

// "slug:key" for songs and "BREAK" for breaks, in the backend's order: what a failure shows.
std::string entriesText(const std::optional<BackendSetRecord>& set) {
  if (!set) return "no set";
  QStringList parts;
  for (const BackendSetEntry& e : set->entries) parts << (e.type == u"SONG" ? e.slug + u':' + e.key : e.type);
  return parts.join(u", ").toStdString();
}

QString itemRow(qint64 id) { return QStringLiteral("song-set-item-%1").arg(id); }
QString breakRow(qint64 id) { return QStringLiteral("song-set-break-%1").arg(id); }
QString keyPill(qint64 id) { return QStringLiteral("song-set-key-pill-%1").arg(id); }
QString songPage(qint64 id) { return QStringLiteral("song-set-page-%1").arg(id); }
QString breakPage(qint64 id) { return QStringLiteral("song-set-break-page-%1").arg(id); }
QString pageDot(int index) { return QStringLiteral("song-set-dot-%1-on").arg(index); }

// "Morning Light", the first song of the demo catalogue, has a recording with a file (the backend makes a
// tone of it) and one without.
const QString kRehearsalRow = QStringLiteral("songAudioRow-5000");
const QString kPlayRehearsal = QStringLiteral("Play “Rehearsal”");
const QString kPauseRehearsal = QStringLiteral("Pause “Rehearsal”");

class SongSetsE2ETest : public TwoClientE2ETest {
 protected:
  SongSetsE2ETest() : TwoClientE2ETest(QStringLiteral("song-sets")) {}

  // From the home screen to the Sets section of Songs.
  // With `wholeCatalogue`, the catalogue's filter is set to all songs in all languages on the way.
  ::testing::AssertionResult openSets(ClientRun& client, const E2ESteps& steps, bool wholeCatalogue = false) {
    if (!client.waitForWidget(QStringLiteral("home-rail")))
      return ::testing::AssertionFailure() << "no home rail " << E2ESteps::describe(client);
    if (auto r = steps.scrollIntoView(client, QStringLiteral("home-rail-module-worship"),
                                      QStringLiteral("home-rail"), 0);
        !r)
      return r;
    if (auto r = steps.clickOn(client, QStringLiteral("home-rail-module-worship")); !r) return r;
    if (wholeCatalogue) {
      if (auto r = steps.clickOn(client, QStringLiteral("songs-filter-button")); !r) return r;
      if (auto r = steps.clickOn(client, QStringLiteral("songs-filter-scope-all")); !r) return r;
      if (client.waitForWidget(QStringLiteral("songs-filter-language-all"), 3000)) {
        if (auto r = steps.clickOn(client, QStringLiteral("songs-filter-language-all")); !r) return r;
      }
      steps.keep(client, QStringLiteral("0-filter"));
      if (auto r = steps.clickOn(client, QStringLiteral("halvoren-sheet-close")); !r) return r;
      if (!client.waitForWidget(QStringLiteral("songs-list/row-song-row-above-the-storm")))
        return ::testing::AssertionFailure() << "no whole catalogue " << E2ESteps::describe(client);
    }
    if (!client.waitForWidget(QStringLiteral("songs-section-sets")))
      return ::testing::AssertionFailure() << "no sets segment " << E2ESteps::describe(client);
    if (auto r = steps.clickOn(client, QStringLiteral("songs-section-sets")); !r) return r;
    if (!client.waitForWidget(QStringLiteral("songs-sets-view")))
      return ::testing::AssertionFailure() << "no sets view " << E2ESteps::describe(client);
    return ::testing::AssertionSuccess();
  }

  // In the add-songs sheet: replaces the search with `query`, waits until the song's row is among the few
  // hits and picks it; true once its chip shows.
  ::testing::AssertionResult pickSong(ClientRun& client, VirtualDisplay& display, const E2ESteps& steps,
                                      const QString& query, const QString& slug) {
    if (auto r = steps.clickOn(client, QStringLiteral("add-songs-search")); !r) return r;
    if (!eventually(
            [&] {
              client.waitForNextListing(1000);
              return client.focused().contains(QStringLiteral("add-songs-search"));
            },
            10000))
      return ::testing::AssertionFailure() << "the search has no focus " << E2ESteps::describe(client);
    if (!display.key(QStringLiteral("ctrl+a")) || !display.type(query))
      return ::testing::AssertionFailure() << "no typing";
    const QString row = QStringLiteral("add-songs-list/row-add-songs-row-") + slug;
    if (!eventually(
            [&] {
              client.waitForNextListing(1000);
              return client.widgets(QStringLiteral("add-songs-list/row-add-songs-row-*")).size() <= 3 &&
                     client.widget(row);
            },
            20000)) {
      steps.keep(client, QStringLiteral("no-hit-") + slug);
      return ::testing::AssertionFailure() << "no hit " << slug.toStdString() << E2ESteps::describe(client);
    }
    if (auto r = steps.clickOn(client, row); !r) return r;
    if (!client.waitForWidget(QStringLiteral("add-songs-chip-") + slug))
      return ::testing::AssertionFailure() << "no chip " << slug.toStdString() << E2ESteps::describe(client);
    return ::testing::AssertionSuccess();
  }

  // Waits until the backend's set answers `holds`.
  ::testing::AssertionResult backendHolds(const std::function<bool(const BackendSetRecord&)>& holds) {
    std::optional<BackendSetRecord> set;
    const bool ok = eventually(
        [&] {
          set = backendSet(backend_, kSetTitle);
          return set && holds(*set);
        },
        30000);
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the backend holds " << entriesText(set);
  }

  // Waits until the set screen shows the rows `rows` (item or break widgets) one under another in that
  // order.
  ::testing::AssertionResult showsInOrder(ClientRun& client, const QStringList& rows) {
    const bool ok = eventually(
        [&] {
          client.waitForNextListing(1000);
          int lastTop = -1;
          for (const QString& row : rows) {
            const std::optional<QRect> at = client.widget(row);
            if (!at || at->top() <= lastTop) return false;
            lastTop = at->top();
          }
          return true;
        },
        30000);
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "not in the order " << rows.join(u", ").toStdString() << "\n"
                                         << E2ESteps::describe(client);
  }

  // Waits until the viewer shows the page `page` with the pager's dot `index` lit.
  ::testing::AssertionResult showsPage(ClientRun& client, const QString& page, int index) {
    const bool ok = eventually(
        [&] {
          client.waitForNextListing(1000);
          return client.widget(page) && client.widget(pageDot(index));
        },
        30000);
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the viewer does not show " << page.toStdString() << " at " << index << "\n"
           << E2ESteps::describe(client);
  }

  // Turns the wheel over the song page's sheet until the widget lies wholly above the floating pager.
  ::testing::AssertionResult scrollAbovePager(ClientRun& client, VirtualDisplay& display,
                                              const QString& widget) {
    for (int i = 0; i < 20; ++i) {
      client.waitForNextListing(2000);
      const std::optional<QRect> at = client.widget(widget);
      const std::optional<QRect> sheet = client.widget(QStringLiteral("song-sheet-body"));
      const std::optional<QRect> pager = client.widget(QStringLiteral("song-set-pager-bar"));
      if (!sheet || !pager) continue;
      if (at && at->top() >= sheet->top() + 60 && at->bottom() <= pager->top() - 8)
        return ::testing::AssertionSuccess();
      display.scroll(sheet->center(), at && at->top() < sheet->top() + 60 ? -2 : 3);
    }
    return ::testing::AssertionFailure() << widget.toStdString() << " never came above the pager\n"
                                         << E2ESteps::describe(client);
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

TEST_F(SongSetsE2ETest, ASetBuiltOnOneDeviceOpensTheSameOnAnotherAndPlaysThroughToItsEnd) {
  ClientRun first(homeA_.path(), QStringLiteral("first"), backend_, displayA_, ClientRun::Keyring::none);
  ASSERT_TRUE(first.start());
  ASSERT_TRUE(stepsA_.signIn(first, kDemoPhoneDigits, kDemoPhone));

  // 1. Songs → Sets, a new set by its name. The songs offered for a set are the catalogue's: all of them, in
  // every language, first.
  ASSERT_TRUE(openSets(first, stepsA_, /*wholeCatalogue=*/true));
  stepsA_.keep(first, QStringLiteral("1-sets"));
  ASSERT_TRUE(stepsA_.clickOn(first, QStringLiteral("songs-sets-new-button")));
  ASSERT_TRUE(first.waitForWidget(QStringLiteral("song-set-edit-name"))) << E2ESteps::describe(first);
  ASSERT_TRUE(stepsA_.typeInto(first, QStringLiteral("song-set-edit-name"), kSetTitle));
  stepsA_.keep(first, QStringLiteral("2-new-set"));
  ASSERT_TRUE(stepsA_.clickOn(first, QStringLiteral("song-set-edit-submit")));
  ASSERT_TRUE(backendHolds([](const BackendSetRecord& set) { return set.entries.isEmpty(); }));
  ASSERT_TRUE(first.waitForWidget(QStringLiteral("song-set-add-songs"))) << E2ESteps::describe(first);

  // 2. Three songs, picked in this order.
  ASSERT_TRUE(stepsA_.clickOn(first, QStringLiteral("song-set-add-songs")));
  ASSERT_TRUE(first.waitForWidget(QStringLiteral("add-songs-search"))) << E2ESteps::describe(first);
  ASSERT_TRUE(
      pickSong(first, displayA_, stepsA_, QStringLiteral("Morning"), QStringLiteral("morning-light")));
  ASSERT_TRUE(pickSong(first, displayA_, stepsA_, QStringLiteral("Quiet"), QStringLiteral("quiet-waters")));
  ASSERT_TRUE(pickSong(first, displayA_, stepsA_, QStringLiteral("Living"), QStringLiteral("living-water")));
  stepsA_.keep(first, QStringLiteral("3-picked"));
  ASSERT_TRUE(stepsA_.clickOn(first, QStringLiteral("add-songs-submit")));
  ASSERT_TRUE(backendHolds([](const BackendSetRecord& set) {
    return set.entries.size() == 3 && set.entries[0].slug == u"morning-light" &&
           set.entries[1].slug == u"quiet-waters" && set.entries[2].slug == u"living-water";
  }));

  // 3. A break after them.
  ASSERT_TRUE(first.waitForWidget(QStringLiteral("song-set-add-break"))) << E2ESteps::describe(first);
  ASSERT_TRUE(stepsA_.scrollIntoView(first, QStringLiteral("song-set-add-break"),
                                     QStringLiteral("song-set-list"), 0));
  ASSERT_TRUE(stepsA_.clickOn(first, QStringLiteral("song-set-add-break")));
  ASSERT_TRUE(first.waitForWidget(QStringLiteral("song-set-break-title"))) << E2ESteps::describe(first);
  ASSERT_TRUE(stepsA_.typeInto(first, QStringLiteral("song-set-break-title"), kBreakCaption));
  ASSERT_TRUE(stepsA_.clickOn(first, QStringLiteral("song-set-break-submit")));
  ASSERT_TRUE(backendHolds([](const BackendSetRecord& set) {
    return set.entries.size() == 4 && set.entries[3].type == u"BREAK";
  }));
  const BackendSetRecord built = *backendSet(backend_, kSetTitle);
  const qint64 morning = built.entries[0].id;
  const qint64 quiet = built.entries[1].id;
  const qint64 living = built.entries[2].id;
  const qint64 pause = built.entries[3].id;
  ASSERT_TRUE(showsInOrder(first, {itemRow(morning), itemRow(quiet), itemRow(living), breakRow(pause)}));
  stepsA_.keep(first, QStringLiteral("4-built"));

  // 4. The first song dragged by its handle below the second: a drop between the second's and the third's
  // middles. While the backend refuses the new order, the rows go back and an error shows; once it accepts,
  // the same drag keeps.
  const auto dragFirstBelowSecond = [&]() -> ::testing::AssertionResult {
    const std::optional<QRect> handle =
        first.waitForSettledWidget(QStringLiteral("song-set-drag-%1").arg(morning));
    const std::optional<QRect> third = first.waitForSettledWidget(itemRow(living));
    if (!handle || !third) return ::testing::AssertionFailure() << E2ESteps::describe(first);
    const QPoint grip = handle->center();
    const QPoint drop(grip.x(), third->top() + 4);
    if (!displayA_.drag(grip, drop, 16, 50)) return ::testing::AssertionFailure() << "no drag";
    return ::testing::AssertionSuccess();
  };
  ASSERT_TRUE(backend_.setSongSetReordersRefused(true));
  ASSERT_TRUE(dragFirstBelowSecond());
  ASSERT_TRUE(first.waitForWidget(QStringLiteral("app-toast"))) << E2ESteps::describe(first);
  ASSERT_TRUE(showsInOrder(first, {itemRow(morning), itemRow(quiet), itemRow(living), breakRow(pause)}));
  stepsA_.keep(first, QStringLiteral("5-refused"));
  {
    const std::optional<BackendSetRecord> kept = backendSet(backend_, kSetTitle);
    ASSERT_TRUE(kept && kept->entries.size() == 4 && kept->entries[0].id == morning) << entriesText(kept);
  }
  ASSERT_TRUE(eventually(
      [&] {
        first.waitForNextListing(1000);
        return !first.widget(QStringLiteral("app-toast"));
      },
      20000))
      << E2ESteps::describe(first);
  ASSERT_TRUE(backend_.setSongSetReordersRefused(false));
  ASSERT_TRUE(dragFirstBelowSecond());
  ASSERT_TRUE(backendHolds([&](const BackendSetRecord& set) {
    return set.entries.size() == 4 && set.entries[0].id == quiet && set.entries[1].id == morning &&
           set.entries[2].id == living && set.entries[3].id == pause;
  }));
  ASSERT_TRUE(showsInOrder(first, {itemRow(quiet), itemRow(morning), itemRow(living), breakRow(pause)}));
  stepsA_.keep(first, QStringLiteral("6-reordered"));

  // 5. The second song, now "Morning Light" in its arrangement's D, two semitones up from its key sheet (a
  // right click, as a long press); the key is saved as the sheet closes, for that entry alone.
  ASSERT_TRUE(stepsA_.clickOn(first, itemRow(morning), 30000, VirtualDisplay::Button::right));
  ASSERT_TRUE(reads(first, QStringLiteral("song-set-key-value"), QStringLiteral("D")));
  ASSERT_TRUE(stepsA_.clickOn(first, QStringLiteral("song-set-key-up")));
  ASSERT_TRUE(stepsA_.clickOn(first, QStringLiteral("song-set-key-up")));
  ASSERT_TRUE(reads(first, QStringLiteral("song-set-key-value"), QStringLiteral("E")));
  stepsA_.keep(first, QStringLiteral("7-key"));
  ASSERT_TRUE(stepsA_.clickOn(first, QStringLiteral("halvoren-sheet-close")));
  ASSERT_TRUE(backendHolds([&](const BackendSetRecord& set) {
    return set.entries.size() == 4 && set.entries[1].id == morning && set.entries[1].key == u"E" &&
           set.entries[0].key.isEmpty() && set.entries[2].key.isEmpty();
  }));

  // 6. The same user on a second device: the set from the Sets list, in that order and with that key.
  ClientRun second(homeB_.path(), QStringLiteral("second"), backend_, displayB_, ClientRun::Keyring::none);
  ASSERT_TRUE(second.start());
  ASSERT_TRUE(stepsB_.signIn(second, kDemoPhoneDigits, kDemoPhone));
  ASSERT_TRUE(openSets(second, stepsB_));
  const QString setRow = QStringLiteral("song-sets-list/row-song-set-row-%1").arg(built.id);
  ASSERT_TRUE(second.waitForWidget(setRow)) << E2ESteps::describe(second);
  stepsB_.keep(second, QStringLiteral("1-sets"));
  ASSERT_TRUE(stepsB_.clickOn(second, setRow));
  ASSERT_TRUE(showsInOrder(second, {itemRow(quiet), itemRow(morning), itemRow(living), breakRow(pause)}));
  ASSERT_TRUE(reads(second, keyPill(morning), QStringLiteral("E")));
  stepsB_.keep(second, QStringLiteral("2-set"));
  ASSERT_TRUE(stepsB_.clickOn(second, itemRow(morning), 30000, VirtualDisplay::Button::right));
  ASSERT_TRUE(reads(second, QStringLiteral("song-set-key-value"), QStringLiteral("E")));
  stepsB_.keep(second, QStringLiteral("3-key"));

  // 7. On the first device, the set's viewer from Play: one page an entry, in the set's order, turned with
  // the pager's arrow to the break at the end, where the arrow on goes nowhere.
  ASSERT_TRUE(reads(first, keyPill(morning), QStringLiteral("E")));
  ASSERT_TRUE(
      stepsA_.scrollIntoView(first, QStringLiteral("song-set-play"), QStringLiteral("song-set-list"), 0));
  ASSERT_TRUE(stepsA_.clickOn(first, QStringLiteral("song-set-play")));
  ASSERT_TRUE(first.waitForWidget(QStringLiteral("song-set-viewer"))) << E2ESteps::describe(first);
  const QStringList pages{songPage(quiet), songPage(morning), songPage(living), breakPage(pause)};
  for (int index = 0; index < pages.size(); ++index) {
    if (index > 0) {
      ASSERT_TRUE(stepsA_.clickOn(first, QStringLiteral("song-set-pager-next")));
    }
    ASSERT_TRUE(showsPage(first, pages[index], index));
    stepsA_.keep(first, QStringLiteral("8-page-%1").arg(index + 1));
  }
  ASSERT_TRUE(reads(first, breakPage(pause), kBreakCaption));
  ASSERT_TRUE(stepsA_.clickOn(first, QStringLiteral("song-set-pager-next"), 30000,
                              VirtualDisplay::Button::left, ClientRun::Enabled::either));
  ASSERT_TRUE(showsPage(first, breakPage(pause), 3));

  // 8. Back to "Morning Light" and its rehearsal recording: played from its row, which then offers to pause
  // it, as the player bar's transport does; paused from the transport, both offer to play it again and the
  // bar stays.
  ASSERT_TRUE(stepsA_.clickOn(first, QStringLiteral("song-set-pager-prev")));
  ASSERT_TRUE(showsPage(first, pages[2], 2));
  ASSERT_TRUE(stepsA_.clickOn(first, QStringLiteral("song-set-pager-prev")));
  ASSERT_TRUE(showsPage(first, songPage(morning), 1));
  ASSERT_TRUE(scrollAbovePager(first, displayA_, kRehearsalRow));
  ASSERT_TRUE(reads(first, kRehearsalRow, kPlayRehearsal));
  ASSERT_TRUE(stepsA_.clickOn(first, kRehearsalRow));
  ASSERT_TRUE(first.waitForWidget(QStringLiteral("songAudioPlayerBar"))) << E2ESteps::describe(first);
  ASSERT_TRUE(reads(first, kRehearsalRow, kPauseRehearsal));
  ASSERT_TRUE(reads(first, QStringLiteral("songAudioTransport"), kPauseRehearsal));
  stepsA_.keep(first, QStringLiteral("9-playing"));
  ASSERT_TRUE(stepsA_.clickOn(first, QStringLiteral("songAudioTransport")));
  ASSERT_TRUE(reads(first, QStringLiteral("songAudioTransport"), kPlayRehearsal));
  ASSERT_TRUE(reads(first, kRehearsalRow, kPlayRehearsal));
  ASSERT_TRUE(first.widget(QStringLiteral("songAudioPlayerBar"))) << E2ESteps::describe(first);
  stepsA_.keep(first, QStringLiteral("10-paused"));

  // 9. The page turned while the recording is paused: it stops with its page and the bar goes; back on the
  // song, its row offers to play it afresh. (Played on instead, with no sound device under Xvfb, the media
  // backend runs the rest of the tone at once and the player ends paused at the start, as at a file's end.)
  ASSERT_TRUE(stepsA_.clickOn(first, QStringLiteral("song-set-pager-next")));
  ASSERT_TRUE(showsPage(first, songPage(living), 2));
  ASSERT_TRUE(eventually(
      [&] {
        first.waitForNextListing(1000);
        return !first.widget(QStringLiteral("songAudioPlayerBar"));
      },
      20000))
      << E2ESteps::describe(first);
  stepsA_.keep(first, QStringLiteral("11-turned"));
  ASSERT_TRUE(stepsA_.clickOn(first, QStringLiteral("song-set-pager-prev")));
  ASSERT_TRUE(showsPage(first, songPage(morning), 1));
  ASSERT_TRUE(reads(first, kRehearsalRow, kPlayRehearsal));
}

}  // namespace
