// What a reader says as a member acts by keyboard, under the listening screen reader: a song, a group and a
// task opened beside their lists by Return are said by their titles while the keyboard stays on the list, as
// is Data and Storage, which Settings' row opens beside its list as a page of the pane, the
// month wheel of the date sheet says the month it turns to, as the day and the year wheels say theirs, a
// pill of a multiple choice says whether it is chosen, a screen the keyboard enters is said by its title
// alone, a sign-up for a seminar is heard as its toast says it, and the sign-in by the mouse is heard without
// a control that has no name and, after Get code, as the code field alone; each item of the church covenant
// is told as it opens, before "I agree"; the donation sheet's INN is heard and copied by its own button; a
// filled field is heard with all of its text; a question's photos are said by their places, and the viewer
// one opens speaks at every Tab and gives the keyboard back to the tile.
// What the reader heard is kept as e2e-screen-reader-words-heard.txt in the build folder.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/heard_events.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// While a reader listens, Qt's bridge hands each key to the accessibility registry first, which on a busy
// machine answers late.
constexpr int kWordsKeyMs = 45000;

class ScreenReaderWordsE2ETest : public OneClientE2ETest {
 protected:
  ScreenReaderWordsE2ETest() : OneClientE2ETest(QStringLiteral("screen-reader-words")) {}

  void TearDown() override {
    if (!client_) return;
    QFile out(QDir::current().filePath(QStringLiteral("e2e-screen-reader-words-heard.txt")));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
      out.write(transcript(readHeard(client_->heardFile())).c_str());
  }

  // The demo member signs in with the reader listening from the start; true once the home screen shows.
  ::testing::AssertionResult signInWithReader() {
    client_.emplace(home_.path(), QStringLiteral("reader"), backend_, display_, ClientRun::Keyring::unlocked);
    client_->setScreenReader(true);
    if (!client_->start()) return ::testing::AssertionFailure() << "the client did not start";
    if (!client_->waitForScreen(QStringLiteral("/market")))
      return ::testing::AssertionFailure() << E2ESteps::describe(*client_);
    if (auto r = steps_.signIn(*client_, kDemoPhoneDigits, kDemoPhone); !r) return r;
    if (!client_->waitForWidget(QStringLiteral("home-rail")))
      return ::testing::AssertionFailure() << E2ESteps::describe(*client_);
    return ::testing::AssertionSuccess();
  }

  ::testing::AssertionResult press(const QString& key) { return steps_.press(*client_, key, kWordsKeyMs); }
  ::testing::AssertionResult moveTo(const QString& path, const QString& key = QStringLiteral("Tab")) {
    return steps_.moveFocusTo(*client_, path, key, 60, kWordsKeyMs);
  }
  qsizetype heardCount() const { return readHeard(client_->heardFile()).size(); }

  // Waits until the reader heard, after its first `from` events, an event of `kind` that `matches`; that
  // event, or a failure that prints `what` and everything heard since `from`.
  ::testing::AssertionResult hear(const QString& kind, qsizetype from, const QString& what,
                                  const std::function<bool(const HeardEvent&)>& matches,
                                  HeardEvent* found = nullptr, int limitMs = 20000) const {
    std::optional<HeardEvent> heard;
    eventually(
        [&] {
          const QList<HeardEvent> events = readHeard(client_->heardFile());
          for (qsizetype i = from; i < events.size() && !heard; ++i)
            if (events[i].event == kind && matches(events[i])) heard = events[i];
          return heard.has_value();
        },
        limitMs);
    if (!heard)
      return ::testing::AssertionFailure() << what.toStdString() << " was not heard; the reader heard:\n"
                                           << transcript(readHeard(client_->heardFile()), from);
    if (found) *found = *heard;
    return ::testing::AssertionSuccess();
  }

  // Opens the rail's `section` by a click, Tabs to its `list` and walks Down to its first row; the row heard.
  ::testing::AssertionResult onFirstRowOf(const QString& section, const QString& list, HeardEvent* row) {
    if (auto r = steps_.clickOn(*client_, section); !r) return r;
    if (!client_->waitForWidget(list)) return ::testing::AssertionFailure() << E2ESteps::describe(*client_);
    if (auto r = moveTo(list); !r) return r;
    const qsizetype mark = heardCount();
    if (auto r = press(QStringLiteral("Down")); !r) return r;
    return hear(
        QStringLiteral("focus"), mark, QStringLiteral("Down on ") + list,
        [](const HeardEvent& e) { return e.role == QLatin1String("list item") && !e.name.isEmpty(); }, row);
  }

  std::optional<ClientRun> client_;
};

// Signing in by the mouse, the reader hears no control without a name up to the code field, and after Get
// code nothing but the code field: a press on a consent box or on Get code leaves the keyboard where it is,
// and the phone field, which stops taking input while the code is asked for, is not told of as the keyboard
// leaves it. (The keyboard used to go to the country button at the press on Get code, which the field makes
// inert and nameless as it stops, and the reader heard a push button without a name.)
TEST_F(ScreenReaderWordsE2ETest, TheSignInHearsNoControlWithoutANameAndAfterGetCodeOnlyTheCodeField) {
  ASSERT_TRUE(signInWithReader());
  const auto codeField = [](const HeardEvent& e) {
    return e.event == QLatin1String("focus") && e.role == QLatin1String("text") &&
           e.name.contains(QStringLiteral("code"), Qt::CaseInsensitive);
  };
  ASSERT_TRUE(hear(QStringLiteral("focus"), 0, QStringLiteral("The code field by its name"), codeField));
  const QList<HeardEvent> heard = readHeard(client_->heardFile());
  const qsizetype reached = std::find_if(heard.begin(), heard.end(), codeField) - heard.begin();
  // Get code is pressed once the last document is ticked.
  qsizetype ticked = -1;
  QStringList nameless;
  for (qsizetype i = 0; i < reached; ++i) {
    if (heard[i].event == QLatin1String("checked") && heard[i].role == QLatin1String("check box")) ticked = i;
    if (heard[i].event == QLatin1String("focus") && heard[i].name.trimmed().isEmpty())
      nameless << heard[i].line();
  }
  const std::string upToTheCodeField = transcript(heard.mid(0, reached + 1));
  EXPECT_EQ(nameless, QStringList()) << "the sign-in took the keyboard to a control without a name; the "
                                        "reader heard up to the code field:\n"
                                     << upToTheCodeField;
  ASSERT_GE(ticked, 0) << "no document was heard ticked:\n" << upToTheCodeField;
  QStringList afterGetCode;
  for (qsizetype i = ticked + 1; i < reached; ++i)
    if (heard[i].event == QLatin1String("focus")) afterGetCode << heard[i].line();
  EXPECT_EQ(afterGetCode, QStringList()) << "after Get code the reader heard more than the code field:\n"
                                         << upToTheCodeField;
  ASSERT_TRUE(steps_.quit(*client_));
}

// Return on a row of the songs, groups and tasks lists opens the item beside the list and leaves the keyboard
// on the row: the reader says the item's title, which the row is heard by, without a Tab into it.
TEST_F(ScreenReaderWordsE2ETest, AnItemOpenedBesideItsListIsSaidByItsTitle) {
  ASSERT_TRUE(signInWithReader());
  struct Case {
    QString section;
    QString list;
    QString opened;
  };
  const QList<Case> cases{
      {QStringLiteral("home-rail-module-worship"), QStringLiteral("songs-list"),
       QStringLiteral("song-detail-sheet")},
      {QStringLiteral("home-rail-module-smallGroups"), QStringLiteral("groups-own-list"),
       QStringLiteral("group-info-card")},
      {QStringLiteral("home-rail-module-tasks"), QStringLiteral("task-list-rows"),
       QStringLiteral("task-card-title")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list.toStdString());
    HeardEvent row;
    ASSERT_TRUE(onFirstRowOf(c.section, c.list, &row));
    const qsizetype mark = heardCount();
    ASSERT_TRUE(press(QStringLiteral("Return")));
    ASSERT_TRUE(client_->waitForWidget(c.opened)) << E2ESteps::describe(*client_);
    EXPECT_TRUE(
        hear(QStringLiteral("showing"), mark,
             QStringLiteral("The item opened from \"") + row.name + QStringLiteral("\", by its title"),
             [&row](const HeardEvent& e) {
               return e.role == QLatin1String("notification") && !e.name.trimmed().isEmpty() &&
                      row.name.contains(e.name.trimmed());
             }));
    EXPECT_TRUE(client_->focused().contains(c.list))
        << "the keyboard left the list for " << client_->focused().toStdString();
    steps_.keep(*client_, c.list);
  }
  ASSERT_TRUE(steps_.quit(*client_));
}

// Return on Settings' "Data and storage" row opens Data and Storage beside the list as a page of the pane (not
// as a selected item) and leaves the keyboard on the row: the reader says the page's title all the same.
TEST_F(ScreenReaderWordsE2ETest, APageARowOpensBesideItsListIsSaidByItsTitle) {
  ASSERT_TRUE(signInWithReader());
  ASSERT_TRUE(steps_.scrollIntoView(*client_, QStringLiteral("home-rail-module-settings"),
                                    QStringLiteral("home-rail"), 0));
  ASSERT_TRUE(steps_.clickOn(*client_, QStringLiteral("home-rail-module-settings")));
  ASSERT_TRUE(client_->waitForWidget(QStringLiteral("settings-screen"))) << E2ESteps::describe(*client_);
  ASSERT_TRUE(moveTo(QStringLiteral("settings-row-storage")));
  const qsizetype mark = heardCount();
  ASSERT_TRUE(press(QStringLiteral("Return")));
  ASSERT_TRUE(client_->waitForWidget(QStringLiteral("media-cache-ttl-row"))) << E2ESteps::describe(*client_);
  EXPECT_TRUE(hear(QStringLiteral("showing"), mark,
                   QStringLiteral("Data and Storage opened from its row, by its title"),
                   [](const HeardEvent& e) {
                     return e.role == QLatin1String("notification") &&
                            e.name.trimmed() == QLatin1String("Data and Storage");
                   }));
  EXPECT_TRUE(client_->focused().contains(QStringLiteral("settings-row-storage")))
      << "the keyboard left the row for " << client_->focused().toStdString();
  steps_.keep(*client_, QStringLiteral("storage-beside"));
  ASSERT_TRUE(steps_.quit(*client_));
}

// Each wheel of the date sheet says what it turns to: the month by its name, as the day and the year by their
// numbers.
TEST_F(ScreenReaderWordsE2ETest, EveryWheelOfTheDateSheetSaysWhatItTurnsTo) {
  ASSERT_TRUE(signInWithReader());
  ASSERT_TRUE(steps_.clickOn(*client_, QStringLiteral("home-rail-module-forms")));
  ASSERT_TRUE(client_->waitForWidget(QStringLiteral("forms-list"))) << E2ESteps::describe(*client_);
  ASSERT_TRUE(steps_.clickOn(*client_, QStringLiteral("forms-list/row-available-form-21")));
  ASSERT_TRUE(client_->waitForWidget(QStringLiteral("form-field-visitDate"))) << E2ESteps::describe(*client_);
  ASSERT_TRUE(moveTo(QStringLiteral("form-field-visitDate")));
  ASSERT_TRUE(press(QStringLiteral("Return")));
  ASSERT_TRUE(steps_.waitForFocus(*client_, QStringLiteral("halvoren-date-picker")));
  for (const char* key : {"day", "month", "year"}) {
    const QString wheel = QString::fromLatin1(key);
    SCOPED_TRACE(key);
    ASSERT_TRUE(moveTo(QStringLiteral("halvoren-date-wheel-") + wheel));
    const qsizetype mark = heardCount();
    ASSERT_TRUE(press(QStringLiteral("Down")));
    EXPECT_TRUE(hear(QStringLiteral("value"), mark,
                     QStringLiteral("a turn of the ") + wheel + QStringLiteral(" wheel"),
                     [](const HeardEvent& e) { return !e.value.isEmpty(); }));
  }
  steps_.keep(*client_, QStringLiteral("wheels"));
  ASSERT_TRUE(steps_.quit(*client_));
}

// A pill of a multiple choice (the volunteers' teams) is read with its state, chosen or not, as the member
// Tabs to it, and Space that chooses it is heard as its state turning checked.
TEST_F(ScreenReaderWordsE2ETest, APillOfAMultipleChoiceSaysWhetherItIsChosen) {
  ASSERT_TRUE(signInWithReader());
  ASSERT_TRUE(steps_.clickOn(*client_, QStringLiteral("home-rail-module-forms")));
  ASSERT_TRUE(client_->waitForWidget(QStringLiteral("forms-list"))) << E2ESteps::describe(*client_);
  ASSERT_TRUE(steps_.clickOn(*client_, QStringLiteral("forms-list/row-available-form-25")));
  // The first team's pill, the first of the field's pills that Tab reaches (its key holds its option's text).
  const QString pills = QStringLiteral("form-field-teams-pills");
  ASSERT_TRUE(client_->waitForWidget(pills)) << E2ESteps::describe(*client_);
  qsizetype mark = heardCount();
  ASSERT_TRUE(moveTo(pills));
  HeardEvent focus;
  ASSERT_TRUE(hear(
      QStringLiteral("focus"), mark, QStringLiteral("the first team's pill"),
      [](const HeardEvent& e) { return e.name.startsWith(QStringLiteral("Welcome")); }, &focus));
  // A reader says the state of a check box or a toggle button, never that of a push button.
  EXPECT_TRUE(focus.role == QLatin1String("check box") || focus.role == QLatin1String("toggle button"))
      << "the pill was heard as " << focus.line().toStdString();
  mark = heardCount();
  ASSERT_TRUE(press(QStringLiteral("space")));
  EXPECT_TRUE(hear(QStringLiteral("checked"), mark, QStringLiteral("the pill chosen by Space"),
                   [](const HeardEvent& e) { return e.name.startsWith(QStringLiteral("Welcome")); }));
  steps_.keep(*client_, QStringLiteral("pill"));
  ASSERT_TRUE(steps_.quit(*client_));
}

// A screen the keyboard enters is said by its title, not by the texts it shows: a full reader says a panel it
// enters by its name, then, whatever its description, every shown text of three words or more inside it that
// has no relation, all before the control the keyboard lands on; one such text is a fault. The key event's page opened from its row, Data and
// Storage opened from Settings, and Data and Storage entered again as a sheet opened on it closes: each
// screen entered is said by its name alone.
TEST_F(ScreenReaderWordsE2ETest, AScreenTheKeyboardEntersIsSaidByItsTitleAlone) {
  constexpr qint64 kConference = 6;
  ASSERT_TRUE(signInWithReader());
  const qsizetype start = heardCount();

  ASSERT_TRUE(steps_.scrollIntoView(*client_, QStringLiteral("home-rail-module-events"),
                                    QStringLiteral("home-rail"), 0));
  ASSERT_TRUE(steps_.clickOn(*client_, QStringLiteral("home-rail-module-events")));
  const QString row = QStringLiteral("events-list/row-event-row-%1").arg(kConference);
  ASSERT_TRUE(client_->waitForWidget(row)) << E2ESteps::describe(*client_);
  ASSERT_TRUE(moveTo(QStringLiteral("events-list")));
  ASSERT_TRUE(steps_.clickOn(*client_, row));
  ASSERT_TRUE(client_->waitForWidget(QStringLiteral("event-page-body"))) << E2ESteps::describe(*client_);
  ASSERT_TRUE(moveTo(QStringLiteral("event-page")));
  steps_.keep(*client_, QStringLiteral("event-page"));

  ASSERT_TRUE(steps_.scrollIntoView(*client_, QStringLiteral("home-rail-module-settings"),
                                    QStringLiteral("home-rail"), 0));
  ASSERT_TRUE(steps_.clickOn(*client_, QStringLiteral("home-rail-module-settings")));
  ASSERT_TRUE(client_->waitForWidget(QStringLiteral("settings-screen"))) << E2ESteps::describe(*client_);
  ASSERT_TRUE(moveTo(QStringLiteral("settings-row-storage")));
  ASSERT_TRUE(press(QStringLiteral("Return")));
  ASSERT_TRUE(client_->waitForWidget(QStringLiteral("media-cache-ttl-row"))) << E2ESteps::describe(*client_);
  ASSERT_TRUE(moveTo(QStringLiteral("media-cache-ttl-row")));
  const qsizetype beforeSheet = heardCount();
  ASSERT_TRUE(press(QStringLiteral("Return")));
  const auto inSheet = [this] {
    const QString focused = client_->focused();
    return focused.contains(QStringLiteral("media-cache-ttl-")) &&
           !focused.contains(QStringLiteral("media-cache-ttl-row"));
  };
  ASSERT_TRUE(eventually([&] { return inSheet() || (client_->waitForNextListing(500), false); }, 20000))
      << "the sheet did not take the keyboard: " << client_->focused().toStdString();
  ASSERT_TRUE(press(QStringLiteral("Escape")));
  ASSERT_TRUE(steps_.waitForFocus(*client_, QStringLiteral("media-cache-ttl-row")));
  steps_.keep(*client_, QStringLiteral("storage-sheet-closed"));

  const QList<HeardEvent> heard = readHeard(client_->heardFile());
  QStringList entered;
  QStringList saidWithTexts;
  for (qsizetype i = start; i < heard.size(); ++i) {
    if (heard[i].entered.isEmpty()) continue;
    for (const QString& pane : heard[i].entered.split(QStringLiteral(" | "))) {
      entered << pane.section(QStringLiteral(" — "), 0, 0);
      if (!pane.section(QStringLiteral(" — "), 1).trimmed().isEmpty()) saidWithTexts << heard[i].line();
    }
  }
  EXPECT_EQ(saidWithTexts, QStringList()) << "a screen was said with a text it shows; the reader heard:\n"
                                          << transcript(heard, start);
  EXPECT_GE(entered.count(QStringLiteral("Data and Storage")), 2)
      << "Data and Storage was not entered twice (opened, then again as its sheet closed); the reader "
         "heard:\n"
      << transcript(heard, beforeSheet);
  EXPECT_TRUE(std::any_of(entered.begin(), entered.end(),
                          [](const QString& pane) { return pane.contains(QStringLiteral("Conference")); }))
      << "the key event's page was not entered; the reader heard:\n"
      << transcript(heard, start);
  ASSERT_TRUE(steps_.quit(*client_));
}

// Signing up for a seminar on the key event's programme is heard: the toast that says so is read as it
// shows, with the seminar it names.
TEST_F(ScreenReaderWordsE2ETest, ASignUpForASeminarIsHeardAsTheToastSaysIt) {
  constexpr qint64 kConference = 6;
  constexpr qint64 kSeminar = 613;  // the first seminar of the parallel slot, on the programme's second day
  ASSERT_TRUE(signInWithReader());
  ASSERT_TRUE(steps_.scrollIntoView(*client_, QStringLiteral("home-rail-module-events"),
                                    QStringLiteral("home-rail"), 0));
  ASSERT_TRUE(steps_.clickOn(*client_, QStringLiteral("home-rail-module-events")));
  const QString row = QStringLiteral("events-list/row-event-row-%1").arg(kConference);
  ASSERT_TRUE(client_->waitForWidget(row)) << E2ESteps::describe(*client_);
  ASSERT_TRUE(steps_.clickOn(*client_, row));
  ASSERT_TRUE(client_->waitForWidget(QStringLiteral("event-day-tab-*"))) << E2ESteps::describe(*client_);
  const QStringList days = client_->widgets(QStringLiteral("event-day-tab-*"));
  ASSERT_GE(days.size(), 2) << E2ESteps::describe(*client_);
  // The second day's tab, chosen as a reader chooses it.
  ASSERT_TRUE(moveTo(days[1].section(QLatin1Char('/'), -1)));
  ASSERT_TRUE(press(QStringLiteral("Return")));
  const QString signUp = QStringLiteral("event-seminar-card-cta-%1").arg(kSeminar);
  ASSERT_TRUE(client_->waitForWidget(signUp)) << E2ESteps::describe(*client_);
  ASSERT_TRUE(steps_.scrollIntoView(*client_, signUp, QStringLiteral("event-page-body")));
  const qsizetype mark = heardCount();
  ASSERT_TRUE(steps_.clickOn(*client_, signUp));
  EXPECT_TRUE(hear(
      QStringLiteral("showing"), mark, QStringLiteral("The toast of the sign-up"),
      [](const HeardEvent& e) {
        return e.role == QLatin1String("notification") &&
               e.name.startsWith(QStringLiteral("You're signed up"));
      },
      nullptr, 30000));
  steps_.keep(*client_, QStringLiteral("signed-up"));
  ASSERT_TRUE(steps_.quit(*client_));
}

// The church covenant is heard before it is agreed to: Begin by keyboard opens the first item not agreed yet,
// which the reader is told with its place, title and text before the keyboard reaches "I agree" (heard with
// the item's title); Return there agrees, and the next item is told as it comes.
TEST_F(ScreenReaderWordsE2ETest, EachCovenantItemIsHeardBeforeIAgree) {
  ASSERT_TRUE(signInWithReader());
  ASSERT_TRUE(steps_.clickOn(*client_, QStringLiteral("home-rail-church")));
  ASSERT_TRUE(client_->waitForWidget(QStringLiteral("church-tab-body"))) << E2ESteps::describe(*client_);
  ASSERT_TRUE(steps_.scrollIntoView(*client_, QStringLiteral("showcase-covenant-row"),
                                    QStringLiteral("church-vitrine-scroll")));
  ASSERT_TRUE(steps_.clickOn(*client_, QStringLiteral("showcase-covenant-row")));
  // The church covenant of the demo seed, its first item agreed by the demo member already.
  const QString campaign = QStringLiteral("covenant-list-item-1");
  ASSERT_TRUE(client_->waitForWidget(campaign)) << E2ESteps::describe(*client_);
  ASSERT_TRUE(steps_.clickOn(*client_, campaign));
  ASSERT_TRUE(client_->waitForWidget(QStringLiteral("covenant-cover-start"))) << E2ESteps::describe(*client_);
  ASSERT_TRUE(moveTo(QStringLiteral("covenant-cover-start")));

  const qsizetype begun = heardCount();
  ASSERT_TRUE(press(QStringLiteral("Return")));
  const auto told = [](const QString& title, const QString& text) {
    return [title, text](const HeardEvent& e) {
      return e.role == QLatin1String("notification") && e.name.contains(title) && e.name.contains(text);
    };
  };
  HeardEvent item;
  ASSERT_TRUE(hear(QStringLiteral("showing"), begun,
                   QStringLiteral("The first item to agree to, with its text"),
                   told(QStringLiteral("Worship together"), QStringLiteral("I will gather with the church")),
                   &item, 30000));
  EXPECT_TRUE(item.name.startsWith(QStringLiteral("Item 2 of 5"))) << item.name.toStdString();
  ASSERT_TRUE(moveTo(QStringLiteral("covenant-agree-cta")));
  const QList<HeardEvent> heard = readHeard(client_->heardFile());
  const auto toldAt = std::find_if(heard.begin() + begun, heard.end(), [&item](const HeardEvent& e) {
    return e.event == item.event && e.name == item.name;
  });
  const auto agreeAt = std::find_if(heard.begin() + begun, heard.end(), [](const HeardEvent& e) {
    return e.event == QLatin1String("focus") && e.name == QLatin1String("I agree");
  });
  ASSERT_NE(agreeAt, heard.end()) << "\"I agree\" was never heard:\n" << transcript(heard, begun);
  EXPECT_LT(toldAt - heard.begin(), agreeAt - heard.begin()) << "the item was told only after \"I agree\":\n"
                                                             << transcript(heard, begun);
  EXPECT_TRUE(agreeAt->description.contains(QStringLiteral("Worship together")))
      << "\"I agree\" says not what it agrees to: " << agreeAt->line().toStdString();

  const qsizetype agreed = heardCount();
  ASSERT_TRUE(press(QStringLiteral("Return")));
  EXPECT_TRUE(
      hear(QStringLiteral("showing"), agreed, QStringLiteral("The next item, after \"I agree\""),
           told(QStringLiteral("Care for one another"), QStringLiteral("caring for the church family")),
           nullptr, 30000));
  steps_.keep(*client_, QStringLiteral("covenant-agreed"));
  ASSERT_TRUE(steps_.quit(*client_));
}

// The donation sheet's requisites are heard and copied by keyboard alone: Tab reaches the INN row, said with
// its value, then its own copy button, whose Return is heard as the toast "Copied".
TEST_F(ScreenReaderWordsE2ETest, TheDonationSheetsInnIsHeardAndCopiedByItsOwnButton) {
  ASSERT_TRUE(signInWithReader());
  ASSERT_TRUE(steps_.clickOn(*client_, QStringLiteral("home-rail-church")));
  ASSERT_TRUE(client_->waitForWidget(QStringLiteral("church-tab-body"))) << E2ESteps::describe(*client_);
  ASSERT_TRUE(steps_.scrollIntoView(*client_, QStringLiteral("showcase-donation-row"),
                                    QStringLiteral("church-vitrine-scroll")));
  ASSERT_TRUE(steps_.clickOn(*client_, QStringLiteral("showcase-donation-row")));
  ASSERT_TRUE(client_->waitForWidget(QStringLiteral("donation-requisite-INN")))
      << E2ESteps::describe(*client_);
  const qsizetype opened = heardCount();
  ASSERT_TRUE(moveTo(QStringLiteral("donation-requisite-INN")));
  EXPECT_TRUE(hear(QStringLiteral("focus"), opened, QStringLiteral("The INN row with its value"),
                   [](const HeardEvent& e) { return e.name == QLatin1String("INN, 7701234567"); }));
  ASSERT_TRUE(press(QStringLiteral("Tab")));
  EXPECT_TRUE(client_->focused().endsWith(QStringLiteral("donation-requisite-INN-copy")))
      << "Tab from the INN row went to " << client_->focused().toStdString();
  const qsizetype copied = heardCount();
  ASSERT_TRUE(press(QStringLiteral("Return")));
  EXPECT_TRUE(hear(QStringLiteral("showing"), copied, QStringLiteral("The toast of the copy"),
                   [](const HeardEvent& e) {
                     return e.role == QLatin1String("notification") && e.name == QLatin1String("Copied");
                   }));
  steps_.keep(*client_, QStringLiteral("inn-copied"));
  ASSERT_TRUE(steps_.quit(*client_));
}

// Tab into a field that holds text: the reader says the field and all of its text, selected, as a full
// reader joins it from the runs the field tells ("Dem selected" was heard for "Demo").
TEST_F(ScreenReaderWordsE2ETest, AFilledFieldIsHeardWholeAsTabLandsOnIt) {
  ASSERT_TRUE(signInWithReader());
  ASSERT_TRUE(steps_.clickOn(*client_, QStringLiteral("home-rail-module-settings")));
  ASSERT_TRUE(steps_.clickOn(*client_, QStringLiteral("settings-row-my-profile")));
  ASSERT_TRUE(steps_.clickOn(*client_, QStringLiteral("my-profile-edit")));
  ASSERT_TRUE(client_->waitForWidget(QStringLiteral("edit-profile-first-name")))
      << E2ESteps::describe(*client_);
  struct Case {
    QString field;
    QString name;
    QString text;
  };
  const Case cases[] = {
      {QStringLiteral("edit-profile-first-name"), QStringLiteral("First name"), QStringLiteral("Demo")},
      {QStringLiteral("edit-profile-last-name"), QStringLiteral("Last name (optional)"),
       QStringLiteral("User")},
  };
  for (const Case& c : cases) {
    const qsizetype mark = heardCount();
    ASSERT_TRUE(moveTo(c.field));
    HeardEvent field;
    ASSERT_TRUE(hear(
        QStringLiteral("focus"), mark, QStringLiteral("The field ") + c.name,
        [&](const HeardEvent& e) { return e.role == QLatin1String("text") && e.name == c.name; }, &field));
    EXPECT_EQ(field.value, c.text) << "the field was heard as " << field.line().toStdString();
  }
  steps_.keep(*client_, QStringLiteral("filled-fields"));
  ASSERT_TRUE(steps_.quit(*client_));
}

// A minister's answer with three photos, walked by keyboard: each tile is said with its place ("Photo 2 of
// 3"), Return opens it in the viewer, every Tab there lands on a named control of the viewer, and Escape
// gives the keyboard back to the tile it was opened from, said again.
TEST_F(ScreenReaderWordsE2ETest, AQuestionsPhotosAreNamedAndTheViewerGivesTheKeyboardBackToTheTile) {
  ASSERT_TRUE(signInWithReader());
  ASSERT_TRUE(steps_.clickOn(*client_, QStringLiteral("home-rail-church")));
  ASSERT_TRUE(client_->waitForWidget(QStringLiteral("church-tab-body"))) << E2ESteps::describe(*client_);
  ASSERT_TRUE(steps_.scrollIntoView(*client_, QStringLiteral("showcase-question-topic-1"),
                                    QStringLiteral("church-vitrine-scroll")));
  ASSERT_TRUE(steps_.clickOn(*client_, QStringLiteral("showcase-question-topic-1")));
  // The demo member's question about the choir, answered with three photos.
  const QString card = QStringLiteral("my-questions-list/row-my-question-card-5");
  ASSERT_TRUE(client_->waitForWidget(card)) << E2ESteps::describe(*client_);
  ASSERT_TRUE(steps_.scrollIntoView(*client_, card, QStringLiteral("my-questions-list")));
  ASSERT_TRUE(steps_.clickOn(*client_, card));
  const QString tile = QStringLiteral("question-answer-grid-item-1");
  ASSERT_TRUE(client_->waitForWidget(tile)) << E2ESteps::describe(*client_);
  const auto theTile = [](const HeardEvent& e) { return e.name == QLatin1String("Photo 2 of 3"); };
  qsizetype mark = heardCount();
  ASSERT_TRUE(moveTo(tile));
  ASSERT_TRUE(hear(QStringLiteral("focus"), mark, QStringLiteral("The second photo's tile"), theTile));

  mark = heardCount();
  ASSERT_TRUE(press(QStringLiteral("Return")));
  ASSERT_TRUE(client_->waitForWidget(QStringLiteral("media-viewer"))) << E2ESteps::describe(*client_);
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(press(QStringLiteral("Tab")));
    EXPECT_TRUE(client_->focused().contains(QStringLiteral("media-viewer")))
        << "Tab " << i + 1 << " left the viewer for " << client_->focused().toStdString();
  }
  const QList<HeardEvent> inViewer = readHeard(client_->heardFile());
  QStringList nameless;
  int focuses = 0;
  for (qsizetype i = mark; i < inViewer.size(); ++i) {
    if (inViewer[i].event != QLatin1String("focus")) continue;
    ++focuses;
    if (inViewer[i].name.trimmed().isEmpty()) nameless << inViewer[i].line();
  }
  EXPECT_GE(focuses, 4) << "a Tab in the viewer was not heard:\n" << transcript(inViewer, mark);
  EXPECT_EQ(nameless, QStringList()) << "a Tab in the viewer landed on a control without a name:\n"
                                     << transcript(inViewer, mark);
  steps_.keep(*client_, QStringLiteral("question-photo"));

  mark = heardCount();
  ASSERT_TRUE(press(QStringLiteral("Escape")));
  ASSERT_TRUE(hear(QStringLiteral("focus"), mark, QStringLiteral("The tile again after Escape"), theTile));
  EXPECT_TRUE(client_->focused().endsWith(tile))
      << "Escape left the keyboard on " << client_->focused().toStdString();
  ASSERT_TRUE(steps_.quit(*client_));
}

}  // namespace
