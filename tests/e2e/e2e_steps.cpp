#include "tests/e2e/e2e_steps.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>
#include <QtCore/QThread>

#include <algorithm>

namespace {

const QString kWindowTitle = QStringLiteral("Halvoren");

}  // namespace

std::optional<std::string> e2eSkipReason() {
  const QStringList missing =
      VirtualDisplay::missingTools() + ClientRun::missingTools(ClientRun::Keyring::none);
  if (missing.isEmpty()) return std::nullopt;
  return "end-to-end run skipped: " + missing.join(QStringLiteral(", ")).toStdString() +
         " not installed (scripts/install-deps installs them)";
}

QList<QJsonObject> backendMessages(BackendProcess& backend, qint64 chatId) {
  QList<QJsonObject> messages;
  const std::optional<QByteArray> records = backend.inspect(QStringLiteral("messages %1").arg(chatId));
  if (!records) return messages;
  for (const QJsonValue& message : QJsonDocument::fromJson(*records).array()) messages << message.toObject();
  return messages;
}

std::optional<qint64> backendMessageId(BackendProcess& backend, qint64 chatId,
                                       const std::function<bool(const QJsonObject&)>& matches) {
  for (const QJsonObject& message : backendMessages(backend, chatId)) {
    if (matches(message)) return message[QStringLiteral("id")].toInteger();
  }
  return std::nullopt;
}

bool eventually(const std::function<bool()>& holds, int limitMs) {
  QDeadlineTimer deadline(limitMs);
  while (!holds()) {
    if (deadline.hasExpired()) return false;
    QThread::msleep(200);
  }
  return true;
}

std::string E2ESteps::describe(const ClientRun& client) {
  return ("trace:\n" + client.trace().join(QLatin1Char('\n')) + "\nconsole:\n" + client.console())
      .toStdString();
}

void E2ESteps::keep(const ClientRun& client, const QString& step) const {
  const QString prefix =
      QDir::current().filePath(QStringLiteral("e2e-") + caseName + QLatin1Char('-') + step);
  QFile::remove(prefix + QStringLiteral(".png"));
  EXPECT_TRUE(display.saveScreenshot(prefix + QStringLiteral(".png"))) << step.toStdString();
  const QString own = client.lastScreenshot();
  QFile::remove(prefix + QStringLiteral("-window.png"));
  if (!own.isEmpty()) QFile::copy(own, prefix + QStringLiteral("-window.png"));
}

::testing::AssertionResult E2ESteps::clickOn(ClientRun& client, const QString& widget, int limitMs,
                                             VirtualDisplay::Button button,
                                             ClientRun::Enabled enabled) const {
  QString waiting;
  const std::optional<QRect> at = client.waitForSettledWidget(widget, limitMs, &waiting, enabled);
  if (!at) {
    return ::testing::AssertionFailure()
           << widget.toStdString() << " cannot be clicked (" << waiting.toStdString() << ")\n"
           << describe(client);
  }
  // A point outside the widget's window reaches the desktop (or, past the screen's edge, another place
  // altogether), never the widget: such a click is a step that forgot to scroll.
  const QString window = widget.section(QLatin1Char('/'), 0, 0);
  if (const std::optional<QRect> frame = client.widget(window); frame && !frame->contains(at->center())) {
    return ::testing::AssertionFailure()
           << widget.toStdString() << " lies outside its window (its middle (" << at->center().x() << ", "
           << at->center().y() << "), the window " << frame->x() << " " << frame->y() << " " << frame->width()
           << "x" << frame->height() << "): scroll it into view first\n"
           << describe(client);
  }
  const qsizetype before = client.traceLines();
  if (!display.click(at->center(), button)) {
    return ::testing::AssertionFailure() << "no click on " << widget.toStdString();
  }
  // What the click changes is listed before the next step looks: the client notes the click and lists its
  // window after it, whether the click changed anything or not.
  client.waitForListingAfterInput(before, 10000);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult E2ESteps::scrollIntoView(ClientRun& client, const QString& widget,
                                                    const QString& scroller, int topMargin) const {
  for (int i = 0; i < 12; ++i) {
    client.waitForNextListing(2000);
    const std::optional<QRect> at = client.widget(widget);
    const std::optional<QRect> area = client.widget(scroller);
    if (!at || !area) continue;
    if (at->top() >= area->top() + topMargin && at->bottom() <= area->bottom() - 10)
      return ::testing::AssertionSuccess();
    const QPoint over(at->center().x(), area->center().y());
    display.scroll(over, at->top() > area->center().y() ? 3 : -3);
  }
  return ::testing::AssertionFailure() << widget.toStdString() << " never came into view\n"
                                       << describe(client);
}

::testing::AssertionResult E2ESteps::typeInto(ClientRun& client, const QString& widget, const QString& text,
                                              const QString& focusOn) const {
  if (auto clicked = clickOn(client, widget); !clicked) return clicked;
  const QString name = !focusOn.isEmpty()                  ? focusOn
                       : widget.endsWith(QLatin1Char('*')) ? widget.chopped(1)
                                                           : widget;
  QDeadlineTimer deadline(10000);
  while (!client.focused().contains(name)) {
    if (deadline.hasExpired() || !client.waitForNextListing(static_cast<int>(deadline.remainingTime()))) {
      return ::testing::AssertionFailure() << "the focus is not on " << widget.toStdString() << " but on \""
                                           << client.focused().toStdString() << "\"\n"
                                           << describe(client);
    }
  }
  if (!display.type(text))
    return ::testing::AssertionFailure() << "typing into " << widget.toStdString() << " failed";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult E2ESteps::signIn(ClientRun& client, const QString& phoneDigits,
                                            const QString& phone) const {
  if (!client.waitForScreen(QStringLiteral("/market"))) {
    return ::testing::AssertionFailure() << "no landing\n" << describe(client);
  }
  if (auto r = clickOn(client, QStringLiteral("welcome-sign-in")); !r) return r;
  return signInFromPhoneEntry(client, phoneDigits, phone);
}

::testing::AssertionResult E2ESteps::signInFromPhoneEntry(ClientRun& client, const QString& phoneDigits,
                                                          const QString& phone,
                                                          const QString& landing) const {
  if (!client.waitForScreen(QStringLiteral("/auth/phone"))) {
    return ::testing::AssertionFailure() << "no phone entry\n" << describe(client);
  }
  if (auto r = clickOn(client, QStringLiteral("phone-entry-field")); !r) return r;
  if (!display.type(phoneDigits)) return ::testing::AssertionFailure() << "typing the phone failed";
  for (int i = 0; i < 3; ++i) {
    if (auto r = clickOn(client, QStringLiteral("documents-card-item-%1/document-consent-checkbox").arg(i));
        !r) {
      return r;
    }
  }
  if (auto r = clickOn(client, QStringLiteral("phone-entry-submit")); !r) return r;
  const std::optional<QString> code = backend.waitForCode(phone, 30000);
  if (!code) return ::testing::AssertionFailure() << "no code\n" << backend.output().constData();
  if (!client.waitForScreen(QStringLiteral("/auth/otp"))) {
    return ::testing::AssertionFailure() << "no code entry\n" << describe(client);
  }
  if (!display.type(*code)) return ::testing::AssertionFailure() << "typing the code failed";
  QString shown = landing;
  if (shown.isEmpty() && !eventually(
                             [&] {
                               shown = client.location();
                               return !shown.startsWith(QStringLiteral("/auth/")) &&
                                      shown != QStringLiteral("/splash");
                             },
                             60000)) {
    return ::testing::AssertionFailure() << "still signing in\n" << describe(client);
  }
  if (!client.waitForScreen(shown)) {
    return ::testing::AssertionFailure() << "no " << landing.toStdString() << " screen\n" << describe(client);
  }
  if (client.console().contains(*code)) return ::testing::AssertionFailure() << "the code was printed";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult E2ESteps::arriveHome(ClientRun& client) const {
  QDeadlineTimer deadline(90000);
  while (!deadline.hasExpired()) {
    client.waitForNextListing(2000);
    const QString location = client.location();
    if (location == QStringLiteral("/announcements")) {
      // One announcement after another, each acknowledged once it is read.
      if (client.widget(QStringLiteral("announcement-gate-ok"))) {
        if (auto r = clickOn(client, QStringLiteral("announcement-gate-ok")); !r) return r;
      }
      continue;
    }
    if (location.startsWith(QStringLiteral("/events/"))) {
      if (client.widget(QStringLiteral("event-page-go-home"))) {
        if (auto r = clickOn(client, QStringLiteral("event-page-go-home")); !r) return r;
      }
      continue;
    }
    if (location != QStringLiteral("/home") && !location.startsWith(QStringLiteral("/home?"))) continue;
    if (client.widget(QStringLiteral("pending-invite-banner-dismiss"))) {
      if (auto r = clickOn(client, QStringLiteral("pending-invite-banner-dismiss")); !r) return r;
      continue;
    }
    if (client.widget(QStringLiteral("home-rail"))) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no home screen\n" << describe(client);
}

::testing::AssertionResult E2ESteps::press(ClientRun& client, const QString& key, int limitMs) const {
  const qsizetype from = client.traceLines();
  if (!display.key(key))
    return ::testing::AssertionFailure() << "pressing " << key.toStdString() << " failed";
  if (!client.waitForListingAfterInput(from, limitMs)) {
    return ::testing::AssertionFailure() << "no listing after " << key.toStdString() << "\n"
                                         << describe(client);
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult E2ESteps::moveFocusTo(ClientRun& client, const QString& path, const QString& key,
                                                 int presses, int limitMs) const {
  for (int i = 0; i <= presses; ++i) {
    if (client.focused().contains(path)) return ::testing::AssertionSuccess();
    if (i == presses) break;
    if (auto r = press(client, key, limitMs); !r) return r;
  }
  return ::testing::AssertionFailure() << "the keyboard never reached " << path.toStdString()
                                       << ", it is on \"" << client.focused().toStdString() << "\"\n"
                                       << describe(client);
}

::testing::AssertionResult E2ESteps::waitForFocus(ClientRun& client, const QString& path) const {
  if (eventually([&] { return client.focused().contains(path) || (client.waitForNextListing(500), false); },
                 20000)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the focus is not on " << path.toStdString() << " but on \""
                                       << client.focused().toStdString() << "\"\n"
                                       << describe(client);
}

::testing::AssertionResult E2ESteps::arriveHomeByKeyboard(
    ClientRun& client, const std::function<::testing::AssertionResult()>& atAnnouncement, int limitMs) const {
  QDeadlineTimer deadline(90000);
  bool metAnnouncement = false;
  while (!deadline.hasExpired()) {
    client.waitForNextListing(2000);
    const QString location = client.location();
    if (location == QStringLiteral("/announcements")) {
      if (!client.widget(QStringLiteral("announcement-gate-ok"))) continue;
      if (auto r = waitForFocus(client, QStringLiteral("announcement-gate-ok")); !r) return r;
      if (!metAnnouncement) {
        metAnnouncement = true;
        if (atAnnouncement) {
          if (auto r = atAnnouncement(); !r) return r;
        }
      }
      if (auto r = press(client, QStringLiteral("Return"), limitMs); !r) return r;
      continue;
    }
    if (location.startsWith(QStringLiteral("/events/"))) {
      if (!client.widget(QStringLiteral("event-page-go-home"))) continue;
      if (auto r =
              moveFocusTo(client, QStringLiteral("event-page-go-home"), QStringLiteral("Tab"), 60, limitMs);
          !r)
        return r;
      if (auto r = press(client, QStringLiteral("Return"), limitMs); !r) return r;
      continue;
    }
    if (location != QStringLiteral("/home") && !location.startsWith(QStringLiteral("/home?"))) continue;
    if (client.widget(QStringLiteral("pending-invite-banner-dismiss"))) {
      if (auto r = moveFocusTo(client, QStringLiteral("pending-invite-banner-dismiss"), QStringLiteral("Tab"),
                               60, limitMs);
          !r)
        return r;
      if (auto r = press(client, QStringLiteral("Return"), limitMs); !r) return r;
      continue;
    }
    if (client.widget(QStringLiteral("home-rail"))) return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "no home screen\n" << describe(client);
}

::testing::AssertionResult E2ESteps::showsNoFault(const ClientRun& client, const QString& screen,
                                                  const QStringList& allowed) {
  // A name made of words joined by "-": a fault is one of its words (or, for "not-found", two).
  static const QRegularExpression faultName(
      QStringLiteral("(^|-)(error|errors|failed|not-found|unavailable|retry|empty)(-|$)"));
  static const QRegularExpression faultText(
      QStringLiteral(
          "not found|couldn[’']t|could not|failed to|went wrong|cannot be opened|could not be opened"),
      QRegularExpression::CaseInsensitiveOption);
  const auto isAllowed = [&](const QString& path) {
    return std::any_of(allowed.begin(), allowed.end(),
                       [&](const QString& part) { return path.contains(part); });
  };
  QStringList faults;
  for (const QString& path : client.widgets(QStringLiteral("*"))) {
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if ((faultName.match(name).hasMatch() || name.startsWith(QStringLiteral("router-error"))) &&
        !isAllowed(path)) {
      faults << name;
    }
  }
  for (const auto& [path, spoken] : client.spokenNames()) {
    if (faultText.match(spoken).hasMatch() && !isAllowed(path))
      faults << path.mid(path.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral(" says \"") + spoken +
                    QLatin1Char('"');
  }
  if (faults.isEmpty()) return ::testing::AssertionSuccess();
  faults.removeDuplicates();
  return ::testing::AssertionFailure()
         << screen.toStdString() << " shows " << faults.join(u", ").toStdString() << " ("
         << client.lastScreenshot().toStdString() << ")";
}

::testing::AssertionResult E2ESteps::resizeWindow(ClientRun& client, QSize size,
                                                  const QString& follower) const {
  const std::optional<QRect> before = client.widget(follower);
  if (!before)
    return ::testing::AssertionFailure() << "no " << follower.toStdString() << "\n" << describe(client);
  if (!display.resizeWindow(kWindowTitle, size))
    return ::testing::AssertionFailure() << "no window\n" << describe(client);
  QDeadlineTimer deadline(20000);
  while (!deadline.hasExpired()) {
    if (const std::optional<QRect> now = client.widget(follower); now && now->height() != before->height())
      return ::testing::AssertionSuccess();
    client.waitForNextListing(static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1)));
  }
  return ::testing::AssertionFailure() << follower.toStdString() << " kept its height after the resize\n"
                                       << describe(client);
}

::testing::AssertionResult E2ESteps::startSignedInAgain(
    const QString& home, std::optional<ClientRun>& again,
    const std::function<void(ClientRun&)>& prepare) const {
  {
    ClientRun first(home, QStringLiteral("first"), backend, display, ClientRun::Keyring::unlocked);
    if (!first.start()) return ::testing::AssertionFailure() << "the first client did not start";
    if (!first.waitForScreen(QStringLiteral("/market")))
      return ::testing::AssertionFailure() << describe(first);
    if (auto r = signIn(first, kDemoPhoneDigits, kDemoPhone); !r) return r;
    if (auto r = quit(first); !r) return r;
  }
  again.emplace(home, QStringLiteral("again"), backend, display, ClientRun::Keyring::unlocked);
  if (prepare) prepare(*again);
  if (!again->start()) return ::testing::AssertionFailure() << "the client did not start again";
  if (!again->waitForScreen(QStringLiteral("/home")) || !again->waitForWidget(QStringLiteral("home-rail")))
    return ::testing::AssertionFailure() << describe(*again);
  if (!display.focusWindow(kWindowTitle))
    return ::testing::AssertionFailure() << "the window did not come to the front";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult E2ESteps::quit(ClientRun& client) const {
  if (!display.closeWindow(kWindowTitle))
    return ::testing::AssertionFailure() << "no window\n" << describe(client);
  if (!client.waitForExit(20000))
    return ::testing::AssertionFailure() << "still running\n" << describe(client);
  if (client.exitCode() != 0) {
    return ::testing::AssertionFailure() << "exit code " << client.exitCode() << "\n" << describe(client);
  }
  return ::testing::AssertionSuccess();
}
