#include "app/core/search/presentation/app_search_actions.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/search/controller/search_field_mount_controller.h"
#include "app/core/search/controller/shell_search_opener.h"

#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QWidget>

namespace halvoren {

using namespace Qt::StringLiterals;

bool openAppSearch(foundation::ProviderContainer& container) {
  if (container.read(authStateControllerProvider).kind() != AuthState::Kind::Authenticated) return false;
  const ShellSearchOpenCallback opener = container.read(shellSearchOpenerProvider);
  if (opener && opener()) return true;
  container.read(searchFieldMountControllerProvider.notifier())->claim(SearchFieldMount::host);
  return true;
}

void installSearchShortcut(foundation::ProviderContainer& container, QWidget* window) {
  // Qt maps Ctrl to the Command key on macOS; binding both modifiers gives Ctrl+K and Meta+K everywhere.
  for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_K), QKeySequence(Qt::META | Qt::Key_K)}) {
    auto* shortcut = new QShortcut(keys, window);
    shortcut->setObjectName(u"app-search-shortcut"_s);
    shortcut->setContext(Qt::ApplicationShortcut);
    shortcut->setAutoRepeat(true);
    QObject::connect(shortcut, &QShortcut::activated, window, [&container] { openAppSearch(container); });
  }
}

}  // namespace halvoren
