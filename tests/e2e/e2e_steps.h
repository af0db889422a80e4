// E2ESteps: what a person does in the real client during an end-to-end test — click a named widget once it
// shows, sign in by typing a phone number and the code the backend printed, close the window — and the
// screenshots kept of each step (e2e-<case>-<step>.png in the build folder, for a person to look at).
//
//   E2ESteps steps{display, backend, u"tasks"_s};
//   ASSERT_TRUE(steps.signIn(client, u"9990000001"_s, u"+79990000001"_s));
//   ASSERT_TRUE(steps.clickOn(client, u"tasks-quick-add-button"_s));
//   steps.keep(client, u"2-sheet"_s);
//
// Real processes: every wait is bounded by real time and ends as soon as the client's trace shows what it
// waits for. One thread.
#pragma once

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/virtual_display.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <optional>
#include <string>

// The demo users of the backend's seed: the phone after the field's "+7", and whole.
inline const QString kDemoPhoneDigits = QStringLiteral("9990000001");
inline const QString kDemoPhone = QStringLiteral("+79990000001");
inline const QString kSecondDemoPhoneDigits = QStringLiteral("9990000002");
inline const QString kSecondDemoPhone = QStringLiteral("+79990000002");

// The programs a run without a keyring needs that cannot be found, as a reason to skip; none when all are
// there.
std::optional<std::string> e2eSkipReason();
// The records of the chat's messages on the backend (as "inspect messages <chat>" lists them), oldest first;
// none when the backend does not answer.
QList<QJsonObject> backendMessages(BackendProcess& backend, qint64 chatId);
// The server id of the oldest message of the chat on the backend whose record `matches`; none while the
// backend holds no such message.
std::optional<qint64> backendMessageId(BackendProcess& backend, qint64 chatId,
                                       const std::function<bool(const QJsonObject&)>& matches);
// Checks `holds` (on a backend's records, say) every 200 ms until it is true; false once `limitMs` passed.
bool eventually(const std::function<bool()>& holds, int limitMs = 60000);

struct E2ESteps {
  VirtualDisplay& display;
  BackendProcess& backend;
  QString caseName;

  // The client's trace and console, for failure messages.
  static std::string describe(const ClientRun& client);
  // Keeps what the screen and the client's window show now.
  void keep(const ClientRun& client, const QString& step) const;
  // Clicks the middle of the widget whose path of names ends with `widget` ("…*" matches a name's
  // beginning), once it is laid out, still and (unless `enabled` says either) enabled
  // (ClientRun::waitForSettledWidget); then waits for the listing the client takes after the click.
  ::testing::AssertionResult clickOn(ClientRun& client, const QString& widget, int limitMs = 30000,
                                     VirtualDisplay::Button button = VirtualDisplay::Button::left,
                                     ClientRun::Enabled enabled = ClientRun::Enabled::required) const;
  // Turns the wheel over `scroller` (a scrolling page or list) until `widget` lies fully inside it, below its
  // top `topMargin` (where a floating bar may cover it), as a person scrolls to a row before clicking it.
  ::testing::AssertionResult scrollIntoView(ClientRun& client, const QString& widget, const QString& scroller,
                                            int topMargin = 60) const;
  // Clicks the widget, waits until the keyboard focus is on a widget whose path has `focusOn` (the clicked
  // widget's name when empty: a field that opens another one names that one) and types `text`.
  ::testing::AssertionResult typeInto(ClientRun& client, const QString& widget, const QString& text,
                                      const QString& focusOn = {}) const;
  // From the landing: the sign-in button, then signInFromPhoneEntry; true once the home screen shows.
  ::testing::AssertionResult signIn(ClientRun& client, const QString& phoneDigits,
                                    const QString& phone) const;
  // From the phone entry: the phone typed after "+7", the three consents, the code the backend printed typed
  // in; true once the client shows `landing` (any screen past the sign-in when empty: a gate or a redirect may
  // come first) and its console never printed the code.
  ::testing::AssertionResult signInFromPhoneEntry(ClientRun& client, const QString& phoneDigits,
                                                  const QString& phone,
                                                  const QString& landing = QStringLiteral("/home")) const;
  // From wherever the client stands after a sign-in, as a person gets past what greets them: the announcement
  // gate read and acknowledged, a key event's page left through its Home button, a pending invitation's banner
  // put aside; true once the home screen shows its rail and none of them.
  ::testing::AssertionResult arriveHome(ClientRun& client) const;
  // Whether the latest listing shows no error, no "not found" and no empty state: no widget or list row named
  // as one ("…-error", "…-failed", "…-not-found", "…-unavailable", "…-retry", "…-empty…", the router's error
  // page) and no spoken text that says so ("not found", "Couldn't …", "Failed to …", "went wrong"). `allowed`
  // names the parts of names that may show on this screen (a pane's placeholder before an item is open, a
  // list the seed leaves empty). The failure names `screen`.
  static ::testing::AssertionResult showsNoFault(const ClientRun& client, const QString& screen,
                                                 const QStringList& allowed = {});
  // Presses a key (an X key name: "Tab", "shift+Tab", "Return") and waits until the client listed its
  // window after it, for up to `limitMs`.
  ::testing::AssertionResult press(ClientRun& client, const QString& key, int limitMs = 10000) const;
  // Presses `key` (Tab by default) until the widget whose path contains `path` has the keyboard focus, as a
  // person tabs to a control watching the ring move; each press waits up to `limitMs`.
  ::testing::AssertionResult moveFocusTo(ClientRun& client, const QString& path,
                                         const QString& key = QStringLiteral("Tab"), int presses = 60,
                                         int limitMs = 10000) const;
  // Waits until the focus is on a widget whose path contains `path` (a screen that gives a field the focus).
  ::testing::AssertionResult waitForFocus(ClientRun& client, const QString& path) const;
  // As arriveHome, by the keyboard alone: each announcement's OK has the focus as it shows, so Return reads
  // it; a key event's page and the invitation banner are left by tabbing to their buttons. `atAnnouncement`,
  // when given, runs once, while the first announcement's OK has the focus; each key waits up to `limitMs`.
  ::testing::AssertionResult arriveHomeByKeyboard(
      ClientRun& client, const std::function<::testing::AssertionResult()>& atAnnouncement = {},
      int limitMs = 10000) const;
  // Resizes the window as a person dragging its corner would and waits for a listing in which the widget
  // `follower` (one whose height follows the window's) has changed its height.
  ::testing::AssertionResult resizeWindow(ClientRun& client, QSize size, const QString& follower) const;
  // Closes the window as the window manager would and waits for a clean exit.
  ::testing::AssertionResult quit(ClientRun& client) const;
  // Signs the demo user in with a first client in `home` and quits it, then starts `again` there (its screen
  // reader and environment set by `prepare`) signed in, on the home screen, with its window in front.
  ::testing::AssertionResult startSignedInAgain(const QString& home, std::optional<ClientRun>& again,
                                                const std::function<void(ClientRun&)>& prepare) const;
};

// A test of one client: a home folder for it, a virtual display and the backend (with the seed's
// announcement and today's key event when `gates` says so), all started before each case (which is skipped
// when the programs a run needs are missing), and the steps named after the case.
class OneClientE2ETest : public ::testing::Test {
 protected:
  explicit OneClientE2ETest(const QString& caseName,
                            BackendProcess::HomeGates gates = BackendProcess::HomeGates::leftOut)
      : steps_{display_, backend_, caseName}, gates_(gates) {}

  void SetUp() override {
    if (const auto reason = e2eSkipReason()) GTEST_SKIP() << *reason;
    ASSERT_TRUE(home_.isValid());
    ASSERT_TRUE(display_.start()) << "Xvfb did not start";
    ASSERT_TRUE(backend_.start(gates_)) << backend_.output().constData();
  }

  QTemporaryDir home_;
  VirtualDisplay display_;
  BackendProcess backend_;
  E2ESteps steps_;
  BackendProcess::HomeGates gates_;
};

// A test of two clients, each on a virtual display of its own (A and B), with one backend, all started before
// each case (which is skipped when the programs a run needs are missing); the steps kept as "<case>-a" and
// "<case>-b".
class TwoClientE2ETest : public ::testing::Test {
 protected:
  explicit TwoClientE2ETest(const QString& caseName)
      : stepsA_{displayA_, backend_, caseName + QStringLiteral("-a")},
        stepsB_{displayB_, backend_, caseName + QStringLiteral("-b")} {}

  void SetUp() override {
    if (const auto reason = e2eSkipReason()) GTEST_SKIP() << *reason;
    ASSERT_TRUE(homeA_.isValid() && homeB_.isValid());
    ASSERT_TRUE(displayA_.start() && displayB_.start()) << "Xvfb did not start";
    ASSERT_TRUE(backend_.start()) << backend_.output().constData();
  }

  QTemporaryDir homeA_;
  QTemporaryDir homeB_;
  VirtualDisplay displayA_;
  VirtualDisplay displayB_;
  BackendProcess backend_;
  E2ESteps stepsA_;
  E2ESteps stepsB_;
};
