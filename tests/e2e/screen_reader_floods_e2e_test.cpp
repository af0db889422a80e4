// The real client under a virtual X server with a reader that reads as a full one does under a flood: every
// event the client sends waits in its queue and is read in turn, and whenever more than 50 wait, all but the
// focus are dropped unread (ClientRun::setScreenReaderQueueLimit). Each ordinary action taken by keyboard —
// Return on a section of the rail, on a group of the list, on a task's Start, on a language — sends at most a
// bound of events, counted as the reader received them, and what the action says (the section's name as it
// opens, the row that keeps the keyboard) is heard. The figures of every action are printed, and the events
// sent are kept as e2e-screen-reader-floods-sent.txt in the build folder.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/heard_events.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

// How long a key may take to reach the client: while a reader listens, Qt's bridge hands each key to the
// accessibility registry first, which on a busy machine answers late.
constexpr int kFloodKeyMs = 45000;
// What a full reader lets wait before it drops all but the focus.
constexpr int kReaderQueue = 50;
// How long the client sends nothing before an action counts as over.
constexpr int kFloodQuietMs = 1500;

// One action: how the keyboard gets there (not counted), the key that takes it, what it must say and the
// most events it may send.
struct FloodCase {
  QString action;
  std::function<::testing::AssertionResult()> reach;
  QString key;
  int bound;
  // The speech the action must give (an event kind and what it is); none for an action heard by the focus
  // that stays.
  QString saysWhat;
  QString saysKind;
  std::function<bool(const HeardEvent&)> says;
};

class ScreenReaderFloodsE2ETest : public OneClientE2ETest {
 protected:
  ScreenReaderFloodsE2ETest()
      : OneClientE2ETest(QStringLiteral("screen-reader-floods"), BackendProcess::HomeGates::leftOut) {}

  void TearDown() override {
    if (!client_) return;
    // The run's record, for a person to read.
    const QString kept = QDir::current().filePath(QStringLiteral("e2e-screen-reader-floods-sent.txt"));
    QFile::remove(kept);
    QFile::copy(client_->sentFile(), kept);
  }

  // Signs the demo user in with a first client, then starts the client again, signed in, with the reader on
  // and its window in front, on the home screen.
  ::testing::AssertionResult startSignedInWithReader() {
    return steps_.startSignedInAgain(home_.path(), client_, [](ClientRun& client) {
      client.setScreenReader(true);
      client.setScreenReaderQueueLimit(kReaderQueue);
    });
  }

  ::testing::AssertionResult press(const QString& key) { return steps_.press(*client_, key, kFloodKeyMs); }
  ::testing::AssertionResult moveTo(const QString& path, const QString& key = QStringLiteral("Tab"),
                                    int presses = 60) {
    return steps_.moveFocusTo(*client_, path, key, presses, kFloodKeyMs);
  }

  // Waits until the client has sent nothing for a while and the reader has read or dropped all of it.
  bool quiet() {
    qsizetype last = -1;
    QElapsedTimer still;
    return eventually(
        [&] {
          const qsizetype now = readSent(client_->sentFile()).events.size();
          if (now != last) {
            last = now;
            still.start();
          }
          return still.elapsed() >= kFloodQuietMs;
        },
        60000);
  }

  // From wherever the keyboard is, Tab to the rail's sections (one stop, at the section shown), then Up or
  // Down to `section`.
  ::testing::AssertionResult toRail(const QString& section) {
    const auto onTheRail = [this] {
      const QString focused = client_->focused();
      return focused.contains(QStringLiteral("home-rail-")) &&
             !focused.contains(QStringLiteral("home-rail-search"));
    };
    for (int i = 0; i < 60 && !onTheRail(); ++i) {
      if (auto r = press(QStringLiteral("Tab")); !r) return r;
    }
    if (!onTheRail())
      return ::testing::AssertionFailure() << "Tab never reached the rail's sections; the keyboard is on \""
                                           << client_->focused().toStdString() << "\"";
    if (moveTo(section, QStringLiteral("Down"), 20)) return ::testing::AssertionSuccess();
    return moveTo(section, QStringLiteral("Up"), 40);
  }

  // The name of the rail's section the keyboard is on, as last heard.
  QString heardTab() const {
    QString name;
    for (const HeardEvent& e : readHeard(client_->heardFile()))
      if (e.event == QLatin1String("focus") && e.role == QLatin1String("page tab")) name = e.name;
    return name;
  }

  // Return on a section of the rail says its name as it opens.
  FloodCase section(const QString& action, const QString& section, int bound) {
    auto tab = std::make_shared<QString>();
    return {action,
            [this, section, tab] {
              auto r = toRail(section);
              *tab = heardTab();
              return r;
            },
            QStringLiteral("Return"),
            bound,
            QStringLiteral("The section's name"),
            QStringLiteral("showing"),
            [tab](const HeardEvent& e) {
              return e.role == QLatin1String("notification") && !e.name.isEmpty() && tab->startsWith(e.name);
            }};
  }

  // Takes the action and checks what it sent and said.
  void take(const FloodCase& c) {
    SCOPED_TRACE(c.action.toStdString());
    ASSERT_TRUE(c.reach());
    ASSERT_TRUE(quiet()) << "the client never stopped sending";
    const SentEvents before = readSent(client_->sentFile());
    const qsizetype heardFrom = readHeard(client_->heardFile()).size();
    ASSERT_TRUE(press(c.key));
    bool said = !c.says;
    if (c.says) {
      said = eventually(
          [&] {
            const QList<HeardEvent> heard = readHeard(client_->heardFile());
            for (qsizetype i = heardFrom; i < heard.size(); ++i)
              if (heard[i].event == c.saysKind && c.says(heard[i])) return true;
            return false;
          },
          20000);
    }
    ASSERT_TRUE(quiet()) << "the client never stopped sending";
    const SentEvents after = readSent(client_->sentFile());
    const qsizetype sent = after.events.size() - before.events.size();
    const qsizetype dropped = after.dropped - before.dropped;
    std::printf("[floods] %s: %lld events sent, %lld dropped by the reader\n", qPrintable(c.action),
                static_cast<long long>(sent), static_cast<long long>(dropped));
    EXPECT_LE(sent, c.bound) << c.action.toStdString() << " sent " << sent << " events (the reader dropped "
                             << dropped << "); most often:\n"
                             << after.tally(before.events.size());
    EXPECT_TRUE(said) << c.saysWhat.toStdString() << " was not heard after " << c.action.toStdString() << " ("
                      << sent << " events sent, " << dropped << " dropped by the reader); it heard:\n"
                      << transcript(readHeard(client_->heardFile()), heardFrom);
  }

  std::optional<ClientRun> client_;
};

TEST_F(ScreenReaderFloodsE2ETest, EachActionSendsFewEventsAndWhatItSaysIsHeard) {
  ASSERT_TRUE(startSignedInWithReader());
  ASSERT_TRUE(press(QStringLiteral("Tab")));
  const auto language = [this](const QString& code) {
    return [this, code] {
      if (!client_->widget(QStringLiteral("settings-language-") + code)) {
        if (auto r = moveTo(QStringLiteral("settings-row-language"), QStringLiteral("Tab"), 120); !r)
          return r;
        if (auto r = press(QStringLiteral("Return")); !r) return r;
        if (!client_->waitForWidget(QStringLiteral("settings-language-") + code))
          return ::testing::AssertionFailure() << E2ESteps::describe(*client_);
      }
      return moveTo(QStringLiteral("settings-language-") + code);
    };
  };
  const auto named = [](const QString& name) {
    return [name](const HeardEvent& e) { return e.name == name; };
  };
  // A section opening sends a handful; a group or a task's card built anew stays within what a reader lets
  // wait. The whole window's texts made again (the rail's sections and the language page built anew, each of
  // their widgets shown and enabled as they come) still send more, the row that keeps the keyboard heard
  // all the same.
  constexpr int kSection = 25;
  // Start renames one button and builds the card's sections once for the new state (19 events); every
  // section built again at each step of the write sent 47.
  constexpr int kTaskStart = 30;
  constexpr int kLanguage = 100;
  const QList<FloodCase> cases = {
      section(QStringLiteral("Return on Small groups"), QStringLiteral("home-rail-module-smallGroups"),
              kSection),
      {QStringLiteral("Return on a group"),
       [this] {
         if (auto r = moveTo(QStringLiteral("groups-own-list")); !r) return r;
         return press(QStringLiteral("Down"));
       },
       QStringLiteral("Return"), kReaderQueue},
      section(QStringLiteral("Return on Ministries"), QStringLiteral("home-rail-module-ministries"),
              kSection),
      section(QStringLiteral("Return on Songs"), QStringLiteral("home-rail-module-worship"), kSection),
      section(QStringLiteral("Return on Tasks"), QStringLiteral("home-rail-module-tasks"), kSection),
      {QStringLiteral("Start on a task"),
       [this] {
         if (auto r = moveTo(QStringLiteral("task-list-rows")); !r) return r;
         if (auto r = press(QStringLiteral("Down")); !r) return r;
         if (auto r = press(QStringLiteral("Return")); !r) return r;
         if (!client_->waitForWidget(QStringLiteral("task-card-primary-cta")))
           return ::testing::AssertionFailure() << E2ESteps::describe(*client_);
         return moveTo(QStringLiteral("task-card-primary-cta"));
       },
       QStringLiteral("Return"), kTaskStart,
       QStringLiteral("The button's new name with the task's new state"), QStringLiteral("showing"),
       named(QStringLiteral("Done, In progress"))},
      section(QStringLiteral("Return on Settings"), QStringLiteral("home-rail-module-settings"), kSection),
      {QStringLiteral("Return on Русский"), language(QStringLiteral("ru")), QStringLiteral("Return"),
       kLanguage, QStringLiteral("The chosen row"), QStringLiteral("focus"),
       named(QStringLiteral("Русский"))},
      {QStringLiteral("Return on English"), language(QStringLiteral("en")), QStringLiteral("Return"),
       kLanguage, QStringLiteral("The chosen row"), QStringLiteral("focus"),
       named(QStringLiteral("English"))},
  };
  for (const FloodCase& c : cases) take(c);
  ASSERT_TRUE(steps_.quit(*client_));
}

}  // namespace
