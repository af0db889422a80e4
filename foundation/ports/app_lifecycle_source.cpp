#include "foundation/ports/app_lifecycle_source.h"

#include <QtCore/QEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>

namespace halvoren::foundation {
namespace {

AppLifecycleState fromQt(Qt::ApplicationState state) {
  switch (state) {
    case Qt::ApplicationActive:
      return AppLifecycleState::resumed;
    case Qt::ApplicationInactive:
      return AppLifecycleState::inactive;
    case Qt::ApplicationHidden:
      return AppLifecycleState::hidden;
    case Qt::ApplicationSuspended:
      return AppLifecycleState::paused;
  }
  return AppLifecycleState::inactive;
}

// Whether one of the application's own windows is shown, and whether one is on screen (shown and not
// minimised).
struct WindowsShown {
  bool shown = false;
  bool onScreen = false;
};
WindowsShown windowsShown() {
  WindowsShown windows;
  for (const QWindow* window : QGuiApplication::topLevelWindows()) {
    if (!window->isVisible()) continue;
    windows.shown = true;
    if (window->visibility() != QWindow::Minimized) windows.onScreen = true;
  }
  return windows;
}

}  // namespace

QString toString(AppLifecycleState state) {
  switch (state) {
    case AppLifecycleState::resumed:
      return QStringLiteral("resumed");
    case AppLifecycleState::inactive:
      return QStringLiteral("inactive");
    case AppLifecycleState::hidden:
      return QStringLiteral("hidden");
    case AppLifecycleState::paused:
      return QStringLiteral("paused");
    case AppLifecycleState::detached:
      return QStringLiteral("detached");
  }
  return {};
}

QtAppLifecycleSource::QtAppLifecycleSource() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (!app) return;
  connection_ = QObject::connect(app, &QGuiApplication::applicationStateChanged, app,
                                 [this](Qt::ApplicationState) { update(); });
  // Only a window's own events tell that it was minimised or hidden while the application stayed inactive.
  app->installEventFilter(this);
  // A window may well be active before the client first asks: the runner shows it before the application
  // library is loaded, and Qt tells no change for a state it was already in.
  update();
}

QtAppLifecycleSource::~QtAppLifecycleSource() { QObject::disconnect(connection_); }

bool QtAppLifecycleSource::eventFilter(QObject* watched, QEvent* event) {
  if (watched->isWindowType()) {
    switch (event->type()) {
      case QEvent::Show:
      case QEvent::Hide:
      case QEvent::WindowStateChange:
        // Read once the window has settled: a window hears of its hiding before it counts as hidden.
        if (!updateQueued_) {
          updateQueued_ = true;
          QMetaObject::invokeMethod(
              this,
              [this] {
                updateQueued_ = false;
                update();
              },
              Qt::QueuedConnection);
        }
        break;
      default:
        break;
    }
  }
  return false;
}

void QtAppLifecycleSource::update() {
  const WindowsShown windows = windowsShown();
  // Before the application has shown a window there is nothing to tell (a client that shows none, a test).
  if (!windows.shown && !reported_) return;
  AppLifecycleState state = fromQt(QGuiApplication::applicationState());
  // Qt counts a window that is on screen behind another program's as inactive, as it does a minimised one;
  // only the first is still seen. Without a window manager a minimised window may even keep the focus.
  if ((state == AppLifecycleState::resumed || state == AppLifecycleState::inactive) && !windows.onScreen)
    state = AppLifecycleState::hidden;
  if (reported_ == state) return;
  reported_ = state;
  controller_.add(state);
}

}  // namespace halvoren::foundation
