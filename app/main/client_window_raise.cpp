#include "app/main/client_window_raise.h"

#include "app/main/app_window.h"

#include <QtWidgets/QApplication>

namespace halvoren {

void raiseClientWindow(const QString& activationToken) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* window = dynamic_cast<AppWindow*>(widget);
    if (window == nullptr) continue;
    // Qt's Wayland windows hand the compositor the token they find here when they ask to be activated.
    if (!activationToken.isEmpty()) qputenv("XDG_ACTIVATION_TOKEN", activationToken.toUtf8());
    if (window->isMinimized()) {
      window->showNormal();
    } else {
      window->show();
    }
    window->raise();
    window->activateWindow();
  }
}

}  // namespace halvoren
