// The real client under a virtual X server with screen reading on, as under Orca: a listening reader of our
// own (halvoren-test-screen-reader) on the accessibility bus writes down every focus the client reports, with
// its role and name and the dialog or alert it lies in, while the demo user walks the client by keyboard
// alone: signs in (the phone and code fields heard by their names), reads the announcement (heard as an
// alert with its text), walks the chats list (three rows, three names), the messages of a chat (sender or
// "You", and the text), Tabs out of the chats into the chat (the divider between them no stop of its own),
// opens "Log out?" (heard as a dialog asking it) and confirms it (the keyboard heard next on the sign-in
// screen's button). In the whole walk no focus is heard on something without a name, and no description only
// repeats its name. A start signed in: the window's first Tab is heard on the rail's section shown; a message
// another member sends into the open chat is said by its sender and text, and the church page's connection
// banner is heard as an alert when the server goes; a message into a chat not open is heard by its banner and
// by the rail's Chats count, in English and in Russian, and one into the open chat is heard as a row added to
// its messages list. The keyboard stays where the member acted: on a form's
// first field in error after Submit, on the messages after Escape from the photo viewer, on the language row
// after each switch, back in the chat where it was after OK on an announcement that came meanwhile and in
// its composer after a file is sent from its preview sheet, and Ctrl+K's person and song hits open what they
// name. A photo opens from its chat by Return, and one from Settings → Data and storage by Return on its
// row: a full-screen viewer holds the keyboard (Tab goes round its own controls only) until Escape gives it
// back to the row. A day of the calendar's grid is chosen by ear, its events heard by their time, title and
// calendar. The code page of the sign-in, on its way out, is never heard after the announcement that follows
// it.
// Every section of the rail is walked by keyboard, its list heard row by row, one item opened and one
// action taken there, with the keyboard's place after it, in English and in Russian. What the reader heard is
// kept as e2e-screen-reader-heard.txt in the build folder (of the case run last).

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/heard_events.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

// How long a key may take to reach the client: while a reader listens, Qt's bridge hands each key to the
// accessibility registry first, which on a busy machine answers late.
constexpr int kKeyMs = 45000;

// The seed's announcement, as its title and body begin.
const QString kAnnouncementTitle = QStringLiteral("Holiday service times");
const QString kAnnouncementBody = QStringLiteral("This week we meet on Thursday");

class ScreenReaderE2ETest : public OneClientE2ETest {
 protected:
  ScreenReaderE2ETest()
      : ScreenReaderE2ETest(QStringLiteral("screen-reader"), BackendProcess::HomeGates::seeded) {}
  ScreenReaderE2ETest(const QString& caseName, BackendProcess::HomeGates gates)
      : OneClientE2ETest(caseName, gates) {}

  void TearDown() override {
    // The run's record, for a person to read (and for a failure that stopped before a check printed it).
    if (!client_) return;
    QFile out(QDir::current().filePath(QStringLiteral("e2e-screen-reader-heard.txt")));
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
      out.write(transcript(readHeard(client_->heardFile())).c_str());
  }

  ::testing::AssertionResult press(const QString& key) { return steps_.press(*client_, key, kKeyMs); }
  ::testing::AssertionResult moveTo(const QString& path, const QString& key = QStringLiteral("Tab"),
                                    int presses = 60) {
    return steps_.moveFocusTo(*client_, path, key, presses, kKeyMs);
  }

  qsizetype heardCount() const { return readHeard(client_->heardFile()).size(); }

  // Waits until the reader heard, after its first `from` events, a focus that `matches`; that event, or a
  // failure that prints `what` and everything heard since `from`.
  ::testing::AssertionResult hearFocus(qsizetype from, const QString& what,
                                       const std::function<bool(const HeardEvent&)>& matches,
                                       HeardEvent* found = nullptr) const {
    return hear(QStringLiteral("focus"), from, what, matches, found);
  }
  // The same for an event of the `kind` given ("showing", "announcement"), within `limitMs`.
  ::testing::AssertionResult hear(const QString& kind, qsizetype from, const QString& what,
                                  const std::function<bool(const HeardEvent&)>& matches,
                                  HeardEvent* found = nullptr, int limitMs = 20000) const {
    std::optional<HeardEvent> heard;
    eventually(
        [&] {
          const QList<HeardEvent> events = readHeard(client_->heardFile());
          for (qsizetype i = from; i < events.size() && !heard; ++i) {
            if (events[i].event == kind && matches(events[i])) heard = events[i];
          }
          return heard.has_value();
        },
        limitMs);
    if (!heard) {
      const QList<HeardEvent> events = readHeard(client_->heardFile());
      // Nothing heard at all: the reader's or the bridge's complaint is in the client's console.
      return ::testing::AssertionFailure()
             << what.toStdString() << " was not heard; the reader heard:\n"
             << transcript(events, from) << (events.isEmpty() ? E2ESteps::describe(*client_) : std::string());
    }
    if (found) *found = *heard;
    return ::testing::AssertionSuccess();
  }

  // The first event heard, after its first `from`, of a field (a "text" role) is its focus: a reader that hears
  // its caret or selection first takes the focus after it silently.
  ::testing::AssertionResult fieldHeardFirstAsFocus(qsizetype from) const {
    const QList<HeardEvent> events = readHeard(client_->heardFile());
    for (qsizetype i = from; i < events.size(); ++i) {
      if (events[i].role != QLatin1String("text")) continue;
      if (events[i].event == QLatin1String("focus")) return ::testing::AssertionSuccess();
      return ::testing::AssertionFailure()
             << "the field was heard first as \"" << events[i].line().toStdString() << "\":\n"
             << transcript(events, from);
    }
    return ::testing::AssertionFailure() << "no field was heard:\n" << transcript(events, from);
  }

  // Presses `key` and waits until the reader heard a list item take the focus; its name.
  ::testing::AssertionResult pressAndHearRow(const QString& key, QString* name) {
    const qsizetype from = heardCount();
    if (auto r = press(key); !r) return r;
    HeardEvent row;
    if (auto r = hearFocus(
            from, key + QStringLiteral(" on a list item"),
            [](const HeardEvent& e) { return e.role == QLatin1String("list item"); }, &row);
        !r)
      return r;
    *name = row.name;
    return ::testing::AssertionSuccess();
  }

  // What a reader must never hear in a walk: the focus on something without a name (a nameless panel, or a
  // control already on its way out when the reader asks), a pane said with a text inside it that labels
  // nothing (the full reader says one after the pane's name, whatever its description, as the keyboard
  // enters the pane or lands on it), or a description that only says the name again.
  static ::testing::AssertionResult heardWell(const QList<HeardEvent>& heard) {
    QStringList faults;
    for (const HeardEvent& e : heard) {
      if (e.event != QLatin1String("focus") && e.event != QLatin1String("active-descendant")) continue;
      // The panes the focus entered, each "Name — its texts" when said with texts.
      for (const QString& pane : e.entered.split(QStringLiteral(" | "), Qt::SkipEmptyParts)) {
        if (pane.contains(QStringLiteral(" — ")))
          faults << QStringLiteral("a pane entered said with a text inside it: ") + e.line();
      }
      if (e.name.trimmed().isEmpty()) {
        faults << QStringLiteral("without a name: ") + e.line();
      } else if (e.role == QLatin1String("panel") && !e.description.trimmed().isEmpty()) {
        // A panel that takes the focus is heard with the texts inside it as its description.
        faults << QStringLiteral("a pane said with a text inside it: ") + e.line();
      } else if (e.description.trimmed().compare(e.name.trimmed(), Qt::CaseInsensitive) == 0) {
        faults << QStringLiteral("its description repeats its name: ") + e.line();
      }
    }
    if (faults.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << faults.join(QLatin1Char('\n')).toStdString() << "\nin all the reader heard:\n"
           << transcript(heard);
  }

  std::optional<ClientRun> client_;
};

class ScreenReaderSignedInStartE2ETest : public ScreenReaderE2ETest {
 protected:
  ScreenReaderSignedInStartE2ETest()
      : ScreenReaderSignedInStartE2ETest(QStringLiteral("screen-reader-start")) {}
  explicit ScreenReaderSignedInStartE2ETest(const QString& caseName)
      : ScreenReaderE2ETest(caseName, BackendProcess::HomeGates::leftOut) {}

  // Signs the demo user in with a first client, then starts the client again, signed in, with the reader on
  // and its window in front, on the home screen.
  ::testing::AssertionResult startSignedInWithReader() {
    return steps_.startSignedInAgain(home_.path(), client_, [this](ClientRun& client) {
      client.setScreenReader(true);
      for (const auto& [name, value] : std::as_const(readerEnvironment_)) client.setEnvironment(name, value);
    });
  }

  // Presses Down three times on the list that has the keyboard: three rows heard, three names, none empty.
  ::testing::AssertionResult hearThreeRows(const QString& list) {
    const qsizetype mark = heardCount();
    QStringList rows;
    for (int i = 0; i < 3; ++i) {
      QString name;
      if (auto r = pressAndHearRow(QStringLiteral("Down"), &name); !r)
        return r << "\n(" << list.toStdString() << ": Down ×3 heard " << rows.size() << " rows)";
      rows << name;
    }
    const QList<HeardEvent> heard = readHeard(client_->heardFile());
    if (QSet<QString>(rows.begin(), rows.end()).size() != 3 ||
        std::any_of(rows.begin(), rows.end(), [](const QString& r) { return r.trimmed().isEmpty(); }))
      return ::testing::AssertionFailure() << list.toStdString() << ": Down ×3 heard "
                                           << rows.join(QStringLiteral(" | ")).toStdString() << ":\n"
                                           << transcript(heard, mark);
    return ::testing::AssertionSuccess();
  }

  // From wherever the keyboard is, Tab to the rail (one stop, at the section shown), then Down to `section`
  // and Return on it.
  ::testing::AssertionResult openSection(const QString& section) {
    // The rail's sections are one Tab stop; its Search button below them is another.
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
    // Up or Down, as the section lies above or below the one the keyboard is on; a section scrolled out of
    // the rail's view is looked for below, then above.
    const std::optional<QRect> target = client_->widget(section);
    const std::optional<QRect> at = client_->widget(client_->focused().section(QLatin1Char('/'), -1));
    const bool up = target && at && target->top() < at->top();
    if (!moveTo(section, up ? QStringLiteral("Up") : QStringLiteral("Down"), 20)) {
      if (target)
        return ::testing::AssertionFailure() << "the rail's " << section.toStdString() << " was passed";
      if (auto r = moveTo(section, QStringLiteral("Up"), 40); !r) return r;
    }
    return press(QStringLiteral("Return"));
  }

  // Clicks the chat's row in the chat list and, once the chat shows, Tabs to its composer.
  ::testing::AssertionResult openChatAtItsComposer(qint64 chatId) {
    if (auto r = steps_.clickOn(*client_, QStringLiteral("chat-list-rows/row-chat-row-%1").arg(chatId)); !r)
      return r;
    if (!client_->waitForWidget(QStringLiteral("composer-field")))
      return ::testing::AssertionFailure() << E2ESteps::describe(*client_);
    return moveTo(QStringLiteral("composer-field"));
  }

  // Added to the environment of the client started with the reader (its language).
  QList<std::pair<QString, QString>> readerEnvironment_;
};

class ScreenReaderKeyEventE2ETest : public ScreenReaderE2ETest {
 protected:
  ScreenReaderKeyEventE2ETest()
      : ScreenReaderE2ETest(QStringLiteral("screen-reader-key-event"), BackendProcess::HomeGates::seeded) {}
};

class ScreenReaderListsE2ETest : public ScreenReaderSignedInStartE2ETest {
 protected:
  ScreenReaderListsE2ETest() : ScreenReaderSignedInStartE2ETest(QStringLiteral("screen-reader-lists")) {}
};

class ScreenReaderChangesE2ETest : public ScreenReaderSignedInStartE2ETest {
 protected:
  ScreenReaderChangesE2ETest() : ScreenReaderSignedInStartE2ETest(QStringLiteral("screen-reader-changes")) {}
};

// Run in English ("en") and in Russian ("ru"): a client with no language of its own chosen takes the system's,
// as a member's desktop in Russian gives it.
class ScreenReaderOtherChatE2ETest : public ScreenReaderSignedInStartE2ETest,
                                     public ::testing::WithParamInterface<const char*> {
 protected:
  ScreenReaderOtherChatE2ETest()
      : ScreenReaderSignedInStartE2ETest(QStringLiteral("screen-reader-other-chat-") +
                                         QLatin1String(GetParam())) {
    if (russian())
      readerEnvironment_ = {{QStringLiteral("LC_MESSAGES"), QStringLiteral("ru_RU.UTF-8")},
                            {QStringLiteral("LANGUAGE"), QStringLiteral("ru")}};
  }
  static bool russian() { return QLatin1String(GetParam()) == QLatin1String("ru"); }
};

class ScreenReaderFocusE2ETest : public ScreenReaderSignedInStartE2ETest {
 protected:
  ScreenReaderFocusE2ETest() : ScreenReaderSignedInStartE2ETest(QStringLiteral("screen-reader-focus")) {}
  explicit ScreenReaderFocusE2ETest(const QString& caseName) : ScreenReaderSignedInStartE2ETest(caseName) {}

  // Waits until the keyboard is on a control whose path holds `where` (and, when given, that `also` holds of
  // it), and the reader heard a focus after `from`; else what the keyboard is on and what was heard.
  ::testing::AssertionResult keyboardStays(const QString& after, qsizetype from, const QString& where,
                                           const std::function<bool(const QString&)>& also = {}) {
    const auto there = [&] {
      const QString focused = client_->focused();
      return focused.contains(where) && (!also || also(focused));
    };
    if (eventually([&] { return there() || (client_->waitForNextListing(500), false); }, 20000))
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "after " << after.toStdString() << " the keyboard is on \"" << client_->focused().toStdString()
           << "\", not on " << where.toStdString() << "; the reader heard:\n"
           << transcript(readHeard(client_->heardFile()), from);
  }

  // Tabs until the keyboard is on a control whose path holds one of `paths`.
  ::testing::AssertionResult tabToAny(const QStringList& paths, int presses = 80) {
    for (int i = 0; i <= presses; ++i) {
      const QString focused = client_->focused();
      if (std::any_of(paths.begin(), paths.end(), [&](const QString& p) { return focused.contains(p); }))
        return ::testing::AssertionSuccess();
      if (i < presses) {
        if (auto r = press(QStringLiteral("Tab")); !r) return r;
      }
    }
    return ::testing::AssertionFailure()
           << "Tab never reached " << paths.join(u", ").toStdString() << "; the keyboard is on \""
           << client_->focused().toStdString() << "\"";
  }

  // Ctrl+K, the query typed, Down onto the first hit that `hit` names and Return on it: the hit heard.
  ::testing::AssertionResult openFromThePalette(const QString& query, const QString& hit) {
    if (auto r = press(QStringLiteral("ctrl+k")); !r) return r;
    if (auto r = steps_.waitForFocus(*client_, QStringLiteral("search-input")); !r) return r;
    if (!display_.type(query)) return ::testing::AssertionFailure() << "the query was not typed";
    if (!eventually(
            [&] {
              return !client_->widgets(hit + QLatin1Char('*')).isEmpty() ||
                     (client_->waitForNextListing(500), false);
            },
            20000))
      return ::testing::AssertionFailure()
             << "Ctrl+K offered no " << hit.toStdString() << " for \"" << query.toStdString() << "\"\n"
             << E2ESteps::describe(*client_);
    const qsizetype from = heardCount();
    for (int i = 0; i < 20 && !client_->focused().contains(hit); ++i) {
      if (auto r = press(QStringLiteral("Down")); !r) return r;
    }
    if (!client_->focused().contains(hit))
      return ::testing::AssertionFailure()
             << "Down never reached " << hit.toStdString() << "; the keyboard is on \""
             << client_->focused().toStdString() << "\"";
    if (auto r = hearFocus(from, QStringLiteral("The hit ") + hit,
                           [](const HeardEvent& e) { return !e.name.trimmed().isEmpty(); });
        !r)
      return r;
    return press(QStringLiteral("Return"));
  }
};

// What lies over an open chat and goes away (an announcement acknowledged, a file's preview sheet sent) gives
// the keyboard back to the chat; a ctest case of its own, beside the other focus walk.
class ScreenReaderFocusBackE2ETest : public ScreenReaderFocusE2ETest {
 protected:
  ScreenReaderFocusBackE2ETest() : ScreenReaderFocusE2ETest(QStringLiteral("screen-reader-focus-back")) {}
};

// The whole window built again under the keyboard (a language switch) and a window shortcut pressed inside a
// pane; a ctest case of its own.
class ScreenReaderShellE2ETest : public ScreenReaderFocusE2ETest {
 protected:
  ScreenReaderShellE2ETest() : ScreenReaderFocusE2ETest(QStringLiteral("screen-reader-shell")) {}

  // Every focus heard after the first `from` events is on the control the keyboard landed on, by its name
  // (`name`, when given): no window, no nameless stop, no other control on the way.
  ::testing::AssertionResult heardOnlyWhereItLanded(qsizetype from, const QString& what,
                                                    const QString& name = {}) const {
    const QList<HeardEvent> heard = readHeard(client_->heardFile());
    QList<HeardEvent> focus;
    for (qsizetype i = from; i < heard.size(); ++i) {
      if (heard[i].event == QLatin1String("focus") || heard[i].event == QLatin1String("window"))
        focus.append(heard[i]);
    }
    const QString landed = name.isEmpty() && !focus.isEmpty() ? focus.last().name : name;
    const bool well = !focus.isEmpty() && !landed.trimmed().isEmpty() &&
                      std::all_of(focus.cbegin(), focus.cend(), [&](const HeardEvent& e) {
                        return e.event == QLatin1String("focus") && e.name == landed;
                      });
    if (well) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "after " << what.toStdString() << " the reader heard, not only \""
                                         << landed.toStdString() << "\":\n"
                                         << transcript(heard, from);
  }
};

// A full-screen viewer over a section and the calendar's grid, by keyboard alone; a ctest case of its own.
class ScreenReaderViewerE2ETest : public ScreenReaderFocusE2ETest {
 protected:
  ScreenReaderViewerE2ETest() : ScreenReaderFocusE2ETest(QStringLiteral("screen-reader-viewer")) {}

  // The focus events heard after the first `from`, as "role: name".
  QStringList focusesHeard(qsizetype from) const {
    QStringList out;
    const QList<HeardEvent> heard = readHeard(client_->heardFile());
    for (qsizetype i = from; i < heard.size(); ++i)
      if (heard[i].event == QLatin1String("focus"))
        out << heard[i].role + QStringLiteral(": ") + heard[i].name;
    return out;
  }
};

class ScreenReaderRowsE2ETest : public ScreenReaderSignedInStartE2ETest {
 protected:
  ScreenReaderRowsE2ETest() : ScreenReaderSignedInStartE2ETest(QStringLiteral("screen-reader-rows")) {}
};

class ScreenReaderPanesE2ETest : public ScreenReaderSignedInStartE2ETest {
 protected:
  ScreenReaderPanesE2ETest() : ScreenReaderSignedInStartE2ETest(QStringLiteral("screen-reader-panes")) {}
};

// A stop of the walk down the rail: the section, the control Tab reaches first there (a list, walked row by row
// when `rows`, or the first card or row of a page), what shows once Return opened it, and in English the
// ordinary action taken there with where the keyboard is after it.
struct RailStop {
  QString section;
  QString first;
  bool rows;
  QString opened;
  std::function<::testing::AssertionResult()> act = {};
  // Whether the action is also what leaves the item (a page over the home screen, a menu), taken in Russian
  // too.
  bool leaves = false;
};

// Run in English ("en") and in Russian ("ru"), as the system's language gives it.
class ScreenReaderRailWalkE2ETest : public ScreenReaderFocusE2ETest,
                                    public ::testing::WithParamInterface<const char*> {
 protected:
  ScreenReaderRailWalkE2ETest()
      : ScreenReaderFocusE2ETest(QStringLiteral("screen-reader-rail-walk-") + QLatin1String(GetParam())) {
    if (russian())
      readerEnvironment_ = {{QStringLiteral("LC_MESSAGES"), QStringLiteral("ru_RU.UTF-8")},
                            {QStringLiteral("LANGUAGE"), QStringLiteral("ru")}};
  }
  static bool russian() { return QLatin1String(GetParam()) == QLatin1String("ru"); }

  // The control Tab reached, as the last focus heard after `from`: by a name, and in Russian by a Russian one
  // when the name is the client's text (a list's), not the seed's (an event's title).
  ::testing::AssertionResult heardByItsName(qsizetype from, const QString& what, bool clientText) {
    if (auto r = hearFocus(from, what, [](const HeardEvent&) { return true; }); !r) return r;
    const QList<HeardEvent> heard = readHeard(client_->heardFile());
    HeardEvent last;
    for (qsizetype i = from; i < heard.size(); ++i)
      if (heard[i].event == QLatin1String("focus")) last = heard[i];
    if (last.name.trimmed().isEmpty())
      return ::testing::AssertionFailure()
             << what.toStdString() << " was heard without a name: " << last.line().toStdString();
    if (clientText && russian() && !last.name.contains(QRegularExpression(QStringLiteral("[а-яА-ЯёЁ]"))))
      return ::testing::AssertionFailure()
             << what.toStdString() << " was heard in English: " << last.line().toStdString();
    return ::testing::AssertionSuccess();
  }

  // Return on the control that has the keyboard opens a sheet, heard as a dialog; Escape closes it, and the
  // keyboard is back on `opener`.
  ::testing::AssertionResult sheetOpensAndClosesBackOn(const QString& opener) {
    qsizetype mark = heardCount();
    if (auto r = press(QStringLiteral("Return")); !r) return r;
    if (auto r =
            hearFocus(mark, QStringLiteral("The sheet ") + opener + QStringLiteral(" opened, as a dialog"),
                      [](const HeardEvent& e) { return e.dialogRole == QLatin1String("dialog"); });
        !r)
      return r;
    mark = heardCount();
    if (auto r = press(QStringLiteral("Escape")); !r) return r;
    return keyboardStays(QStringLiteral("Escape from the sheet of ") + opener, mark, opener);
  }

  // Towards the rail the short way from a section's list: Shift+Tab through the bar above it (the rail's
  // sections are one stop, after its Search); from deeper in a long page openSection's Tab goes on.
  ::testing::AssertionResult backTowardsTheRail() {
    for (int i = 0; i < 8; ++i) {
      const QString focused = client_->focused();
      if (focused.contains(QStringLiteral("home-rail-")) &&
          !focused.contains(QStringLiteral("home-rail-search")))
        break;
      if (auto r = press(QStringLiteral("shift+Tab")); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }

  // What the reader had heard before the Return that opened the stop's item, and the control it was pressed
  // on (its path).
  qsizetype returned_ = 0;
  QString openedFrom_;

  // The rail's sections, each with what a member does there by keyboard.
  QList<RailStop> railStops() {
    return {
        // The church page: its next service opens the visit page, heard on its Back, which returns to it.
        {QStringLiteral("home-rail-church"), QStringLiteral("visit-card-next-service"), false,
         QStringLiteral("visit-church-screen"),
         [&] {
           qsizetype mark = heardCount();
           if (auto r = keyboardStays(QStringLiteral("Return on the next service"), mark,
                                      QStringLiteral("visit-church-screen/top-bar-back"));
               !r)
             return r;
           if (auto r = press(QStringLiteral("Return")); !r) return r;
           return keyboardStays(QStringLiteral("Back from the visit page"), mark,
                                QStringLiteral("visit-card-next-service"));
         },
         true},
        // A contact opens beside the list, said by its name, with the keyboard left on the list.
        {QStringLiteral("home-rail-contacts"), QStringLiteral("contacts-list"), true,
         QStringLiteral("contact-detail-name"),
         [&] {
           return keyboardStays(QStringLiteral("Return on a contact"), heardCount(),
                                QStringLiteral("contacts-list"));
         }},
        // A chat opens on its composer, heard as a field; Escape leaves the keyboard there.
        {QStringLiteral("home-rail-chats"), QStringLiteral("chat-list-rows"), true,
         QStringLiteral("composer-field"),
         [&] {
           const qsizetype mark = heardCount();
           if (auto r =
                   keyboardStays(QStringLiteral("Return on a chat"), mark, QStringLiteral("composer-field"));
               !r)
             return r;
           if (auto r = press(QStringLiteral("Escape")); !r) return r;
           return keyboardStays(QStringLiteral("Escape in the composer"), mark,
                                QStringLiteral("composer-field"));
         }},
        // The settings: the privacy section's first switch, flipped by Space and heard so, keeps the keyboard.
        {QStringLiteral("home-rail-module-settings"), QStringLiteral("settings-row-privacy"), false,
         QStringLiteral("settings-privacy-birth-year-switch"),
         [&] {
           if (auto r =
                   moveTo(QStringLiteral("settings-privacy-birth-year-switch"), QStringLiteral("Tab"), 20);
               !r)
             return r;
           const qsizetype mark = heardCount();
           if (auto r = press(QStringLiteral("space")); !r) return r;
           if (auto r = hear(QStringLiteral("checked"), mark, QStringLiteral("The switch flipped on"),
                             [](const HeardEvent& e) { return e.role == QLatin1String("check box"); });
               !r) {
             if (auto off = hear(QStringLiteral("unchecked"), mark, QStringLiteral("The switch flipped"),
                                 [](const HeardEvent& e) { return e.role == QLatin1String("check box"); });
                 !off)
               return r << off.message();
           }
           return keyboardStays(QStringLiteral("Space on a switch"), mark,
                                QStringLiteral("settings-privacy-birth-year-switch"));
         }},
        // A song opens beside the list; its settings sheet opens and closes back on its button.
        {QStringLiteral("home-rail-module-worship"), QStringLiteral("songs-list"), true,
         QStringLiteral("song-detail-sheet"),
         [&] {
           if (auto r = keyboardStays(QStringLiteral("Return on a song"), heardCount(),
                                      QStringLiteral("songs-list"));
               !r)
             return r;
           if (auto r = moveTo(QStringLiteral("song-detail-settings")); !r) return r;
           return sheetOpensAndClosesBackOn(QStringLiteral("song-detail-settings"));
         }},
        // A group opens beside the list; the filters sheet opens and closes back on its button.
        {QStringLiteral("home-rail-module-smallGroups"), QStringLiteral("groups-own-list"), true,
         QStringLiteral("group-info-card"),
         [&] {
           if (auto r = keyboardStays(QStringLiteral("Return on a group"), heardCount(),
                                      QStringLiteral("groups-own-list"));
               !r)
             return r;
           if (auto r = moveTo(QStringLiteral("groups-filter-button"), QStringLiteral("shift+Tab"), 10); !r)
             return r;
           return sheetOpensAndClosesBackOn(QStringLiteral("groups-filter-button"));
         }},
        {QStringLiteral("home-rail-module-ministries"), QStringLiteral("ministries-list"), true,
         QStringLiteral("ministry-info-card"),
         [&] {
           return keyboardStays(QStringLiteral("Return on a ministry"), heardCount(),
                                QStringLiteral("ministries-list"));
         }},
        // A member's row opens its menu of actions; Escape closes it back on the list.
        {QStringLiteral("home-rail-module-membership"), QStringLiteral("members-list"), true,
         QStringLiteral("member-row-menu"),
         [&] {
           const qsizetype mark = returned_;
           if (auto r = hearFocus(mark, QStringLiteral("The member's menu"),
                                  [](const HeardEvent& e) { return !e.name.isEmpty(); });
               !r)
             return r;
           if (auto r = press(QStringLiteral("Escape")); !r) return r;
           return keyboardStays(QStringLiteral("Escape from a member's menu"), mark,
                                QStringLiteral("members-list"));
         },
         true},
        // An idea opens beside the list; its vote keeps the keyboard.
        {QStringLiteral("home-rail-module-idea"), QStringLiteral("ideas-list"), true,
         QStringLiteral("board-detail-title"),
         [&] {
           if (auto r = moveTo(QStringLiteral("board-detail-vote"), QStringLiteral("Tab"), 10); !r) return r;
           const qsizetype mark = heardCount();
           if (auto r = press(QStringLiteral("space")); !r) return r;
           return keyboardStays(QStringLiteral("Space on the vote"), mark,
                                QStringLiteral("board-detail-vote"));
         }},
        // A form opens beside the list; Escape closes it back on the list.
        {QStringLiteral("home-rail-module-forms"), QStringLiteral("forms-list"), true,
         QStringLiteral("form-fill-body"),
         [&] {
           const qsizetype mark = heardCount();
           if (auto r = moveTo(QStringLiteral("form-fill-submit"), QStringLiteral("Tab"), 20); !r) return r;
           if (auto r = press(QStringLiteral("Escape")); !r) return r;
           return keyboardStays(QStringLiteral("Escape from a form"), mark, QStringLiteral("forms-list"));
         }},
        // The calendar's week beside its grid: an event opens in the week's place and takes the keyboard
        // there; Back on its page puts the keyboard back on the event's tile in the week.
        {QStringLiteral("home-rail-module-calendar"), QStringLiteral("pane-agenda-event-"), false,
         QStringLiteral("calendar-event-detail"),
         [&] {
           const QString tile = openedFrom_.section(QLatin1Char('/'), -1);
           if (auto r = keyboardStays(QStringLiteral("Return on an event of the week"), returned_,
                                      QStringLiteral("calendar-event-detail"));
               !r)
             return r;
           if (auto r = hearFocus(returned_, QStringLiteral("The event's page"),
                                  [](const HeardEvent& e) { return !e.name.trimmed().isEmpty(); });
               !r)
             return r;
           if (auto r = moveTo(QStringLiteral("top-bar-back"), QStringLiteral("shift+Tab"), 10); !r) return r;
           const qsizetype mark = heardCount();
           if (auto r = press(QStringLiteral("Return")); !r) return r;
           return keyboardStays(QStringLiteral("Back from the event"), mark, tile, [](const QString& path) {
             return path.contains(QStringLiteral("calendar-pane-agenda"));
           });
         },
         true},
        {QStringLiteral("home-rail-module-events"), QStringLiteral("events-list"), true,
         QStringLiteral("event-page-body"),
         [&] {
           return keyboardStays(QStringLiteral("Return on an event"), heardCount(),
                                QStringLiteral("events-list"));
         }},
        // A task opens beside the list; the list's "All", chosen, keeps the keyboard and is never said to be
        // unchecked.
        {QStringLiteral("home-rail-module-tasks"), QStringLiteral("task-list-rows"), true,
         QStringLiteral("task-card-title"),
         [&] {
           if (auto r = keyboardStays(QStringLiteral("Return on a task"), heardCount(),
                                      QStringLiteral("task-list-rows"));
               !r)
             return r;
           // The segments stand above the search field and the list, as they show.
           if (auto r = moveTo(QStringLiteral("tasks-segment-all"), QStringLiteral("shift+Tab"), 10); !r)
             return r;
           const qsizetype mark = heardCount();
           if (auto r = press(QStringLiteral("Return")); !r) return r;
           if (auto r = keyboardStays(QStringLiteral("Return on \"All\""), mark,
                                      QStringLiteral("tasks-segment-all"));
               !r)
             return r;
           // A tab just chosen is never said to be unchecked.
           const QList<HeardEvent> heard = readHeard(client_->heardFile());
           for (qsizetype i = mark; i < heard.size(); ++i)
             if (heard[i].event == QLatin1String("unchecked") && heard[i].role == QLatin1String("page tab") &&
                 heard[i].name.startsWith(QStringLiteral("All")))
               return ::testing::AssertionFailure()
                      << "\"All\" chosen was heard as " << heard[i].line().toStdString() << ":\n"
                      << transcript(heard, mark);
           return ::testing::AssertionSuccess();
         }},
    };
  }
};

TEST_F(ScreenReaderE2ETest, AReaderHearsTheSignInTheAnnouncementTheChatsTheMessagesAndTheLogOutDialog) {
  client_.emplace(home_.path(), QStringLiteral("first"), backend_, display_, ClientRun::Keyring::unlocked);
  ClientRun& client = *client_;
  client.setScreenReader(true);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/market"))) << E2ESteps::describe(client);
  ASSERT_TRUE(display_.focusWindow(QStringLiteral("Halvoren")));

  // Sign in: the phone field, then the code field, each heard by its name as it takes the keyboard.
  ASSERT_TRUE(moveTo(QStringLiteral("welcome-sign-in")));
  qsizetype mark = heardCount();
  ASSERT_TRUE(press(QStringLiteral("Return")));
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/auth/phone"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.waitForFocus(client, QStringLiteral("phone-entry-field")));
  EXPECT_TRUE(hearFocus(mark, QStringLiteral("The phone field by its name"), [](const HeardEvent& e) {
    return e.role == QLatin1String("text") && e.name.contains(QStringLiteral("Phone"), Qt::CaseInsensitive);
  }));
  EXPECT_TRUE(fieldHeardFirstAsFocus(mark));
  ASSERT_TRUE(display_.type(kDemoPhoneDigits));
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(moveTo(QStringLiteral("documents-card-item-%1/document-consent-checkbox").arg(i)));
    ASSERT_TRUE(press(QStringLiteral("space")));
  }
  ASSERT_TRUE(moveTo(QStringLiteral("phone-entry-submit")));
  mark = heardCount();
  ASSERT_TRUE(press(QStringLiteral("Return")));
  const std::optional<QString> code = backend_.waitForCode(kDemoPhone, 30000);
  ASSERT_TRUE(code) << backend_.output().constData();
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/auth/otp"))) << E2ESteps::describe(client);
  EXPECT_TRUE(hearFocus(mark, QStringLiteral("The code field by its name"), [](const HeardEvent& e) {
    return e.role == QLatin1String("text") && e.name.contains(QStringLiteral("code"), Qt::CaseInsensitive);
  }));
  EXPECT_TRUE(fieldHeardFirstAsFocus(mark));

  // The announcement greets the user: its OK is heard inside an alert that carries its title and text, and
  // it is the last thing heard take the keyboard: the code page on its way out keeps it neither until it has
  // gone nor after the alert came, and nothing nameless is focused on the way.
  mark = heardCount();
  ASSERT_TRUE(display_.type(*code));
  ASSERT_TRUE(steps_.arriveHomeByKeyboard(
      client,
      [&] {
        const auto inTheAlert = [](const HeardEvent& e) {
          return e.dialogRole == QLatin1String("alert") && e.dialogName.contains(kAnnouncementTitle) &&
                 (e.dialogName + e.dialogDescription).contains(kAnnouncementBody);
        };
        if (auto r =
                hearFocus(mark, QStringLiteral("The announcement as an alert with its text"), inTheAlert);
            !r)
          return r;
        // Two more listings of the client's window: the code page has gone by then.
        client.waitForNextListing(5000);
        client.waitForNextListing(5000);
        const QList<HeardEvent> heard = readHeard(client.heardFile());
        std::optional<HeardEvent> last;
        for (qsizetype i = mark; i < heard.size(); ++i)
          if (heard[i].event == QLatin1String("focus")) last = heard[i];
        if (!last || !inTheAlert(*last))
          return ::testing::AssertionFailure() << "after the code, the reader heard last "
                                               << (last ? last->line().toStdString() : std::string("nothing"))
                                               << ", not the announcement's OK; the keyboard is on \""
                                               << client.focused().toStdString() << "\"; the reader heard:\n"
                                               << transcript(heard, mark);
        return heardWell(heard.mid(mark));
      },
      kKeyMs));

  // The chats list: each Down is heard as the next row, by the chat's name.
  ASSERT_TRUE(moveTo(QStringLiteral("chat-list-rows")));
  mark = heardCount();
  QStringList rows;
  for (int i = 0; i < 3; ++i) {
    QString name;
    ASSERT_TRUE(pressAndHearRow(QStringLiteral("Down"), &name)) << "Down ×3 heard " << rows.size() << " rows";
    rows << name;
  }
  const QList<HeardEvent> afterDowns = readHeard(client.heardFile());
  EXPECT_EQ(QSet<QString>(rows.begin(), rows.end()).size(), 3)
      << "Down ×3 heard " << rows.join(QStringLiteral(" | ")).toStdString() << ":\n"
      << transcript(afterDowns, mark);
  for (const QString& row : rows) EXPECT_FALSE(row.trimmed().isEmpty()) << transcript(afterDowns, mark);

  // Into the chat, and its messages: Up and Down are heard as messages, each by its sender (or "You") and
  // its text as the backend holds it.
  ASSERT_TRUE(press(QStringLiteral("Return")));
  ASSERT_TRUE(steps_.waitForFocus(client, QStringLiteral("chat-detail-")));
  const QRegularExpressionMatch chat =
      QRegularExpression(QStringLiteral("chat-detail-(\\d+)")).match(client.focused());
  ASSERT_TRUE(chat.hasMatch()) << client.focused().toStdString();
  ASSERT_TRUE(moveTo(QStringLiteral("composer-field")));
  ASSERT_TRUE(moveTo(QStringLiteral("message-list-view"), QStringLiteral("shift+Tab")));
  // Each message as a reader should say it: its sender (or "You") first, then its text when it has one.
  QList<std::pair<QString, QString>> said;
  for (const QJsonObject& m : backendMessages(backend_, chat.captured(1).toLongLong()))
    said.append(
        {m[QStringLiteral("senderName")].toString(), m[QStringLiteral("content")].toString().simplified()});
  ASSERT_FALSE(said.isEmpty()) << "the opened chat has no messages on the backend";
  mark = heardCount();
  QStringList messages;
  for (const QString& key : {QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Down")}) {
    QString name;
    ASSERT_TRUE(pressAndHearRow(key, &name));
    messages << name;
  }
  const QList<HeardEvent> afterMessages = readHeard(client.heardFile());
  EXPECT_NE(messages[0], messages[1]) << transcript(afterMessages, mark);
  EXPECT_EQ(messages[0], messages[2]) << "Down did not return to the message Up left\n"
                                      << transcript(afterMessages, mark);
  for (const QString& message : messages) {
    const QString heard = message.simplified();
    EXPECT_TRUE(std::any_of(said.begin(), said.end(),
                            [&](const std::pair<QString, QString>& m) {
                              const bool bySender = heard.startsWith(m.first + QLatin1Char(',')) ||
                                                    heard.startsWith(QStringLiteral("You,"));
                              return bySender && heard.contains(m.second);
                            }))
        << "\"" << message.toStdString() << "\" is no message of the chat read by its sender and text\n"
        << transcript(afterMessages, mark);
  }

  // The divider between the chats and the chat is no stop of its own: Tab from the chats pane's last control
  // goes into the chat.
  ASSERT_TRUE(moveTo(QStringLiteral("chat-list-rows")));
  mark = heardCount();
  for (int i = 0; i < 10 && client.focused().contains(QStringLiteral("chats-pane-list")); ++i)
    ASSERT_TRUE(press(QStringLiteral("Tab")));
  EXPECT_TRUE(client.focused().contains(QStringLiteral("chats-pane-detail")))
      << "Tab out of the chats went to \"" << client.focused().toStdString() << "\", heard as:\n"
      << transcript(readHeard(client.heardFile()), mark);

  // Log out: the dialog is heard asking its question as its button takes the keyboard.
  // The rail is one Tab stop, at the section shown; Down walks it.
  ASSERT_TRUE(moveTo(QStringLiteral("home-rail-chats")));
  ASSERT_TRUE(moveTo(QStringLiteral("home-rail-module-settings"), QStringLiteral("Down"), 20));
  ASSERT_TRUE(press(QStringLiteral("Return")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("settings-screen"))) << E2ESteps::describe(client);
  ASSERT_TRUE(moveTo(QStringLiteral("settings-row-log-out"), QStringLiteral("Tab"), 120));
  mark = heardCount();
  ASSERT_TRUE(press(QStringLiteral("Return")));
  ASSERT_TRUE(steps_.waitForFocus(client, QStringLiteral("halvoren-dialog-primary")));
  EXPECT_TRUE(hearFocus(mark, QStringLiteral("The \"Log out?\" dialog"), [](const HeardEvent& e) {
    return e.role == QLatin1String("push button") && e.dialogRole == QLatin1String("dialog") &&
           (e.dialogName + e.dialogDescription).contains(QStringLiteral("Log out?"));
  }));

  // Confirmed: the next control heard is the sign-in screen's button, with no key pressed (the keyboard is
  // not given back to the row of a screen that goes, nor to what is left of it; the window holds it between).
  mark = heardCount();
  ASSERT_TRUE(press(QStringLiteral("Return")));
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/market"))) << E2ESteps::describe(client);
  EXPECT_TRUE(steps_.waitForFocus(client, QStringLiteral("welcome-sign-in")));
  HeardEvent afterDialog;
  EXPECT_TRUE(hearFocus(
      mark, QStringLiteral("The keyboard after the dialog"),
      [](const HeardEvent& e) { return e.dialogRole.isEmpty() && e.role != QLatin1String("frame"); },
      &afterDialog));
  EXPECT_TRUE(afterDialog.role == QLatin1String("push button") &&
              afterDialog.name == QStringLiteral("Sign in"))
      << "after \"Log out\" the reader heard first " << afterDialog.line().toStdString() << ":\n"
      << transcript(readHeard(client.heardFile()), mark);
  EXPECT_TRUE(heardWell(readHeard(client.heardFile())));
  ASSERT_TRUE(steps_.quit(client));
}

// A start of a client that was signed in before, with nothing to greet the user with: the keyboard is on the
// rail's section shown (Chats) with no key pressed, read by its name as a tab, and the first Tab goes on to
// the rail's Search drawn under the sections, before the screen beside the rail.
TEST_F(ScreenReaderSignedInStartE2ETest, AtStartTheRailsSectionShownIsHeardAndTabGoesOnToItsSearch) {
  {
    ClientRun first(home_.path(), QStringLiteral("first"), backend_, display_, ClientRun::Keyring::unlocked);
    ASSERT_TRUE(first.start());
    ASSERT_TRUE(first.waitForScreen(QStringLiteral("/market"))) << E2ESteps::describe(first);
    ASSERT_TRUE(steps_.signIn(first, kDemoPhoneDigits, kDemoPhone));
    ASSERT_TRUE(steps_.quit(first));
  }
  client_.emplace(home_.path(), QStringLiteral("again"), backend_, display_, ClientRun::Keyring::unlocked);
  ClientRun& client = *client_;
  client.setScreenReader(true);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/home"))) << E2ESteps::describe(client);
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("home-rail")).has_value()) << E2ESteps::describe(client);
  ASSERT_TRUE(display_.focusWindow(QStringLiteral("Halvoren")));
  EXPECT_TRUE(steps_.waitForFocus(client, QStringLiteral("home-rail-chats")));
  EXPECT_TRUE(hearFocus(0, QStringLiteral("The rail's Chats at start"), [](const HeardEvent& e) {
    return e.role == QLatin1String("page tab") && e.name.startsWith(QStringLiteral("Chats"));
  }));
  const qsizetype mark = heardCount();
  ASSERT_TRUE(press(QStringLiteral("Tab")));
  EXPECT_TRUE(client.focused().contains(QStringLiteral("home-rail-search")))
      << "the first Tab is on \"" << client.focused().toStdString() << "\", heard as:\n"
      << transcript(readHeard(client.heardFile()), mark);
  EXPECT_TRUE(hearFocus(mark, QStringLiteral("The first Tab on the rail's Search"), [](const HeardEvent& e) {
    return e.role == QLatin1String("push button") && e.name == QLatin1String("Search");
  }));
  EXPECT_TRUE(heardWell(readHeard(client.heardFile())));
  ASSERT_TRUE(steps_.quit(client));
}

// Signed in by keyboard past the announcement, the member lands on today's key event as home: the page shows
// their sign-ups, and the reader never hears that they could not be loaded.
TEST_F(ScreenReaderKeyEventE2ETest, TheKeyEventsPageAsHomeNeverSaysTheSignUpsThatLoadedFailed) {
  client_.emplace(home_.path(), QStringLiteral("first"), backend_, display_, ClientRun::Keyring::unlocked);
  ClientRun& client = *client_;
  client.setScreenReader(true);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/market"))) << E2ESteps::describe(client);
  ASSERT_TRUE(display_.focusWindow(QStringLiteral("Halvoren")));
  ASSERT_TRUE(moveTo(QStringLiteral("welcome-sign-in")));
  ASSERT_TRUE(press(QStringLiteral("Return")));
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/auth/phone"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.signInFromPhoneEntry(client, kDemoPhoneDigits, kDemoPhone, QString()));
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/announcements"))) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.waitForFocus(client, QStringLiteral("announcement-gate-ok")));
  const qsizetype mark = heardCount();
  ASSERT_TRUE(press(QStringLiteral("Return")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("event-page-body"))) << E2ESteps::describe(client);
  // The page takes the keyboard once it has shown the programme; whatever it said as it came is heard by then.
  ASSERT_TRUE(hearFocus(mark, QStringLiteral("The key event's page taking the keyboard"),
                        [](const HeardEvent& e) { return e.role == QLatin1String("push button"); }));
  EXPECT_FALSE(client.widget(QStringLiteral("event-schedule-my-failed"))) << "the sign-ups loaded";
  const QList<HeardEvent> heard = readHeard(client.heardFile());
  for (qsizetype i = mark; i < heard.size(); ++i)
    EXPECT_FALSE(heard[i].name.contains(QStringLiteral("sign-ups"))) << "heard:\n" << transcript(heard, mark);
  ASSERT_TRUE(steps_.quit(client));
}

// The lists of the rail's sections are walked by keyboard as the chats are: contacts and songs, each heard row
// by row as Down moves and opened by Return. A date is chosen by ear: each wheel of the date sheet is heard
// with the label it shows ("2", "January", "2027"), never the row it stands on, and a turn is heard as the new
// label.
TEST_F(ScreenReaderListsE2ETest, ContactsAndSongsAreWalkedAndOpenedByKeyboardAndADateIsChosenByEar) {
  ASSERT_TRUE(startSignedInWithReader());
  ClientRun& client = *client_;
  ASSERT_TRUE(press(QStringLiteral("Tab")));

  ASSERT_TRUE(openSection(QStringLiteral("home-rail-contacts")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("contacts-list"))) << E2ESteps::describe(client);
  ASSERT_TRUE(moveTo(QStringLiteral("contacts-list")));
  ASSERT_TRUE(hearThreeRows(QStringLiteral("contacts")));
  ASSERT_TRUE(press(QStringLiteral("Return")));
  EXPECT_TRUE(client.waitForWidget(QStringLiteral("contact-detail-name"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("1-contact"));

  ASSERT_TRUE(openSection(QStringLiteral("home-rail-module-worship")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("songs-list"))) << E2ESteps::describe(client);
  ASSERT_TRUE(moveTo(QStringLiteral("songs-list")));
  ASSERT_TRUE(hearThreeRows(QStringLiteral("songs")));
  ASSERT_TRUE(press(QStringLiteral("Return")));
  EXPECT_TRUE(client.waitForWidget(QStringLiteral("song-detail-sheet"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("2-song"));
  ASSERT_TRUE(press(QStringLiteral("Escape")));

  // The public visit form, by keyboard: its date row opens the date sheet on the wheels.
  ASSERT_TRUE(openSection(QStringLiteral("home-rail-module-forms")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("forms-list"))) << E2ESteps::describe(client);
  ASSERT_TRUE(moveTo(QStringLiteral("forms-list")));
  bool atVisit = false;
  for (int i = 0; i < 12 && !atVisit; ++i) {
    QString name;
    ASSERT_TRUE(pressAndHearRow(QStringLiteral("Down"), &name));
    atVisit = name.contains(QStringLiteral("Plan a visit"));
  }
  ASSERT_TRUE(atVisit) << transcript(readHeard(client.heardFile()));
  ASSERT_TRUE(press(QStringLiteral("Return")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("form-field-visitDate"))) << E2ESteps::describe(client);
  ASSERT_TRUE(moveTo(QStringLiteral("form-field-visitDate")));
  qsizetype mark = heardCount();
  ASSERT_TRUE(press(QStringLiteral("Return")));
  ASSERT_TRUE(steps_.waitForFocus(client, QStringLiteral("halvoren-date-picker")));
  ASSERT_TRUE(moveTo(QStringLiteral("halvoren-date-wheel-")));
  HeardEvent wheel;
  ASSERT_TRUE(hearFocus(
      mark, QStringLiteral("A date wheel with the label it shows"),
      [](const HeardEvent& e) { return e.role == QLatin1String("spin box"); }, &wheel));
  const auto readsALabel = [](const HeardEvent& e) {
    // A day is a number of the month, a month a name, a year this century's: never a row's index with a
    // decimal point.
    bool number = false;
    const int n = e.value.toInt(&number);
    return !e.value.isEmpty() && !e.value.contains(QLatin1Char('.')) &&
           (!number || (n >= 1 && n <= 31) || n >= 2000);
  };
  EXPECT_TRUE(readsALabel(wheel)) << "heard " << wheel.line().toStdString();
  mark = heardCount();
  ASSERT_TRUE(press(QStringLiteral("Down")));
  const bool turned = eventually(
      [&] {
        const QList<HeardEvent> events = readHeard(client.heardFile());
        for (qsizetype i = mark; i < events.size(); ++i)
          if (events[i].event == QLatin1String("value") && events[i].value != wheel.value &&
              readsALabel(events[i]))
            return true;
        return false;
      },
      20000);
  EXPECT_TRUE(turned) << "a turn of " << wheel.line().toStdString() << " was heard as:\n"
                      << transcript(readHeard(client.heardFile()), mark);
  // Every wheel of the sheet, as Tab reaches it: the day, the month by its name and the year.
  QStringList wheels;
  for (int i = 0; i < 6 && wheels.size() < 3; ++i) {
    mark = heardCount();
    ASSERT_TRUE(press(QStringLiteral("Tab")));
    HeardEvent next;
    if (hearFocus(
            mark, QStringLiteral("the next control"), [](const HeardEvent&) { return true; }, &next) &&
        next.role == QLatin1String("spin box")) {
      EXPECT_TRUE(readsALabel(next)) << "heard " << next.line().toStdString();
      wheels << next.name + QLatin1Char('=') + next.value;
    }
  }
  EXPECT_TRUE(std::any_of(
      wheels.begin(), wheels.end(),
      [](const QString& w) { return w.startsWith(QStringLiteral("Month=")) && !w.back().isDigit(); }))
      << "the wheels were heard as " << wheels.join(QStringLiteral(", ")).toStdString();
  steps_.keep(client, QStringLiteral("3-date"));
  EXPECT_TRUE(heardWell(readHeard(client.heardFile())));
  ASSERT_TRUE(steps_.quit(client));
}

// What changes away from the keyboard is spoken: a message another member sends into the chat that is read is
// said as its sender and text while the keyboard stays in the composer, and with the server gone the church
// page's connection banner is heard as an alert as it shows.
TEST_F(ScreenReaderChangesE2ETest, ANewMessageAndTheConnectionBannerAreSpokenWhereverTheKeyboardIs) {
  constexpr qint64 kPersonalChatId = 1;
  constexpr qint64 kMariaId = 102;  // the demo user's partner in the personal chat
  ASSERT_TRUE(startSignedInWithReader());
  ClientRun& client = *client_;
  ASSERT_TRUE(openChatAtItsComposer(kPersonalChatId));

  qsizetype mark = heardCount();
  const QString text = QStringLiteral("See you at six");
  ASSERT_TRUE(backend_.sendChatMessage(kPersonalChatId, kMariaId, text)) << backend_.output().constData();
  HeardEvent said;
  EXPECT_TRUE(hear(
      QStringLiteral("showing"), mark, QStringLiteral("The new message, by its sender and text"),
      [&](const HeardEvent& e) {
        return e.role == QLatin1String("notification") && e.name.endsWith(QStringLiteral(": ") + text) &&
               e.name.size() > text.size() + 2;
      },
      &said));
  EXPECT_TRUE(client.focused().contains(QStringLiteral("composer-field")))
      << "the keyboard went to \"" << client.focused().toStdString() << "\"";
  steps_.keep(client, QStringLiteral("1-message-said"));

  ASSERT_TRUE(openSection(QStringLiteral("home-rail-church")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("church-tab-body"))) << E2ESteps::describe(client);
  mark = heardCount();
  ASSERT_TRUE(backend_.setReachable(false));
  // The client waits a while before it calls the connection lost.
  EXPECT_TRUE(hear(
      QStringLiteral("showing"), mark, QStringLiteral("The connection banner as an alert"),
      [](const HeardEvent& e) {
        // Qt's bridge names the alert role "alert message".
        return e.role.startsWith(QLatin1String("alert")) &&
               e.name == QLatin1String("Updates are arriving late") && !e.description.isEmpty();
      },
      nullptr, 120000));
  steps_.keep(client, QStringLiteral("2-banner-said"));
  ASSERT_TRUE(backend_.setReachable(true));
  EXPECT_TRUE(heardWell(readHeard(client.heardFile())));
  ASSERT_TRUE(steps_.quit(client));
}

// A message another member sends into the open chat is heard as a row added to the chat's messages, the list
// a reader names, by its sender and text: a reader that counts the list's items counts it, and one walking the
// list finds it.
TEST_F(ScreenReaderRowsE2ETest, ANewMessageIsHeardAsARowAddedToTheMessagesList) {
  constexpr qint64 kPersonalChatId = 1;
  constexpr qint64 kMariaId = 102;  // the demo user's partner in the personal chat
  ASSERT_TRUE(startSignedInWithReader());
  ClientRun& client = *client_;
  ASSERT_TRUE(openChatAtItsComposer(kPersonalChatId));
  // The list a reader names as the messages: the one the keyboard reaches by Shift+Tab from the composer.
  qsizetype mark = heardCount();
  ASSERT_TRUE(moveTo(QStringLiteral("message-list-view"), QStringLiteral("shift+Tab")));
  HeardEvent messages;
  ASSERT_TRUE(hearFocus(
      mark, QStringLiteral("The messages list"),
      [](const HeardEvent& e) { return e.role == QLatin1String("list") && !e.name.isEmpty(); }, &messages));
  ASSERT_TRUE(moveTo(QStringLiteral("composer-field")));

  mark = heardCount();
  const QString text = QStringLiteral("The hall is open from five");
  ASSERT_TRUE(backend_.sendChatMessage(kPersonalChatId, kMariaId, text)) << backend_.output().constData();
  HeardEvent added;
  EXPECT_TRUE(hear(
      QStringLiteral("child-added"), mark, QStringLiteral("The new message as a row added to the messages"),
      [&](const HeardEvent& e) {
        return e.role == messages.role && e.name == messages.name &&
               e.childRole == QLatin1String("list item") && e.childName.contains(text) &&
               !e.childName.startsWith(text);
      },
      &added));
  steps_.keep(client, QStringLiteral("1-row-added"));
  const QList<HeardEvent> heard = readHeard(client.heardFile());
  int rows = 0;
  for (qsizetype i = mark; i < heard.size(); ++i)
    rows += heard[i].event == QLatin1String("child-added") && heard[i].name == messages.name &&
            heard[i].childName.contains(text);
  EXPECT_EQ(rows, 1) << "one message, one row heard added:\n" << transcript(heard, mark);
  EXPECT_TRUE(client.focused().contains(QStringLiteral("composer-field")))
      << "the keyboard went to \"" << client.focused().toStdString() << "\"";
  EXPECT_TRUE(heardWell(heard));
  ASSERT_TRUE(steps_.quit(client));
}

// Down the rail into its modules hears the painted "More" above them, Return on the events section hears
// which section opened, and Tab round the events screen never stops on a screen's pane, which would be said
// with the page's texts before any control.
TEST_F(ScreenReaderPanesE2ETest, TheRailSaysMoreAndTheSectionOpenedAndNoPaneIsATabStop) {
  ASSERT_TRUE(startSignedInWithReader());
  ClientRun& client = *client_;
  qsizetype mark = heardCount();
  ASSERT_TRUE(openSection(QStringLiteral("home-rail-module-events")));
  EXPECT_TRUE(hearFocus(mark, QStringLiteral("The first module with the caption above it"),
                        [](const HeardEvent& e) { return e.description == QLatin1String("More"); }));
  // The rail's item Return was pressed on: the last tab heard.
  QString opened;
  for (const HeardEvent& e : readHeard(client.heardFile()))
    if (e.event == QLatin1String("focus") && e.role == QLatin1String("page tab")) opened = e.name;
  ASSERT_FALSE(opened.isEmpty()) << transcript(readHeard(client.heardFile()), mark);
  EXPECT_TRUE(hear(QStringLiteral("showing"), mark, QStringLiteral("The section Return opened"),
                   [&opened](const HeardEvent& e) {
                     return e.role == QLatin1String("notification") && !e.name.isEmpty() &&
                            opened.startsWith(e.name);
                   }));
  steps_.keep(client, QStringLiteral("1-section-said"));

  mark = heardCount();
  for (int i = 0; i < 25; ++i) ASSERT_TRUE(press(QStringLiteral("Tab")));
  const QList<HeardEvent> heard = readHeard(client.heardFile());
  QStringList panes;
  for (qsizetype i = mark; i < heard.size(); ++i) {
    if (heard[i].event == QLatin1String("focus") && heard[i].role == QLatin1String("panel"))
      panes << heard[i].line();
  }
  EXPECT_EQ(panes, QStringList()) << "Tab stopped on a pane; the reader heard:\n" << transcript(heard, mark);
  EXPECT_TRUE(heardWell(heard));
  ASSERT_TRUE(steps_.quit(client));
}

// Where the keyboard is after an ordinary action, as a reader hears it: on the form's first field with an
// error after a refused Submit, back on the message after Escape from the photo viewer, on the language row
// after the language was switched (the whole window's texts built again, both ways), and Ctrl+K's hits open
// what they name: a person their profile, a song the song.
TEST_F(ScreenReaderFocusE2ETest, TheKeyboardStaysWhereTheMemberActedAndThePalettesHitsOpen) {
  constexpr qint64 kPersonalChatId = 1;
  constexpr qint64 kMariaId = 102;  // the demo user's partner in the personal chat
  const std::optional<qint64> photo = backend_.sendChatFile(
      kPersonalChatId, kMariaId, QStringLiteral("image/png"), QStringLiteral("photo.png"));
  ASSERT_TRUE(photo) << backend_.output().constData();
  ASSERT_TRUE(startSignedInWithReader());
  ClientRun& client = *client_;
  ASSERT_TRUE(press(QStringLiteral("Tab")));

  // A form sent with a required field left empty.
  ASSERT_TRUE(openSection(QStringLiteral("home-rail-module-forms")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("forms-list"))) << E2ESteps::describe(client);
  ASSERT_TRUE(moveTo(QStringLiteral("forms-list")));
  bool atVisit = false;
  for (int i = 0; i < 12 && !atVisit; ++i) {
    QString name;
    ASSERT_TRUE(pressAndHearRow(QStringLiteral("Down"), &name));
    atVisit = name.contains(QStringLiteral("Plan a visit"));
  }
  ASSERT_TRUE(atVisit) << transcript(readHeard(client.heardFile()));
  ASSERT_TRUE(press(QStringLiteral("Return")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("form-field-visitDate"))) << E2ESteps::describe(client);
  ASSERT_TRUE(tabToAny({QStringLiteral("form-fill-submit"), QStringLiteral("public-form-submit")}));
  qsizetype mark = heardCount();
  ASSERT_TRUE(press(QStringLiteral("Return")));
  EXPECT_TRUE(keyboardStays(QStringLiteral("Submit with an empty required field"), mark,
                            QStringLiteral("form-field-"), [&](const QString& focused) {
                              const QRegularExpressionMatch field =
                                  QRegularExpression(QStringLiteral("(form-field-[A-Za-z]+)")).match(focused);
                              return field.hasMatch() &&
                                     client.widget(field.captured(1) + QStringLiteral("-error")).has_value();
                            }));
  steps_.keep(client, QStringLiteral("1-form-error"));

  // The photo Maria sent, the chat's newest message, opened by keyboard alone: Up onto it, Return opens it
  // as a click on it does; the viewer holds the keyboard until Escape closes it.
  ASSERT_TRUE(openSection(QStringLiteral("home-rail-chats")));
  ASSERT_TRUE(openChatAtItsComposer(kPersonalChatId));
  ASSERT_TRUE(moveTo(QStringLiteral("message-list-view"), QStringLiteral("shift+Tab")));
  ASSERT_TRUE(client.waitForSettledWidget(QStringLiteral("message-list-view/row-msg-srv-%1").arg(*photo)))
      << E2ESteps::describe(client);
  QString photoRow;
  ASSERT_TRUE(pressAndHearRow(QStringLiteral("Up"), &photoRow));
  mark = heardCount();
  ASSERT_TRUE(press(QStringLiteral("Return")));
  const bool viewerOpened = eventually(
      [&] {
        return client.widget(QStringLiteral("media-viewer")).has_value() ||
               (client.waitForNextListing(500), false);
      },
      20000);
  ASSERT_TRUE(viewerOpened) << "Return on the photo (heard as \"" << photoRow.toStdString()
                            << "\") opened no viewer; the keyboard is on \"" << client.focused().toStdString()
                            << "\" and the reader heard:\n"
                            << transcript(readHeard(client.heardFile()), mark);
  steps_.keep(client, QStringLiteral("2-photo"));
  EXPECT_TRUE(keyboardStays(QStringLiteral("Return on the photo"), mark, QStringLiteral("media-viewer")));
  mark = heardCount();
  ASSERT_TRUE(press(QStringLiteral("Escape")));
  EXPECT_TRUE(keyboardStays(QStringLiteral("Escape from the photo viewer"), mark,
                            QStringLiteral("message-list-view")));
  // The message is the last the reader says, after the list's name if that is said at all: a reader says
  // the latest focus, and the list's bare name would leave the member not knowing which message they are on.
  const auto focusOn = [](const HeardEvent& e) {
    return e.event == QLatin1String("focus") || e.event == QLatin1String("active-descendant");
  };
  const auto thePhoto = [&](const HeardEvent& e) {
    return focusOn(e) && e.role == QLatin1String("list item") && e.name == photoRow;
  };
  const bool photoHeard = eventually(
      [&] {
        const QList<HeardEvent> heard = readHeard(client.heardFile());
        return std::any_of(heard.begin() + std::min(mark, heard.size()), heard.end(), thePhoto);
      },
      20000);
  EXPECT_TRUE(photoHeard) << "the photo's message was not said after Escape; the reader heard:\n"
                          << transcript(readHeard(client.heardFile()), mark);
  client.waitForNextListing(2000);
  {
    const QList<HeardEvent> heard = readHeard(client.heardFile());
    const auto last = std::find_if(heard.crbegin(), heard.crend(), focusOn);
    EXPECT_TRUE(last != heard.crend() && thePhoto(*last))
        << "after Escape from the photo viewer the reader said last \""
        << (last != heard.crend() ? last->line().toStdString() : std::string()) << "\", not the message \""
        << photoRow.toStdString() << "\"; it heard:\n"
        << transcript(heard, mark);
  }

  // The language, switched to Russian and back on its screen beside the settings list.
  ASSERT_TRUE(openSection(QStringLiteral("home-rail-module-settings")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("settings-screen"))) << E2ESteps::describe(client);
  ASSERT_TRUE(moveTo(QStringLiteral("settings-row-language"), QStringLiteral("Tab"), 120));
  ASSERT_TRUE(press(QStringLiteral("Return")));
  for (const QString& code : {QStringLiteral("ru"), QStringLiteral("en")}) {
    const QString row = QStringLiteral("settings-language-") + code;
    ASSERT_TRUE(client.waitForWidget(row)) << E2ESteps::describe(client);
    ASSERT_TRUE(moveTo(row));
    mark = heardCount();
    ASSERT_TRUE(press(QStringLiteral("Return")));
    // The row that had the keyboard goes as the window's texts are built again: the reader hears the
    // keyboard land on the same row of the new page.
    ASSERT_TRUE(hearFocus(mark, QStringLiteral("The keyboard after the switch"),
                          [](const HeardEvent& e) { return e.role == QLatin1String("radio button"); }));
    EXPECT_TRUE(keyboardStays(QStringLiteral("switching the language to ") + code, mark, row));
    steps_.keep(client, QStringLiteral("3-language-") + code);
  }

  // Ctrl+K: a member opens their profile (or their contact), a song the song.
  ASSERT_TRUE(openFromThePalette(QStringLiteral("Maria"), QStringLiteral("search-hit-")));
  EXPECT_TRUE(eventually(
      [&] {
        return client.widget(QStringLiteral("person-profile")).has_value() ||
               client.widget(QStringLiteral("contact-detail-name")).has_value() ||
               (client.waitForNextListing(500), false);
      },
      20000))
      << "Return on the person opened no profile\n"
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("4-person"));
  ASSERT_TRUE(press(QStringLiteral("Escape")));
  ASSERT_TRUE(openFromThePalette(QStringLiteral("Morning Light"), QStringLiteral("search-hit-songs-")));
  EXPECT_TRUE(client.waitForWidget(QStringLiteral("song-detail"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("5-song"));
  ASSERT_TRUE(steps_.quit(client));
}

// In the open chat, by keyboard alone: an announcement published while the keyboard is in the composer, then
// while it is on the messages, is acknowledged with Return on its OK, and the keyboard is back where it was;
// a file attached through the attach sheet's File tab and sent from its preview sheet leaves the keyboard in
// the composer.
TEST_F(ScreenReaderFocusBackE2ETest, AfterAnAnnouncementOrAFilesPreviewTheKeyboardIsBackInTheChat) {
  constexpr qint64 kPersonalChatId = 1;
  const QString path = home_.filePath(QStringLiteral("order-of-service.txt"));
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Order of service\n");
  }
  ASSERT_TRUE(startSignedInWithReader());
  ClientRun& client = *client_;
  ASSERT_TRUE(openChatAtItsComposer(kPersonalChatId));

  struct Place {
    const char* what;
    QString control;
    QString key;  // from the composer to it
  };
  const Place places[] = {
      {"the composer", QStringLiteral("composer-field"), {}},
      {"the messages", QStringLiteral("message-list-view"), QStringLiteral("shift+Tab")},
  };
  int published = 0;
  for (const Place& place : places) {
    SCOPED_TRACE(place.what);
    if (!place.key.isEmpty()) {
      ASSERT_TRUE(moveTo(place.control, place.key));
    }
    ASSERT_TRUE(backend_.publishAnnouncement(QStringLiteral("Choir practice"),
                                             QStringLiteral("Practice moves to Friday %1").arg(++published)))
        << backend_.output().constData();
    ASSERT_TRUE(steps_.waitForFocus(client, QStringLiteral("announcement-gate-ok")))
        << E2ESteps::describe(client);
    steps_.keep(client, QStringLiteral("%1-announcement").arg(published));
    const qsizetype mark = heardCount();
    ASSERT_TRUE(press(QStringLiteral("Return")));
    EXPECT_TRUE(
        keyboardStays(QStringLiteral("OK on the announcement that came in ") + QLatin1String(place.what),
                      mark, place.control));
    steps_.keep(client, QStringLiteral("%1-back").arg(published));
  }

  // A file: the attach button, the File tab, its button, the file's path typed into the dialog, then Send on
  // the preview sheet.
  ASSERT_TRUE(moveTo(QStringLiteral("composer-field")));
  ASSERT_TRUE(moveTo(QStringLiteral("composer-attach"), QStringLiteral("shift+Tab"), 6));
  ASSERT_TRUE(press(QStringLiteral("Return")));
  ASSERT_TRUE(steps_.waitForFocus(client, QStringLiteral("attach-tab-")));
  ASSERT_TRUE(moveTo(QStringLiteral("attach-tab-file"), QStringLiteral("Right"), 6));
  ASSERT_TRUE(press(QStringLiteral("Return")));
  ASSERT_TRUE(moveTo(QStringLiteral("attach-primary"), QStringLiteral("Tab"), 6));
  ASSERT_TRUE(press(QStringLiteral("Return")));
  // The dialog is a window of its own, its name field the keyboard's as it opens; the client's trace lists its
  // widgets but not its focus.
  ASSERT_TRUE(client.waitForSettledWidget(QStringLiteral("fileNameEdit"))) << E2ESteps::describe(client);
  ASSERT_TRUE(display_.key(QStringLiteral("ctrl+a")));
  ASSERT_TRUE(display_.type(path));
  ASSERT_TRUE(display_.key(QStringLiteral("Return")));
  // With the dialog gone, the window is in front again, as a window manager puts it back.
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("media-caption-sheet"))) << E2ESteps::describe(client);
  ASSERT_TRUE(display_.focusWindow(QStringLiteral("Halvoren")));
  ASSERT_TRUE(steps_.waitForFocus(client, QStringLiteral("media-caption-field")))
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("3-preview"));
  ASSERT_TRUE(moveTo(QStringLiteral("media-caption-send"), QStringLiteral("Tab"), 4));
  const qsizetype mark = heardCount();
  ASSERT_TRUE(press(QStringLiteral("Return")));
  EXPECT_TRUE(
      keyboardStays(QStringLiteral("Send on the file's preview sheet"), mark, QStringLiteral("composer-")))
      << E2ESteps::describe(client);
  EXPECT_TRUE(eventually(
      [&] {
        const std::optional<QByteArray> records =
            backend_.inspect(QStringLiteral("messages %1").arg(kPersonalChatId));
        return records && records->contains("order-of-service.txt");
      },
      30000))
      << "the file was not sent";
  steps_.keep(client, QStringLiteral("4-sent"));
  EXPECT_TRUE(heardWell(readHeard(client.heardFile())));
  ASSERT_TRUE(steps_.quit(client));
}

// A message another member sends into a chat that is not open is heard twice over, each once, while the
// keyboard stays on the rail: its banner as a notification with the chat's name and the message, and the
// rail's Chats item with its new count; in the client's language.
TEST_P(ScreenReaderOtherChatE2ETest, AMessageInAnotherChatIsHeardByItsBannerAndTheChatsCount) {
  constexpr qint64 kPersonalChatId = 1;
  constexpr qint64 kMariaId = 102;  // the demo user's partner in the personal chat
  const QString chats = russian() ? QStringLiteral("Чаты") : QStringLiteral("Chats");
  const QString unread = russian() ? QStringLiteral("непрочитан") : QStringLiteral("unread");
  const QString text = russian() ? QStringLiteral("Увидимся в шесть") : QStringLiteral("See you at six");
  ASSERT_TRUE(startSignedInWithReader());
  ClientRun& client = *client_;
  ASSERT_TRUE(openSection(QStringLiteral("home-rail-church")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("church-tab-body"))) << E2ESteps::describe(client);
  ASSERT_TRUE(client.focused().contains(QStringLiteral("home-rail-church")))
      << client.focused().toStdString();
  const QString keyboard = client.focused();

  const qsizetype mark = heardCount();
  ASSERT_TRUE(backend_.sendChatMessage(kPersonalChatId, kMariaId, text)) << backend_.output().constData();
  EXPECT_TRUE(hear(QStringLiteral("showing"), mark, QStringLiteral("The banner, by its chat and message"),
                   [&](const HeardEvent& e) {
                     return e.role == QLatin1String("notification") &&
                            e.name.endsWith(QStringLiteral(": ") + text) && e.name.size() > text.size() + 2;
                   }));
  EXPECT_TRUE(hear(QStringLiteral("showing"), mark, QStringLiteral("The rail's Chats with its new count"),
                   [&](const HeardEvent& e) {
                     return e.role == QLatin1String("notification") &&
                            e.name.startsWith(chats + QStringLiteral(", ")) && e.name.contains(unread);
                   }));
  steps_.keep(client, QStringLiteral("1-banner-and-count-said"));
  const QList<HeardEvent> heard = readHeard(client.heardFile());
  int banners = 0;
  for (qsizetype i = mark; i < heard.size(); ++i)
    banners += heard[i].event == QLatin1String("showing") && heard[i].name.endsWith(text);
  EXPECT_EQ(banners, 1) << "one message, one banner heard:\n" << transcript(heard, mark);
  EXPECT_EQ(client.focused(), keyboard)
      << "the keyboard went to \"" << client.focused().toStdString() << "\"";
  EXPECT_TRUE(heardWell(heard));
  ASSERT_TRUE(steps_.quit(client));
}

// The language switched on its row, to Russian and back: the window's texts are built again, and the reader
// hears the keyboard only on the chosen row, by its name. Ctrl+, with a song open beside the songs list:
// the keyboard goes to the settings page, heard first on its first stop, not on the rail's Search.
TEST_F(ScreenReaderShellE2ETest, TheLanguageSwitchAndCtrlCommaAreHeardWhereTheKeyboardLands) {
  ASSERT_TRUE(startSignedInWithReader());
  ClientRun& client = *client_;
  ASSERT_TRUE(press(QStringLiteral("Tab")));

  ASSERT_TRUE(openSection(QStringLiteral("home-rail-module-settings")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("settings-screen"))) << E2ESteps::describe(client);
  ASSERT_TRUE(moveTo(QStringLiteral("settings-row-language"), QStringLiteral("Tab"), 120));
  ASSERT_TRUE(press(QStringLiteral("Return")));
  const std::pair<QString, QString> languages[] = {{QStringLiteral("ru"), QStringLiteral("Русский")},
                                                   {QStringLiteral("en"), QStringLiteral("English")}};
  for (const auto& [code, name] : languages) {
    const QString row = QStringLiteral("settings-language-") + code;
    ASSERT_TRUE(client.waitForWidget(row)) << E2ESteps::describe(client);
    ASSERT_TRUE(moveTo(row));
    const qsizetype mark = heardCount();
    ASSERT_TRUE(press(QStringLiteral("Return")));
    ASSERT_TRUE(hearFocus(mark, QStringLiteral("The row after the switch to ") + code,
                          [&](const HeardEvent& e) { return e.name == name; }));
    EXPECT_TRUE(keyboardStays(QStringLiteral("switching the language to ") + code, mark, row));
    EXPECT_TRUE(heardOnlyWhereItLanded(mark, QStringLiteral("switching the language to ") + code, name));
    steps_.keep(client, QStringLiteral("1-language-") + code);
  }

  ASSERT_TRUE(openSection(QStringLiteral("home-rail-module-worship")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("songs-list"))) << E2ESteps::describe(client);
  ASSERT_TRUE(moveTo(QStringLiteral("songs-list")));
  QString song;
  ASSERT_TRUE(pressAndHearRow(QStringLiteral("Down"), &song));
  ASSERT_TRUE(press(QStringLiteral("Return")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("song-detail*"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("2-song"));
  const qsizetype mark = heardCount();
  ASSERT_TRUE(press(QStringLiteral("ctrl+comma")));
  EXPECT_TRUE(keyboardStays(QStringLiteral("Ctrl+, from the songs pane"), mark, QStringLiteral("settings-")));
  EXPECT_TRUE(heardOnlyWhereItLanded(mark, QStringLiteral("Ctrl+, from the songs pane")));
  steps_.keep(client, QStringLiteral("3-settings"));
  EXPECT_TRUE(heardWell(readHeard(client.heardFile())));
  ASSERT_TRUE(steps_.quit(client));
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenReaderOtherChatE2ETest, ::testing::Values("en", "ru"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

// Every section of the rail walked by keyboard alone, as a reader hears it: the rail, Down to the section and
// Return; Tab into its list, heard by its name, and Down ×3 heard as three rows; Return opens one, and what
// the member does there (a switch, a choice, a vote, a sheet opened and closed, Back) leaves the keyboard on
// the control that acted, on the opener or on the list. In Russian every section's list is walked and one
// item opened, each heard in Russian.
TEST_P(ScreenReaderRailWalkE2ETest, EverySectionIsWalkedOpenedAndLeftByKeyboard) {
  ASSERT_TRUE(startSignedInWithReader());
  ClientRun& client = *client_;
  ASSERT_TRUE(press(QStringLiteral("Tab")));
  for (const RailStop& stop : railStops()) {
    SCOPED_TRACE(stop.section.toStdString());
    ASSERT_TRUE(backTowardsTheRail());
    ASSERT_TRUE(openSection(stop.section));
    ASSERT_TRUE(client.waitForWidget(stop.first + QLatin1Char('*'))) << E2ESteps::describe(client);
    qsizetype mark = heardCount();
    ASSERT_TRUE(moveTo(stop.first, QStringLiteral("Tab"), 30));
    EXPECT_TRUE(heardByItsName(mark, stop.first, stop.rows));
    if (stop.rows) {
      ASSERT_TRUE(hearThreeRows(stop.section));
    }
    returned_ = heardCount();
    openedFrom_ = client.focused();
    ASSERT_TRUE(press(QStringLiteral("Return")));
    EXPECT_TRUE(client.waitForWidget(stop.opened)) << E2ESteps::describe(client);
    if (stop.act && (!russian() || stop.leaves)) {
      EXPECT_TRUE(stop.act());
    }
    steps_.keep(client, stop.section.section(QLatin1Char('-'), -1));
  }
  EXPECT_TRUE(heardWell(readHeard(client.heardFile())));
  ASSERT_TRUE(steps_.quit(client));
}

// A photo of Settings → Data and storage → Photos, opened by keyboard from its list: the viewer holds the
// keyboard while it shows (Tab goes round its Close, Save and Share, never to the rail or the settings
// behind it, and the reader hears only the viewer's controls), and Escape from its Save closes it with the
// keyboard back on the list it was opened from.
TEST_F(ScreenReaderViewerE2ETest, APhotoOpenedFromMyFilesHoldsTheKeyboardUntilEscapeGivesItBack) {
  constexpr qint64 kGraceChurch = 1;
  ASSERT_TRUE(startSignedInWithReader());
  ClientRun& client = *client_;
  ASSERT_TRUE(press(QStringLiteral("Tab")));
  ASSERT_TRUE(openSection(QStringLiteral("home-rail-module-settings")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("settings-screen"))) << E2ESteps::describe(client);
  ASSERT_TRUE(moveTo(QStringLiteral("settings-row-storage"), QStringLiteral("Tab"), 120));
  ASSERT_TRUE(press(QStringLiteral("Return")));
  const QString photos = QStringLiteral("storage-type-%1-IMAGE").arg(kGraceChurch);
  ASSERT_TRUE(client.waitForWidget(photos)) << E2ESteps::describe(client);
  ASSERT_TRUE(moveTo(photos, QStringLiteral("Tab"), 120));
  ASSERT_TRUE(press(QStringLiteral("Return")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("storage-files-list/row-storage-file-*")))
      << E2ESteps::describe(client);
  ASSERT_TRUE(moveTo(QStringLiteral("storage-files-list"), QStringLiteral("Tab"), 30));
  QString file;
  ASSERT_TRUE(pressAndHearRow(QStringLiteral("Down"), &file));
  qsizetype mark = heardCount();
  ASSERT_TRUE(press(QStringLiteral("Return")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("media-viewer"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("1-viewer"));
  EXPECT_TRUE(keyboardStays(QStringLiteral("Return on the photo \"") + file + QLatin1Char('"'), mark,
                            QStringLiteral("media-viewer")));

  // Round the viewer's controls, twice over.
  mark = heardCount();
  QStringList walked;
  for (int i = 0; i < 8; ++i) {
    ASSERT_TRUE(press(QStringLiteral("Tab")));
    client.waitForNextListing(2000);
    walked << client.focused().section(QLatin1Char('/'), -1);
    ASSERT_TRUE(client.focused().contains(QStringLiteral("media-viewer")))
        << "Tab " << i + 1 << " left the viewer for \"" << client.focused().toStdString() << "\" (walked "
        << walked.join(QStringLiteral(", ")).toStdString() << "); the reader heard:\n"
        << transcript(readHeard(client.heardFile()), mark);
  }
  for (const QString& control : {QStringLiteral("media-viewer-close"), QStringLiteral("media-viewer-save"),
                                 QStringLiteral("media-viewer-share")})
    EXPECT_TRUE(walked.contains(control)) << control.toStdString() << " is no Tab stop; Tab walked "
                                          << walked.join(QStringLiteral(", ")).toStdString();
  const QStringList names = {client.spokenName(QStringLiteral("media-viewer-close")).value_or(QString()),
                             client.spokenName(QStringLiteral("media-viewer-save")).value_or(QString()),
                             client.spokenName(QStringLiteral("media-viewer-share")).value_or(QString())};
  for (const QString& heard : focusesHeard(mark))
    EXPECT_TRUE(std::any_of(names.begin(), names.end(),
                            [&](const QString& name) { return !name.isEmpty() && heard.endsWith(name); }))
        << "the reader heard \"" << heard.toStdString() << "\" outside the viewer:\n"
        << transcript(readHeard(client.heardFile()), mark);

  ASSERT_TRUE(moveTo(QStringLiteral("media-viewer-save"), QStringLiteral("Tab"), 8));
  mark = heardCount();
  ASSERT_TRUE(press(QStringLiteral("Escape")));
  EXPECT_TRUE(eventually(
      [&] {
        return !client.widget(QStringLiteral("media-viewer")) || (client.waitForNextListing(500), false);
      },
      20000))
      << "Escape from the viewer's Save did not close it\n"
      << E2ESteps::describe(client);
  EXPECT_TRUE(
      keyboardStays(QStringLiteral("Escape from the viewer"), mark, QStringLiteral("storage-files-list")));
  steps_.keep(client, QStringLiteral("2-closed"));
  EXPECT_TRUE(heardWell(readHeard(client.heardFile())));
  ASSERT_TRUE(steps_.quit(client));
}

// The calendar's month grid by ear: one Tab stop, heard as its month's list with the day the keyboard is on,
// said by its date and its events; the arrows walk the days, and Return picks one, whose agenda shows, with
// the keyboard left on the grid; the agenda's tiles say what they show.
TEST_F(ScreenReaderViewerE2ETest, ADayIsChosenOnTheCalendarsGridByEar) {
  ASSERT_TRUE(startSignedInWithReader());
  ClientRun& client = *client_;
  ASSERT_TRUE(press(QStringLiteral("Tab")));
  ASSERT_TRUE(openSection(QStringLiteral("home-rail-module-calendar")));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("calendar-month-grid"))) << E2ESteps::describe(client);
  qsizetype mark = heardCount();
  ASSERT_TRUE(moveTo(QStringLiteral("calendar-month-grid"), QStringLiteral("Tab"), 30))
      << "the reader heard:\n"
      << transcript(readHeard(client.heardFile()), mark);
  const auto aDay = [](const HeardEvent& e) {
    return e.role == QLatin1String("list item") && e.name.contains(QRegularExpression(QStringLiteral("\\d")));
  };
  HeardEvent day;
  ASSERT_TRUE(hearFocus(mark, QStringLiteral("The grid's day"), aDay, &day));
  // Right until a day with events is heard, each day by its own date.
  QStringList days{day.name};
  const QRegularExpression events(QStringLiteral(", \\d+ events?$"));
  for (int i = 0; i < 31 && (i == 0 || !days.last().contains(events)); ++i) {
    mark = heardCount();
    ASSERT_TRUE(press(QStringLiteral("Right")));
    ASSERT_TRUE(hearFocus(mark, QStringLiteral("Right on the grid"), aDay, &day));
    EXPECT_NE(day.name, days.last()) << "Right said the same day again";
    days << day.name;
  }
  EXPECT_TRUE(days.last().contains(events))
      << "no day was said with its events: " << days.join(QStringLiteral(" | ")).toStdString();
  // Every day and control walked so far was heard by its name.
  EXPECT_TRUE(heardWell(readHeard(client.heardFile())));
  mark = heardCount();
  ASSERT_TRUE(press(QStringLiteral("Return")));
  EXPECT_TRUE(keyboardStays(QStringLiteral("Return on a day"), mark, QStringLiteral("calendar-month-grid")));
  EXPECT_TRUE(hearFocus(mark, QStringLiteral("The day picked"),
                        [&](const HeardEvent& e) { return aDay(e) && e.name == days.last(); }));
  // The agenda under the grid follows: as many of its tiles as the day was said to hold.
  const int said =
      QRegularExpression(QStringLiteral("(\\d+) events?$")).match(days.last()).captured(1).toInt();
  EXPECT_TRUE(eventually(
      [&] {
        return client.widgets(QStringLiteral("agenda-event-*")).size() == said ||
               (client.waitForNextListing(500), false);
      },
      20000))
      << "the agenda shows " << client.widgets(QStringLiteral("agenda-event-*")).size() << " events, not the "
      << said << " of the day picked, " << days.last().toStdString();
  steps_.keep(client, QStringLiteral("3-day"));

  // The day's first event, heard as its tile shows it: its time, title and calendar.
  mark = heardCount();
  ASSERT_TRUE(moveTo(QStringLiteral("agenda-event-"), QStringLiteral("Tab"), 20));
  ASSERT_TRUE(hearFocus(mark, QStringLiteral("The event's tile"), [](const HeardEvent&) { return true; }));
  HeardEvent tileHeard;
  const QList<HeardEvent> toTile = readHeard(client.heardFile());
  for (qsizetype i = mark; i < toTile.size(); ++i)
    if (toTile[i].event == QLatin1String("focus")) tileHeard = toTile[i];
  EXPECT_TRUE(tileHeard.name.contains(QRegularExpression(QStringLiteral("^(\\d{1,2}:\\d\\d|All day)"))) &&
              tileHeard.name.count(QStringLiteral(", ")) >= 2)
      << "the tile is heard as \"" << tileHeard.name.toStdString()
      << "\", not by its time, title and calendar";
  ASSERT_TRUE(steps_.quit(client));
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreenReaderRailWalkE2ETest, ::testing::Values("en", "ru"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param);
                         });

}  // namespace
