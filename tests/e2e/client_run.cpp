#include "tests/e2e/client_run.h"

#include "tests/support/notifications/private_session_bus.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>

#include <algorithm>

#include <signal.h>
#include <unistd.h>

namespace {

// The password of the test's own login keyring; it holds only the test backend's tokens.
const QString kKeyringPassword = QStringLiteral("halvoren-e2e");

// Whether the listed `listed` path ends with `wanted`; a `wanted` ending in "*" matches the beginning of the
// last name.
bool pathMatches(const QString& listed, const QString& wanted) {
  if (!wanted.endsWith(QLatin1Char('*')))
    return listed == wanted || listed.endsWith(QLatin1Char('/') + wanted);
  const QString stem = wanted.chopped(1);
  const qsizetype slash = listed.lastIndexOf(QLatin1Char('/'));
  const QString whole = slash < 0 ? listed : listed.mid(slash + 1);
  if (!stem.contains(QLatin1Char('/'))) return whole.startsWith(stem);
  return listed.contains(stem) && whole.startsWith(stem.mid(stem.lastIndexOf(QLatin1Char('/')) + 1));
}

bool matchesLocation(const QString& line, const QString& location) {
  const QString prefix = QStringLiteral("location ") + location;
  return line == prefix || line.startsWith(prefix + QLatin1Char('?'));
}

}  // namespace

QStringList ClientRun::missingTools(Keyring keyring) {
  QStringList tools{QStringLiteral("dbus-run-session")};
  if (keyring == Keyring::unlocked) tools << QStringLiteral("gnome-keyring-daemon");
  QStringList missing;
  for (const QString& tool : tools) {
    if (QStandardPaths::findExecutable(tool).isEmpty()) missing << tool;
  }
  return missing;
}

ClientRun::ClientRun(QString home, QString name, BackendProcess& backend, const VirtualDisplay& display,
                     Keyring keyring)
    : home_(std::move(home)),
      traceDir_(QDir(home_).filePath(QStringLiteral("trace-") + name)),
      consoleFile_(QDir(home_).filePath(QStringLiteral("console-") + name + QStringLiteral(".txt"))),
      backend_(backend),
      display_(display),
      keyring_(keyring) {}

ClientRun::~ClientRun() {
  if (process_.state() == QProcess::NotRunning) return;
  // The whole group: dbus-run-session leaves its bus daemon and the client running when it is killed alone.
  if (const qint64 pid = process_.processId(); pid > 0) ::kill(-static_cast<pid_t>(pid), SIGKILL);
  process_.kill();
  process_.waitForFinished(5000);
}

bool ClientRun::start() {
  const QDir home(home_);
  for (const char* dir : {"data", "cache", "config", "run"}) home.mkpath(QString::fromLatin1(dir));
  QFile::setPermissions(home.filePath(QStringLiteral("run")),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  env.insert(QStringLiteral("DISPLAY"), display_.name());
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("HOME"), home_);
  env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
  env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
  env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.filePath(QStringLiteral("run")));
  env.insert(QStringLiteral("HALVOREN_API_BASE_URL"), backend_.restUrl());
  env.insert(QStringLiteral("HALVOREN_REALTIME_URL"), backend_.realtimeUrl());
  env.insert(QStringLiteral("HALVOREN_MAP_TILE_HOST"), backend_.restUrl() + QStringLiteral("/tiles"));
  // The content paths (the release manifest among them) are the backend's too, and the client checks for
  // updates as an AppImage would.
  env.insert(QStringLiteral("HALVOREN_CDN_BASE_URL"), backend_.restUrl());
  env.insert(QStringLiteral("HALVOREN_UPDATE_CHANNEL"), QStringLiteral("linux-appimage"));
  env.insert(QStringLiteral("HALVOREN_REALTIME_CA_FILE"), QStringLiteral(HALVOREN_TEST_CERT_PATH));
  env.insert(QStringLiteral("HALVOREN_LINK_CHANNEL"),
             QStringLiteral("halvoren-e2e-") + QFileInfo(home_).fileName());
  env.insert(QStringLiteral("HALVOREN_TEST_TRACE"), traceDir_);
  env.insert(QStringLiteral("HALVOREN_E2E_KEYRING_PASSWORD"), kKeyringPassword);
  env.insert(extraEnvironment_);
  process_.setProcessEnvironment(env);
  process_.setProcessChannelMode(QProcess::MergedChannels);
  process_.setStandardOutputFile(consoleFile_, QIODevice::Append);

  // The recording notification service first, on the same bus; the client starts once it has written the
  // bus's address (it does so as soon as it owns its name). The desktop's daemon starts on demand.
  QString servicesStart;
  if (notifications_ != Notifications::none) {
    const QString addressFile = notificationAddressFile();
    QFile::remove(addressFile);
    env.insert(QStringLiteral("HALVOREN_E2E_NOTIFICATION_SERVER"),
               QStringLiteral(HALVOREN_NOTIFICATION_SERVER_PATH));
    env.insert(QStringLiteral("HALVOREN_E2E_NOTIFICATION_BUS_FILE"), addressFile);
    process_.setProcessEnvironment(env);
    servicesStart =
        notifications_ == Notifications::recording
            ? QStringLiteral(
                  "\"$HALVOREN_E2E_NOTIFICATION_SERVER\" --address-file "
                  "\"$HALVOREN_E2E_NOTIFICATION_BUS_FILE\" & "
                  "for _ in $(seq 200); do [ -s \"$HALVOREN_E2E_NOTIFICATION_BUS_FILE\" ] && break; sleep "
                  "0.05; "
                  "done; ")
            : QStringLiteral(
                  "printf %s \"$DBUS_SESSION_BUS_ADDRESS\" >\"$HALVOREN_E2E_NOTIFICATION_BUS_FILE\"; ");
  }
  // The screen reader next; the client starts once it created its file (then it listens).
  if (screenReader_) {
    QFile::remove(heardFile());
    env.insert(QStringLiteral("HALVOREN_E2E_SCREEN_READER"), QStringLiteral(HALVOREN_SCREEN_READER_PATH));
    env.insert(QStringLiteral("HALVOREN_E2E_HEARD_FILE"), heardFile());
    QString flood;
    if (readerQueueLimit_ > 0) {
      QFile::remove(sentFile());
      env.insert(QStringLiteral("HALVOREN_E2E_SENT_FILE"), sentFile());
      flood =
          QStringLiteral(" --sent-file \"$HALVOREN_E2E_SENT_FILE\" --queue-limit %1").arg(readerQueueLimit_);
    }
    process_.setProcessEnvironment(env);
    servicesStart +=
        QStringLiteral("\"$HALVOREN_E2E_SCREEN_READER\" --heard-file \"$HALVOREN_E2E_HEARD_FILE\"") + flood +
        QStringLiteral(
            " & "
            "for _ in $(seq 400); do [ -e \"$HALVOREN_E2E_HEARD_FILE\" ] && break; sleep 0.05; done; ");
  }
  QStringList arguments;
  if (keyring_ == Keyring::unlocked) {
    // The daemon unlocks (on the first start: creates) the login keyring under XDG_DATA_HOME, then the client
    // replaces the shell; the daemon leaves with the session bus.
    arguments << QStringLiteral("--") << QStringLiteral("sh") << QStringLiteral("-c")
              << QStringLiteral(
                     "printf %s \"$HALVOREN_E2E_KEYRING_PASSWORD\" | "
                     "gnome-keyring-daemon --unlock --components=secrets >/dev/null && ") +
                     servicesStart + QStringLiteral("exec \"$0\" \"$@\"")
              << program_ << launchArguments_;
  } else {
    // A session bus with no service files: nothing can be started on demand, so no keyring service exists.
    const QString config = home.filePath(QStringLiteral("session-without-services.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    file.write(halvoren::testing::sessionBusConfig(QStringLiteral("unix:tmpdir=/tmp")));
    file.close();
    arguments << QStringLiteral("--config-file=") + config << QStringLiteral("--") << QStringLiteral("sh")
              << QStringLiteral("-c") << servicesStart + QStringLiteral("exec \"$0\" \"$@\"") << program_
              << launchArguments_;
  }
  // A process group of its own, which the destructor ends as one.
  process_.setChildProcessModifier([] { ::setpgid(0, 0); });
  process_.start(QStringLiteral("dbus-run-session"), arguments);
  return process_.waitForStarted(10000);
}

QString ClientRun::notificationAddressFile() const {
  return QDir(home_).filePath(QStringLiteral("run/notification-bus-") + QFileInfo(traceDir_).fileName());
}

QString ClientRun::heardFile() const {
  return QDir(home_).filePath(QStringLiteral("heard-") + QFileInfo(traceDir_).fileName() +
                              QStringLiteral(".txt"));
}

QString ClientRun::sentFile() const {
  return QDir(home_).filePath(QStringLiteral("sent-") + QFileInfo(traceDir_).fileName() +
                              QStringLiteral(".txt"));
}

QString ClientRun::notificationBusAddress() const {
  QFile file(notificationAddressFile());
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll()).trimmed();
}

QStringList ClientRun::trace() const {
  QFile file(QDir(traceDir_).filePath(QStringLiteral("locations.txt")));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QString ClientRun::console() const {
  QFile file(consoleFile_);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

bool ClientRun::waitForScreen(const QString& location, int limitMs) {
  QDeadlineTimer deadline(limitMs);
  while (true) {
    const QStringList lines = trace();
    // The location, then its listing and screenshot with no other location in between.
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
      if (!lines[i].startsWith(QStringLiteral("location "))) continue;
      if (!matchesLocation(lines[i], location)) break;
      for (qsizetype j = i + 1; j < lines.size(); ++j) {
        if (lines[j].startsWith(QStringLiteral("screenshot "))) return true;
      }
      break;
    }
    if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) return false;
    process_.waitForFinished(50);
  }
}

QList<ClientRun::Listing> ClientRun::latestListings(int count) const {
  const QStringList lines = trace();
  QList<Listing> listings;
  // Each listing ends with its screenshot and begins after the screenshot before it, at its location or view
  // line when there is one: a location's listing comes a moment after its line, and a view listing may come
  // in between.
  qsizetype end = lines.size();
  while (listings.size() < count) {
    while (end > 0 && !lines[end - 1].startsWith(QStringLiteral("screenshot "))) --end;
    if (end == 0) break;
    const qsizetype shot = end - 1;
    qsizetype from = shot;
    while (from > 0 && !lines[from - 1].startsWith(QStringLiteral("screenshot "))) --from;
    for (qsizetype i = shot - 1; i >= from; --i) {
      if (lines[i].startsWith(QStringLiteral("location ")) || lines[i].startsWith(QStringLiteral("view "))) {
        from = i;
        break;
      }
    }
    Listing listing;
    for (qsizetype i = from; i < shot; ++i) {
      const QString& line = lines[i];
      if (line.startsWith(QStringLiteral("focus "))) {
        listing.focus = line.mid(6);
      } else if (line.startsWith(QStringLiteral("disabled "))) {
        listing.disabled << line.mid(9);
      } else if (line.startsWith(QStringLiteral("spoken "))) {
        const QString rest = line.mid(7);
        const qsizetype gap = rest.indexOf(QLatin1Char(' '));
        // As a reader says it: the two marks that set a received name apart as a run of its own draw nothing
        // and are not heard.
        QString name = rest.mid(gap + 1);
        name.remove(QChar(0x2068)).remove(QChar(0x2069));
        if (gap > 0) listing.spoken.append({rest.left(gap), name});
      } else if (line.startsWith(QStringLiteral("picture "))) {
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() != 7) continue;
        listing.pictures.append(
            {parts[1], QRect(parts[2].toInt(), parts[3].toInt(), parts[4].toInt(), parts[5].toInt()),
             parts[6]});
      } else if (line.startsWith(QStringLiteral("widget "))) {
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.size() != 6) continue;
        listing.widgets.append(
            {parts[1], QRect(parts[2].toInt(), parts[3].toInt(), parts[4].toInt(), parts[5].toInt())});
      }
    }
    listings.prepend(listing);
    end = shot;
  }
  return listings;
}

QList<ClientRun::Picture> ClientRun::pictures(const QRect& area) const {
  QList<Picture> inside;
  for (const Picture& picture : latestListing().pictures) {
    if (area.isNull() || area.contains(picture.box)) inside.append(picture);
  }
  return inside;
}

ClientRun::Listing ClientRun::latestListing() const {
  QList<Listing> latest = latestListings(1);
  return latest.isEmpty() ? Listing{} : latest.takeFirst();
}

QString ClientRun::focused() const { return latestListing().focus; }

std::optional<QString> ClientRun::spokenName(const QString& path) const {
  for (const auto& [listed, name] : latestListing().spoken) {
    if (pathMatches(listed, path)) return name;
  }
  return std::nullopt;
}

QList<std::pair<QString, QString>> ClientRun::spokenNames() const { return latestListing().spoken; }

QString ClientRun::location() const {
  const QStringList lines = trace();
  for (qsizetype i = lines.size() - 1; i >= 0; --i) {
    if (lines[i].startsWith(QStringLiteral("location "))) return lines[i].mid(9);
  }
  return {};
}

std::optional<QRect> ClientRun::widget(const QString& path) const {
  for (const auto& [listed, rect] : latestListing().widgets) {
    if (pathMatches(listed, path)) return rect;
  }
  return std::nullopt;
}

QStringList ClientRun::widgets(const QString& path) const {
  QStringList found;
  for (const auto& [listed, rect] : latestListing().widgets) {
    if (pathMatches(listed, path)) found << listed;
  }
  return found;
}

std::optional<QRect> ClientRun::waitForWidget(const QString& path, int limitMs) {
  QDeadlineTimer deadline(limitMs);
  while (true) {
    if (std::optional<QRect> at = widget(path)) return at;
    if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) return std::nullopt;
    process_.waitForFinished(50);
  }
}

std::optional<QRect> ClientRun::waitForSettledWidget(const QString& path, int limitMs, QString* why,
                                                     Enabled enabled) {
  QDeadlineTimer deadline(limitMs);
  while (true) {
    QString waiting = QStringLiteral("not listed");
    const QList<Listing> latest = latestListings(2);
    const auto found = [&](const Listing& listing) -> std::optional<std::pair<QString, QRect>> {
      for (const auto& entry : listing.widgets) {
        if (pathMatches(entry.first, path)) return entry;
      }
      return std::nullopt;
    };
    if (const auto now = latest.isEmpty() ? std::nullopt : found(latest.last())) {
      const auto& [listed, at] = *now;
      // The same widget (the first match may be another one in the listing before) at the same place.
      const bool still =
          latest.size() == 2 && std::any_of(latest.first().widgets.begin(), latest.first().widgets.end(),
                                            [&](const auto& before) { return before == *now; });
      // A widget takes no input when it or one of its named ancestors (a list, for its rows) does not.
      const bool disabled =
          enabled == Enabled::required &&
          std::any_of(latest.last().disabled.begin(), latest.last().disabled.end(), [&](const QString& off) {
            return listed == off || listed.startsWith(off + QLatin1Char('/'));
          });
      if (still && !disabled) return at;
      waiting = !still ? QStringLiteral("still moving or just laid out") : QStringLiteral("disabled");
    }
    if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) {
      if (why) *why = waiting;
      return std::nullopt;
    }
    process_.waitForFinished(50);
  }
}

bool ClientRun::waitForNextListing(int limitMs) {
  const qsizetype from = trace().size();
  QDeadlineTimer deadline(limitMs);
  while (true) {
    const QStringList lines = trace();
    for (qsizetype i = from; i < lines.size(); ++i) {
      if (lines[i].startsWith(QStringLiteral("screenshot "))) return true;
    }
    if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) return false;
    process_.waitForFinished(50);
  }
}

bool ClientRun::waitForListingAfterInput(qsizetype from, int limitMs) {
  QDeadlineTimer deadline(limitMs);
  while (true) {
    const QStringList lines = trace();
    bool taken = false;
    for (qsizetype i = from; i < lines.size(); ++i) {
      if (lines[i].startsWith(QStringLiteral("input "))) taken = true;
      if (taken && lines[i].startsWith(QStringLiteral("screenshot "))) return true;
    }
    if (deadline.hasExpired() || process_.state() == QProcess::NotRunning) return false;
    process_.waitForFinished(50);
  }
}

QString ClientRun::lastScreenshot() const {
  const QStringList lines = trace();
  for (qsizetype i = lines.size() - 1; i >= 0; --i) {
    if (lines[i].startsWith(QStringLiteral("screenshot "))) return lines[i].mid(11);
  }
  return {};
}

bool ClientRun::hasShown(const QString& prefix) const {
  for (const QString& line : trace()) {
    if (line.startsWith(QStringLiteral("location ") + prefix)) return true;
  }
  return false;
}

bool ClientRun::waitForExit(int limitMs) {
  // A client that has ended already (during the click that ended it) has exited too.
  if (process_.state() == QProcess::NotRunning) return process_.error() != QProcess::FailedToStart;
  return process_.waitForFinished(limitMs);
}
