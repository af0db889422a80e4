#include "foundation/ports/tray_notifications.h"

#include "foundation/async/debug_print.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QSystemTrayIcon>

namespace halvoren::foundation {
namespace {

// How long a balloon stays; the system may keep it shorter.
constexpr int kBalloonMs = 10000;

}  // namespace

TrayDesktopNotifications::TrayDesktopNotifications() = default;

TrayDesktopNotifications::~TrayDesktopNotifications() = default;

QCoro::Task<> TrayDesktopNotifications::initialize(DesktopNotificationSettings settings,
                                                   ActivationHandler onActivated) {
  handler_ = std::move(onActivated);
  if (tray_) co_return;
  if (!QSystemTrayIcon::isSystemTrayAvailable()) {
    debugPrint(
        QStringLiteral("[notifications] the desktop has no notification area: new messages are shown "
                       "inside the window only"));
    co_return;
  }
  tray_ = std::make_unique<QSystemTrayIcon>(QGuiApplication::windowIcon());
  tray_->setToolTip(settings.appName);
  QObject::connect(tray_.get(), &QSystemTrayIcon::messageClicked, tray_.get(), [this] {
    if (!shownId_) return;
    const QString payload = shownPayload_;
    shownId_.reset();
    shownPayload_.clear();
    if (handler_) handler_(payload, QString());
  });
  tray_->show();
}

QCoro::Task<> TrayDesktopNotifications::show(DesktopNotification notification) {
  if (!tray_) co_return;  // said once in the log
  shownId_ = notification.id;
  shownPayload_ = notification.payload;
  tray_->showMessage(notification.title, notification.body, QSystemTrayIcon::Information, kBalloonMs);
  co_return;
}

QCoro::Task<> TrayDesktopNotifications::cancel(int id) {
  if (shownId_ == id) withdrawShown();
  co_return;
}

QCoro::Task<> TrayDesktopNotifications::cancelAll() {
  if (shownId_) withdrawShown();
  co_return;
}

QCoro::Task<std::optional<QString>> TrayDesktopNotifications::launchPayload() { co_return std::nullopt; }

void TrayDesktopNotifications::withdrawShown() {
  shownId_.reset();
  shownPayload_.clear();
  if (!tray_) return;
  // The area offers no way to take one balloon back: the icon leaves and returns, and the balloon with it.
  tray_->hide();
  tray_->show();
}

}  // namespace halvoren::foundation
