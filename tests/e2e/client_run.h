// ClientRun: one start of the real client `halvoren` on a VirtualDisplay against a BackendProcess, inside a
// D-Bus session of its own: with a gnome-keyring unlocked for it (the desktop's credential store) or with no
// keyring service at all. What the client does is read from its test trace (HALVOREN_TEST_TRACE): the
// locations it shows, the screenshots it keeps and where its named widgets and list rows are (listed again
// whenever the window settles after a change); what it prints goes to a file.
//
//   ClientRun client(home.path(), u"first"_s, backend, display, ClientRun::Keyring::unlocked);
//   ASSERT_TRUE(client.start());
//   ASSERT_TRUE(client.waitForScreen(u"/market"_s));
//   display.click(client.widget(u"welcome-sign-in"_s)->center());
//
// Several runs may share one home (a later start of the same installation). The process is killed with the
// object if it is still running. One thread; not copyable.
#pragma once

#include "tests/e2e/backend_process.h"
#include "tests/e2e/virtual_display.h"

#include <QtCore/QList>
#include <QtCore/QProcess>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>
#include <utility>

class ClientRun {
 public:
  enum class Keyring { unlocked, none };

  // The programs a run with `keyring` needs that cannot be found; empty when all are there.
  static QStringList missingTools(Keyring keyring);

  ClientRun(QString home, QString name, BackendProcess& backend, const VirtualDisplay& display,
            Keyring keyring);
  ~ClientRun();
  ClientRun(const ClientRun&) = delete;
  ClientRun& operator=(const ClientRun&) = delete;

  // The desktop notification service of the run's session bus: none, the recording one
  // (halvoren-test-notification-server, on the bus before the client starts), or the desktop's own daemon as
  // the bus starts it on demand (with a keyring only: the bus without one has no services; dunst, from
  // scripts/install-deps). Set before start().
  enum class Notifications { none, recording, desktopDaemon };
  void setNotifications(Notifications service) { notifications_ = service; }
  // The address of the run's session bus, once the client is about to start with a notification service;
  // empty before and without one.
  QString notificationBusAddress() const;

  // A listening screen reader (halvoren-test-screen-reader) on the run's session bus, turned on before the
  // client starts, so that the client finds screen reading on as it would under Orca; with a keyring only (the
  // accessibility bus starts on demand, which the bus without one cannot). Set before start(); what it heard
  // is in heardFile() (see tests/e2e/heard_events.h).
  void setScreenReader(bool on) { screenReader_ = on; }
  QString heardFile() const;
  // The reader as a full one reads under a flood: it falls behind while the client is busy and, whenever more
  // than `limit` events wait, drops all of them but the focus; every event the client sent is in sentFile()
  // (see readSent in tests/e2e/heard_events.h). Set with setScreenReader(true), before start().
  void setScreenReaderQueueLimit(int limit) { readerQueueLimit_ = limit; }
  QString sentFile() const;

  // What the client is started with after its path (a link it opens, as a desktop hands one over); set
  // before start().
  void setLaunchArguments(QStringList arguments) { launchArguments_ = std::move(arguments); }
  // The program started in place of the client build (a launcher laid out as an AppImage, which starts the
  // build), and variables added to the client's environment; set before start().
  void setProgram(QString program) { program_ = std::move(program); }
  void setEnvironment(const QString& name, const QString& value) { extraEnvironment_.insert(name, value); }
  bool start();
  // Waits until the trace has shown `location` (exactly, or a location beginning with it followed by "?") and
  // listed its widgets and screenshot; false when the limit passed or the client ended first.
  bool waitForScreen(const QString& location, int limitMs = 60000);
  // Where the widget whose path of names ends with `path` was, in the latest listing; none when it was not
  // visible then. A `path` ending in "*" matches the beginning of the last name ("task-preset-pill-*").
  std::optional<QRect> widget(const QString& path) const;
  // The accessible name of the widget whose path ends with `path`, in the latest listing, as a reader says it
  // (without the isolates around a received name); none when it was not listed or has none.
  std::optional<QString> spokenName(const QString& path) const;
  // Every widget of the latest listing that has an accessible name, as its path and that name, in listing
  // order.
  QList<std::pair<QString, QString>> spokenNames() const;
  // The location the trace showed last; empty before the first.
  QString location() const;
  // The path of the widget that had the keyboard focus at the latest listing; empty when none had it.
  QString focused() const;
  // A picture a widget painted (an avatar, a row's logo, a banner): where it was on screen and whether it
  // showed its placeholder, waited for its image ("loading") or showed the image.
  struct Picture {
    QString path;
    QRect box;
    QString state;
  };
  // The pictures of the latest listing that lie inside `area` (all of them for a null rectangle).
  QList<Picture> pictures(const QRect& area = {}) const;
  // The paths in the latest listing that match `path` as widget() matches it, in listing order.
  QStringList widgets(const QString& path) const;
  // Waits until the latest listing (of a location or of a settled view) has the widget; none when the limit
  // passed or the client ended first. List rows are found as "<list>/row-<key>".
  std::optional<QRect> waitForWidget(const QString& path, int limitMs = 30000);
  // Whether a widget waited for must take input, or may be disabled (for a click that shows that a disabled
  // control does nothing).
  enum class Enabled { required, either };
  // Waits until the widget takes a click where the trace shows it: laid out and still (at the same place in
  // the latest two listings, as the trace lists a moving window again once it is still), visible and enabled.
  // Its place then; none when the limit passed or the client ended first, and `why`, when given, says which
  // of those it was still waiting for.
  std::optional<QRect> waitForSettledWidget(const QString& path, int limitMs = 30000, QString* why = nullptr,
                                            Enabled enabled = Enabled::required);
  // Waits until the client has listed its window again after this call (after a scroll or a typed text that
  // moves widgets without a new location); false when the limit passed or the client ended first.
  bool waitForNextListing(int limitMs = 10000);
  // How many lines the trace holds now, for waitForListingAfterInput.
  qsizetype traceLines() const { return trace().size(); }
  // Waits until the client has taken an input event (a click, a key, a wheel turn) after the first `from`
  // lines of its trace and listed its window after that; false when the limit passed or the client ended
  // first.
  bool waitForListingAfterInput(qsizetype from, int limitMs = 10000);
  // The file of the latest screenshot the client kept.
  QString lastScreenshot() const;
  // Whether the trace has shown a location beginning with `prefix` at all.
  bool hasShown(const QString& prefix) const;
  // True once the client has ended, also when it ended before this call.
  bool waitForExit(int limitMs);
  int exitCode() const { return process_.exitCode(); }

  QStringList trace() const;
  // What the client printed (standard output and error).
  QString console() const;

 private:
  // One complete listing (closed by its screenshot): the widgets with where they were, the focused widget,
  // the accessible names and the widgets that took no input.
  struct Listing {
    QList<std::pair<QString, QRect>> widgets;
    QString focus;
    QList<std::pair<QString, QString>> spoken;
    QStringList disabled;
    QList<Picture> pictures;
  };
  // The latest `count` complete listings, oldest first (fewer when the trace has fewer).
  QList<Listing> latestListings(int count) const;
  QString notificationAddressFile() const;
  Listing latestListing() const;

  QString home_;
  QString traceDir_;
  QString consoleFile_;
  BackendProcess& backend_;
  const VirtualDisplay& display_;
  Keyring keyring_;
  QStringList launchArguments_;
  QString program_ = QStringLiteral(HALVOREN_CLIENT_PATH);
  QProcessEnvironment extraEnvironment_;
  Notifications notifications_ = Notifications::none;
  bool screenReader_ = false;
  int readerQueueLimit_ = 0;
  QProcess process_;
};
