#include "foundation/ports/freedesktop_notifications.h"

#include "foundation/async/completer.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/error.h"
#include "foundation/async/spawn.h"
#include "foundation/ports/freedesktop_notification_signals.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QUrl>
#include <QtCore/QVariantMap>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusPendingCall>
#include <QtDBus/QDBusPendingCallWatcher>
#include <QtDBus/QDBusServiceWatcher>

#include <optional>

namespace halvoren::foundation {
namespace {

const QString kNotifyService = QStringLiteral("org.freedesktop.Notifications");
const QString kNotifyPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kNotifyInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kNotifyArea = QStringLiteral("[notifications]");
// A service that does not answer within this long counts as absent; nothing waits on it meanwhile.
constexpr int kNotifyTimeoutMs = 5000;

QString nextConnectionName() {
  static int serial = 0;
  return QStringLiteral("halvoren-notifications-%1").arg(++serial);
}

// The reply of an asynchronous call, or its error as a message of type ErrorMessage.
QCoro::Task<QDBusMessage> callService(QDBusConnection bus, QDBusMessage call) {
  Completer<QDBusMessage> done;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, kNotifyTimeoutMs));
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [done](QDBusPendingCallWatcher* finished) mutable {
                     done.tryComplete(finished->reply());
                     finished->deleteLater();
                   });
  co_return co_await done.future();
}

QDBusMessage methodCall(const QString& method) {
  return QDBusMessage::createMethodCall(kNotifyService, kNotifyPath, kNotifyInterface, method);
}

QString describeReply(const QDBusMessage& reply) {
  return reply.errorName() + QStringLiteral(": ") + reply.errorMessage();
}

}  // namespace

struct FreedesktopDesktopNotifications::State {
  struct Shown {
    int id = 0;
    QString payload;
  };

  explicit State(QString busAddress)
      : address(std::move(busAddress)),
        connectionName(address.isEmpty() ? QString() : nextConnectionName()),
        bus(address.isEmpty() ? QDBusConnection::sessionBus()
                              : QDBusConnection::connectToBus(address, connectionName)) {}
  ~State() {
    watcher.reset();
    if (!connectionName.isEmpty()) QDBusConnection::disconnectFromBus(connectionName);
  }

  void sayUnavailable(const QString& why) {
    available = false;
    if (saidUnavailable) return;
    saidUnavailable = true;
    debugPrint(
        QStringLiteral("[notifications] no desktop notification service answers on the session bus (") + why +
        QStringLiteral("): new messages are shown inside the window only"));
  }

  // Forgets a notification the service no longer shows.
  void forget(uint serverId) {
    const auto it = shownById.constFind(serverId);
    if (it == shownById.constEnd()) return;
    if (serverIds.value(it->id) == serverId) serverIds.remove(it->id);
    shownById.erase(it);
    tokens.remove(serverId);
  }

  QString address;
  QString connectionName;
  QDBusConnection bus;
  FreedesktopNotificationSignals receiver;
  std::unique_ptr<QDBusServiceWatcher> watcher;
  DesktopNotificationSettings settings;
  ActivationHandler handler;
  bool initialised = false;
  bool available = false;
  bool saidUnavailable = false;
  QStringList capabilities;
  QHash<int, uint> serverIds;    // our id → the service's id of what it shows
  QHash<uint, Shown> shownById;  // the service's id → ours and the payload
  QHash<uint, QString> tokens;   // activation tokens sent ahead of a click
  QSet<int> pending;             // shows whose reply has not come
  QSet<int> withdrawnWhilePending;
  // What the service says of a notification before its id has reached the client (a click sent in the same
  // turn as the show's reply, ahead of it): kept while a show is unanswered, taken up when its id comes.
  QHash<uint, QString> earlyTokens;
  QHash<uint, QString> earlyActions;
  int cancelAllCount = 0;
};

namespace {

QCoro::Task<> readCapabilities(std::shared_ptr<FreedesktopDesktopNotifications::State> state) {
  const QDBusMessage reply = co_await callService(state->bus, methodCall(QStringLiteral("GetCapabilities")));
  if (reply.type() != QDBusMessage::ReplyMessage) {
    state->sayUnavailable(describeReply(reply));
    co_return;
  }
  state->capabilities = reply.arguments().value(0).toStringList();
  state->available = true;
  if (state->saidUnavailable) {
    debugPrint(QStringLiteral("[notifications] a desktop notification service answers now"));
    state->saidUnavailable = false;
  }
}

QCoro::Task<> closeOnService(std::shared_ptr<FreedesktopDesktopNotifications::State> state, uint serverId) {
  QDBusMessage call = methodCall(QStringLiteral("CloseNotification"));
  call << serverId;
  const QDBusMessage reply = co_await callService(state->bus, call);
  if (reply.type() != QDBusMessage::ReplyMessage) throw Error(describeReply(reply));
}

// After a click: the service has usually removed it already, and an answer either way changes nothing.
QCoro::Task<> closeAfterClick(std::shared_ptr<FreedesktopDesktopNotifications::State> state, uint serverId) {
  QDBusMessage call = methodCall(QStringLiteral("CloseNotification"));
  call << serverId;
  co_await callService(state->bus, call);
}

// A click on a notification the client shows: it is done with, whether or not the service removes it by
// itself, and its default action opens what it carries.
void takeAction(const std::shared_ptr<FreedesktopDesktopNotifications::State>& state, uint serverId,
                const QString& action) {
  const auto it = state->shownById.constFind(serverId);
  if (it == state->shownById.constEnd()) return;
  const QString payload = it->payload;
  const QString token = state->tokens.value(serverId);
  state->forget(serverId);
  spawn(closeAfterClick(state, serverId), kNotifyArea);
  if (action == QStringLiteral("default") && state->handler) state->handler(payload, token);
}

// Once no show is unanswered, what came early for an id that never reached the client belongs to nothing.
void dropEarlyWhenSettled(FreedesktopDesktopNotifications::State& state) {
  if (!state.pending.isEmpty()) return;
  state.earlyTokens.clear();
  state.earlyActions.clear();
}

}  // namespace

FreedesktopDesktopNotifications::FreedesktopDesktopNotifications(QString busAddress)
    : state_(std::make_shared<State>(std::move(busAddress))) {}

FreedesktopDesktopNotifications::~FreedesktopDesktopNotifications() = default;

QCoro::Task<> FreedesktopDesktopNotifications::initialize(DesktopNotificationSettings settings,
                                                          ActivationHandler onActivated) {
  auto state = state_;
  state->settings = std::move(settings);
  state->handler = std::move(onActivated);
  if (state->initialised) co_return;
  state->initialised = true;
  if (!state->bus.isConnected()) {
    state->sayUnavailable(state->bus.lastError().message());
    co_return;
  }

  std::weak_ptr<State> weak = state;
  state->receiver.onActivationToken = [weak](uint id, const QString& token) {
    auto s = weak.lock();
    if (!s) return;
    if (s->shownById.contains(id)) {
      s->tokens.insert(id, token);
    } else if (!s->pending.isEmpty()) {
      s->earlyTokens.insert(id, token);
    }
  };
  state->receiver.onClosed = [weak](uint id) {
    if (auto s = weak.lock()) s->forget(id);
  };
  state->receiver.onAction = [weak](uint id, const QString& action) {
    auto s = weak.lock();
    if (!s) return;
    if (s->shownById.contains(id)) {
      takeAction(s, id, action);
    } else if (!s->pending.isEmpty()) {
      s->earlyActions.insert(id, action);
    }
  };
  state->receiver.onServiceRegistered = [weak] {
    if (auto s = weak.lock()) spawn(readCapabilities(s), kNotifyArea);
  };
  // Signals are taken only from the owner of the service's name.
  state->bus.connect(kNotifyService, kNotifyPath, kNotifyInterface, QStringLiteral("ActionInvoked"),
                     &state->receiver, SLOT(actionInvoked(uint, QString)));
  state->bus.connect(kNotifyService, kNotifyPath, kNotifyInterface, QStringLiteral("ActivationToken"),
                     &state->receiver, SLOT(activationToken(uint, QString)));
  state->bus.connect(kNotifyService, kNotifyPath, kNotifyInterface, QStringLiteral("NotificationClosed"),
                     &state->receiver, SLOT(notificationClosed(uint, uint)));
  state->watcher = std::make_unique<QDBusServiceWatcher>(kNotifyService, state->bus,
                                                         QDBusServiceWatcher::WatchForRegistration);
  QObject::connect(state->watcher.get(), SIGNAL(serviceRegistered(QString)), &state->receiver,
                   SLOT(serviceRegistered(QString)));
  co_await readCapabilities(state);
}

QCoro::Task<> FreedesktopDesktopNotifications::show(DesktopNotification notification) {
  auto state = state_;
  if (!state->available) co_return;  // said once in the log

  const bool markup = state->capabilities.contains(QStringLiteral("body-markup"));
  QStringList actions;
  if (state->capabilities.contains(QStringLiteral("actions"))) {
    actions << QStringLiteral("default")
            << (notification.title.isEmpty() ? state->settings.appName : notification.title);
  }
  QVariantMap hints;
  hints.insert(QStringLiteral("category"), QStringLiteral("im.received"));
  hints.insert(QStringLiteral("desktop-entry"), state->settings.appName.toLower());
  if (notification.silent) {
    hints.insert(QStringLiteral("suppress-sound"), true);
  } else if (state->capabilities.contains(QStringLiteral("sound"))) {
    hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
  }
  // The application's icon goes as the notification's icon and the sender's picture as its image, each as a
  // file URI: a service that shows one of them only prefers the image.
  if (notification.iconPath && !notification.iconPath->isEmpty()) {
    hints.insert(QStringLiteral("image-path"), QUrl::fromLocalFile(*notification.iconPath).toString());
  }
  const QString icon = state->settings.appIconPath.isEmpty()
                           ? QString()
                           : QUrl::fromLocalFile(state->settings.appIconPath).toString();
  const uint replaces = state->serverIds.value(notification.id, 0);

  QDBusMessage call = methodCall(QStringLiteral("Notify"));
  call << state->settings.appName << replaces << icon << notification.title
       << (markup ? notification.body.toHtmlEscaped() : notification.body) << actions << hints << qint32(-1);

  const int id = notification.id;
  const int cancelAllBefore = state->cancelAllCount;
  state->pending.insert(id);
  state->withdrawnWhilePending.remove(id);
  const QDBusMessage reply = co_await callService(state->bus, call);
  state->pending.remove(id);
  if (reply.type() != QDBusMessage::ReplyMessage) {
    dropEarlyWhenSettled(*state);
    throw Error(describeReply(reply));
  }

  const uint serverId = reply.arguments().value(0).toUInt();
  if (replaces != 0 && replaces != serverId) state->forget(replaces);
  const QString earlyToken = state->earlyTokens.take(serverId);
  const std::optional<QString> earlyAction = state->earlyActions.contains(serverId)
                                                 ? std::optional(state->earlyActions.take(serverId))
                                                 : std::nullopt;
  dropEarlyWhenSettled(*state);
  // Withdrawn while the service was still answering: it goes at once (a click on it meanwhile opens nothing).
  if (state->withdrawnWhilePending.remove(id) || state->cancelAllCount != cancelAllBefore) {
    co_await closeOnService(state, serverId);
    co_return;
  }
  state->serverIds.insert(id, serverId);
  state->shownById.insert(serverId, State::Shown{id, notification.payload});
  if (!earlyToken.isEmpty()) state->tokens.insert(serverId, earlyToken);
  if (earlyAction) takeAction(state, serverId, *earlyAction);
}

QCoro::Task<> FreedesktopDesktopNotifications::cancel(int id) {
  auto state = state_;
  if (state->pending.contains(id)) state->withdrawnWhilePending.insert(id);
  const auto it = state->serverIds.constFind(id);
  if (it == state->serverIds.constEnd()) co_return;
  const uint serverId = *it;
  state->forget(serverId);
  co_await closeOnService(state, serverId);
}

std::optional<QString> FreedesktopDesktopNotifications::handleOf(int id) const {
  const auto it = state_->serverIds.constFind(id);
  if (it == state_->serverIds.constEnd()) return std::nullopt;
  return QString::number(*it);
}

QCoro::Task<> FreedesktopDesktopNotifications::withdrawByHandle(QString handle) {
  auto state = state_;
  // Only a service's id (a non-zero 32-bit number in decimal) is ever sent.
  if (handle.isEmpty() || handle.size() > 10) co_return;
  for (const QChar c : handle)
    if (c < u'0' || c > u'9') co_return;
  bool read = false;
  const uint serverId = handle.toUInt(&read);
  if (!read || serverId == 0) co_return;
  state->forget(serverId);
  co_await closeOnService(state, serverId);
}

QCoro::Task<> FreedesktopDesktopNotifications::cancelAll() {
  auto state = state_;
  ++state->cancelAllCount;
  const QList<uint> shown = state->shownById.keys();
  state->shownById.clear();
  state->serverIds.clear();
  state->tokens.clear();
  std::exception_ptr failure;
  for (uint serverId : shown) {
    try {
      co_await closeOnService(state, serverId);
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

bool FreedesktopDesktopNotifications::answering() const { return state_->available; }

QCoro::Task<std::optional<QString>> FreedesktopDesktopNotifications::launchPayload() {
  co_return std::nullopt;
}

}  // namespace halvoren::foundation
