#include "foundation/ports/app_lifecycle_source.h"

#include <QtGui/QGuiApplication>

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
  connection_ =
      QObject::connect(app, &QGuiApplication::applicationStateChanged, app, [this](Qt::ApplicationState s) {
        reported_ = fromQt(s);
        controller_.add(*reported_);
      });
}

QtAppLifecycleSource::~QtAppLifecycleSource() { QObject::disconnect(connection_); }

}  // namespace halvoren::foundation
