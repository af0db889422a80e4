#include "foundation/ports/app_lifecycle_source.h"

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

// Whether one of the application's own windows is shown.
bool anyWindowShown() {
  for (const QWindow* window : QGuiApplication::topLevelWindows()) {
    if (window->isVisible()) return true;
  }
  return false;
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
  // A window may well be active before the client first asks: the runner shows it before the application
  // library is loaded, and Qt tells no change for a state it was already in.
  update();
}

QtAppLifecycleSource::~QtAppLifecycleSource() { QObject::disconnect(connection_); }

void QtAppLifecycleSource::update() {
  // Before the application has shown a window there is nothing to tell (a client that shows none, a test).
  if (!anyWindowShown() && !reported_) return;
  const AppLifecycleState state = fromQt(QGuiApplication::applicationState());
  if (reported_ == state) return;
  reported_ = state;
  controller_.add(state);
}

}  // namespace halvoren::foundation
