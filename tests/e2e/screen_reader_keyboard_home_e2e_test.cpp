// Where the keyboard lands when the part that had it is built again, hidden or closed, by keyboard alone with
// the listening reader on: a language chip of the songs filter sheet pressed (the sheet's page is built
// again), Escape from that sheet, Escape from the profile photo viewer, OK on an announcement that comes
// while that viewer is open, a form refused by the server and then sent, a day picked on the calendar's grid (its view built again) and
// Back from an event opened from its tile. After each, the keyboard is on the control the member acted on
// or the one that opened what closed, or in the pane shown next, never on the window's first control (the
// rail's Search), which the reader never hears on the way, nor a control gone before it could ask its name
// (a page built again twice); a refusal is told as a toast is, the keyboard back on Submit. What it heard is kept as
// e2e-screen-reader-keyboard-home-heard.txt in the build folder.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/heard_events.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>

#include <functional>
#include <optional>

namespace {

// A key may reach the client late while a reader listens (Qt's bridge hands it to the registry first).
constexpr int kKeyboardHomeKeyMs = 45000;

class ScreenReaderKeyboardHomeE2ETest : public OneClientE2ETest {
 protected:
  ScreenReaderKeyboardHomeE2ETest() : OneClientE2ETest(QStringLiteral("screen-reader-keyboard-home")) {}

  void TearDown() override {
    if (!client_) return;
    QFile out(QDir::current().filePath(QStringLiteral("e2e-screen-reader-keyboard-home-heard.txt")));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
      out.write(transcript(readHeard(client_->heardFile())).c_str());
  }

  // Signs the demo user in with a first client, then starts it again signed in with the reader on.
  ::testing::AssertionResult startSignedInWithReader() {
    if (auto r = steps_.startSignedInAgain(home_.path(), client_,
                                           [](ClientRun& client) { client.setScreenReader(true); });
        !r)
      return r;
    return press(QStringLiteral("Tab"));
  }

  ::testing::AssertionResult press(const QString& key) {
    return steps_.press(*client_, key, kKeyboardHomeKeyMs);
  }
  ::testing::AssertionResult moveTo(const QString& path, const QString& key = QStringLiteral("Tab"),
                                    int presses = 80) {
    return steps_.moveFocusTo(*client_, path, key, presses, kKeyboardHomeKeyMs);
  }
  qsizetype heardCount() const { return readHeard(client_->heardFile()).size(); }

  // Tab to the rail's sections (one stop), Down (then Up) to `section`, Return.
  ::testing::AssertionResult openSection(const QString& section) {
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
    if (!moveTo(section, QStringLiteral("Down"), 20)) {
      if (auto r = moveTo(section, QStringLiteral("Up"), 40); !r) return r;
    }
    return press(QStringLiteral("Return"));
  }

  // Waits until the keyboard is on a control whose path holds `where`, off the rail, and the reader heard,
  // after `from`, no focus on the rail's Search on the way, nor a focus it found no name for (a control gone
  // by the time it asked); else where the keyboard is and what was heard.
  ::testing::AssertionResult keyboardLands(const QString& after, qsizetype from, const QString& where) {
    const auto there = [&] {
      const QString focused = client_->focused();
      return focused.contains(where) && !focused.contains(QStringLiteral("home-rail"));
    };
    if (!eventually([&] { return there() || (client_->waitForNextListing(500), false); }, 20000))
      return ::testing::AssertionFailure() << "after " << after.toStdString() << " the keyboard is on \""
                                           << client_->focused().toStdString() << "\", not on "
                                           << where.toStdString() << "; the reader heard:\n"
                                           << transcript(readHeard(client_->heardFile()), from);
    client_->waitForNextListing(2000);
    const QString search = client_->spokenName(QStringLiteral("home-rail-search")).value_or(QString());
    const QList<HeardEvent> heard = readHeard(client_->heardFile());
    for (qsizetype i = from; i < heard.size(); ++i) {
      if (heard[i].event != QLatin1String("focus")) continue;
      if ((!search.isEmpty() && heard[i].name == search) || heard[i].name.isEmpty())
        return ::testing::AssertionFailure() << "after " << after.toStdString() << " the reader heard \""
                                             << heard[i].line().toStdString() << "\" on the way:\n"
                                             << transcript(heard, from);
    }
    return ::testing::AssertionSuccess();
  }

  // Waits until the reader has been told `words` since `from`, as it tells a toast (a notification or a
  // live region shown or changed): not as a focus, which a full reader does not say again for the control
  // it is on.
  ::testing::AssertionResult heardSince(const QString& after, qsizetype from, const QString& words) {
    const auto said = [&] {
      const QList<HeardEvent> heard = readHeard(client_->heardFile());
      for (qsizetype i = from; i < heard.size(); ++i) {
        const bool told =
            heard[i].event == QLatin1String("showing") || heard[i].event == QLatin1String("announcement");
        if (told && heard[i].line().contains(words)) return true;
      }
      return false;
    };
    if (eventually([&] { return said() || (client_->waitForNextListing(500), false); }, 20000))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "after " << after.toStdString() << " the reader was never told \""
                                         << words.toStdString() << "\"; it heard:\n"
                                         << transcript(readHeard(client_->heardFile()), from);
  }

  // What the member does: the steps to the control (none heard as the action's), the key pressed there, and
  // the control the keyboard must be on after it.
  struct Action {
    const char* what;
    std::function<::testing::AssertionResult()> prepare;
    QString key;
    QString lands;
    // Words the reader must be told after the key, when the action says something (a refusal).
    QString heard;
  };
  // Runs the actions in order, each checked where it lands; a failed step stops the walk.
  void walk(const std::vector<Action>& actions) {
    for (const Action& action : actions) {
      SCOPED_TRACE(action.what);
      if (action.prepare) {
        ASSERT_TRUE(action.prepare());
      }
      const qsizetype mark = heardCount();
      ASSERT_TRUE(press(action.key));
      EXPECT_TRUE(keyboardLands(QLatin1String(action.what), mark, action.lands));
      if (!action.heard.isEmpty()) {
        EXPECT_TRUE(heardSince(QLatin1String(action.what), mark, action.heard));
      }
      steps_.keep(*client_, QString::fromLatin1(action.what).replace(QLatin1Char(' '), QLatin1Char('-')));
    }
  }

  std::optional<ClientRun> client_;
};

TEST_F(ScreenReaderKeyboardHomeE2ETest, TheKeyboardStaysOnThePartItWasInOrGoesBackToItsOpener) {
  ASSERT_TRUE(startSignedInWithReader());
  ClientRun& client = *client_;
  const auto waitFor = [&](const QString& path) -> ::testing::AssertionResult {
    if (client.waitForWidget(path)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << path.toStdString() << " did not show\n"
                                         << E2ESteps::describe(client);
  };
  // Presses `key` until the reader hears a list item whose name holds `words` (and, with `within`, a day
  // said with its events).
  const auto downTo = [&](const QString& key, const QRegularExpression& words) -> ::testing::AssertionResult {
    for (int i = 0; i < 31; ++i) {
      const qsizetype from = heardCount();
      if (auto r = press(key); !r) return r;
      bool found = false;
      eventually(
          [&] {
            const QList<HeardEvent> heard = readHeard(client.heardFile());
            for (qsizetype j = from; j < heard.size(); ++j) {
              if (heard[j].role != QLatin1String("list item")) continue;
              if (heard[j].event != QLatin1String("focus") &&
                  heard[j].event != QLatin1String("active-descendant"))
                continue;
              found = heard[j].name.contains(words);
              return true;
            }
            return false;
          },
          20000);
      if (found) return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << key.toStdString() << " never reached "
                                         << words.pattern().toStdString() << "; the reader heard:\n"
                                         << transcript(readHeard(client.heardFile()));
  };
  const QString english = QStringLiteral("songs-filter-language-en");
  const QString space = QStringLiteral("space");
  const QString escape = QStringLiteral("Escape");
  const QString enter = QStringLiteral("Return");
  QString tile;  // the calendar's tile the event was opened from
  walk({
      {"Space on English in the songs filter sheet",
       [&]() -> ::testing::AssertionResult {
         if (auto r = openSection(QStringLiteral("home-rail-module-worship")); !r) return r;
         if (auto r = waitFor(QStringLiteral("songs-filter-button")); !r) return r;
         if (auto r = moveTo(QStringLiteral("songs-filter-button")); !r) return r;
         if (auto r = press(enter); !r) return r;
         if (auto r = waitFor(english); !r) return r;
         return moveTo(english);
       },
       space, english},
      {"Space on All languages in the songs filter sheet",
       [&] { return moveTo(QStringLiteral("songs-filter-language-all"), QStringLiteral("shift+Tab"), 6); },
       space, QStringLiteral("songs-filter-language-all")},
      {"Escape from the songs filter sheet", {}, escape, QStringLiteral("songs-filter-button")},
      {"Return on the profile photo",
       [&]() -> ::testing::AssertionResult {
         if (auto r = openSection(QStringLiteral("home-rail-module-settings")); !r) return r;
         if (auto r = waitFor(QStringLiteral("settings-row-my-profile")); !r) return r;
         if (auto r = moveTo(QStringLiteral("settings-row-my-profile"), QStringLiteral("Tab"), 120); !r)
           return r;
         if (auto r = press(enter); !r) return r;
         if (auto r = waitFor(QStringLiteral("my-profile-avatar")); !r) return r;
         return moveTo(QStringLiteral("my-profile-avatar"));
       },
       enter, QStringLiteral("avatar-viewer")},
      {"OK on an announcement over the photo viewer",
       [&]() -> ::testing::AssertionResult {
         if (!backend_.publishAnnouncement(QStringLiteral("Choir practice"),
                                           QStringLiteral("Practice moves to Friday")))
           return ::testing::AssertionFailure() << backend_.output().constData();
         return steps_.waitForFocus(client, QStringLiteral("announcement-gate-ok"));
       },
       enter, QStringLiteral("avatar-viewer")},
      {"Escape from the profile photo viewer", {}, escape, QStringLiteral("my-profile-avatar")},
      {"Submit on a form filled in, refused by the server",
       [&]() -> ::testing::AssertionResult {
         if (auto r = openSection(QStringLiteral("home-rail-module-forms")); !r) return r;
         if (auto r = waitFor(QStringLiteral("forms-list")); !r) return r;
         if (auto r = moveTo(QStringLiteral("forms-list")); !r) return r;
         if (auto r = downTo(QStringLiteral("Down"), QRegularExpression(QStringLiteral("Prayer"))); !r)
           return r;
         if (auto r = press(enter); !r) return r;
         // Sent before by the demo user: answered again.
         eventually([&] {
           return client.widget(QStringLiteral("form-field-topic")).has_value() ||
                  client.widget(QStringLiteral("form-submit-again")).has_value() ||
                  (client.waitForNextListing(500), false);
         });
         if (client.widget(QStringLiteral("form-submit-again"))) {
           if (auto r = moveTo(QStringLiteral("form-submit-again")); !r) return r;
           if (auto r = press(enter); !r) return r;
         }
         for (const QString& field :
              {QStringLiteral("form-field-topic"), QStringLiteral("form-field-request")}) {
           if (auto r = waitFor(field); !r) return r;
           if (auto r = moveTo(field); !r) return r;
           if (!display_.type(QStringLiteral("Thanks"))) return ::testing::AssertionFailure() << "not typed";
         }
         if (auto r = moveTo(QStringLiteral("form-fill-submit")); !r) return r;
         if (!backend_.refuseNextAnswer(
                 QStringLiteral("POST"), QStringLiteral("/api/v1/forms/26/submissions"), 400,
                 QStringLiteral("FORMS.ANSWERS_INVALID"), QStringLiteral("request: too long")))
           return ::testing::AssertionFailure() << backend_.output().constData();
         return ::testing::AssertionSuccess();
       },
       enter, QStringLiteral("form-fill-submit"), QStringLiteral("too long")},
      {"Submit again after the refusal", {}, enter, QStringLiteral("forms-list")},
      {"Return on a day of the calendar's grid",
       [&]() -> ::testing::AssertionResult {
         if (auto r = openSection(QStringLiteral("home-rail-module-calendar")); !r) return r;
         if (auto r = waitFor(QStringLiteral("calendar-month-grid")); !r) return r;
         if (auto r = moveTo(QStringLiteral("calendar-month-grid"), QStringLiteral("Tab"), 30); !r) return r;
         return downTo(QStringLiteral("Right"), QRegularExpression(QStringLiteral(", \\d+ events?$")));
       },
       enter, QStringLiteral("calendar-month-grid")},
      {"Return on the day's first event",
       [&]() -> ::testing::AssertionResult {
         if (auto r = waitFor(QStringLiteral("agenda-event-*")); !r) return r;
         if (auto r = moveTo(QStringLiteral("agenda-event-"), QStringLiteral("Tab"), 20); !r) return r;
         tile = client.focused().section(QLatin1Char('/'), -1);
         return ::testing::AssertionSuccess();
       },
       enter, QStringLiteral("agenda-event-")},
      {"Back from the event, the keyboard walked into it past the next days",
       [&]() -> ::testing::AssertionResult {
         if (auto r = waitFor(QStringLiteral("calendar-event-detail")); !r) return r;
         return moveTo(QStringLiteral("calendar-event-detail/top-bar-back"), QStringLiteral("Tab"), 40);
       },
       enter, QStringLiteral("agenda-event-")},
  });
  EXPECT_TRUE(!tile.isEmpty() && client.focused().endsWith(tile))
      << "Back from the event gave the keyboard to \"" << client.focused().toStdString()
      << "\", not to its tile " << tile.toStdString();
  ASSERT_TRUE(steps_.quit(client));
}

}  // namespace
