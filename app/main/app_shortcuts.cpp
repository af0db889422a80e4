#include "app/main/app_shortcuts.h"

#include "app/core/auth/auth_state_controller.h"
#include "app/core/navigation/app_router.h"
#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/navigation/global_redirect_inputs.h"
#include "app/core/search/presentation/app_search_actions.h"
#include "app/core/ui/common/screen_find.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/overlay/modal_route.h"
#include "app/features/events/application/key_event/active_key_event.h"
#include "app/features/home/application/home_shell_controller.h"
#include "app/features/home/application/home_shell_intents.h"

#include "foundation/async/spawn.h"
#include "foundation/router/router.h"
#include "foundation/router/router_location.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>
#include <QtGui/QShortcut>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kShortcutsArea = u"[Shortcuts]"_s;

// The sheet or dialog on top of `window`, or none: the overlay raises the newest entry last.
ModalRoute* topModal(QWidget* window) {
  const QObjectList children = window->children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* route = qobject_cast<ModalRoute*>(*it);
    if (route && route->isVisible() && !route->isClosed()) return route;
  }
  return nullptr;
}

// F5 that no screen took on its way up from the focus: the screen in front refreshes.
class WindowRefreshKey : public QObject {
 public:
  explicit WindowRefreshKey(QWidget* window) : QObject(window), window_(window) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != window_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F5 || key->modifiers() != Qt::NoModifier) return false;
    PullToRefresh* front = frontRefresh(window_);
    if (!front) return false;
    if (!key->isAutoRepeat()) front->refresh();
    return true;
  }

 private:
  QWidget* window_;
};

// The home screen's section `module`. With the home screen at the bottom of the stack it opens there, as its
// rail opens it, and the pages over it close: the pane the keyboard was in hands the keyboard to the section's
// page, as does the home screen coming back from under a page. A new home screen built for the location would
// give it to its first control, the rail's Search. Where home leads elsewhere now (a gate to answer, the key
// event's page), the location is gone to.
void openHomeSection(foundation::ProviderContainer& c, const QString& module) {
  const QString location = AppRoutes::homeWithModule(module);
  const std::shared_ptr<foundation::Router> router = c.read(appRouterProvider);
  const auto& pages = router->pages();
  if (!pages.isEmpty() &&
      foundation::RouterLocation::parse(pages.first().state.location).path == u"/home"_s &&
      router->resolve(location).redirects.isEmpty()) {
    c.read(homeShellControllerProvider.notifier())
        ->consumeModuleIntent(HomeShellIntents::fromRoute(location, {}));
    router->popToFirst();
    return;
  }
  router->go(location);
}

QShortcut* windowShortcut(QWidget* root, const QKeySequence& keys, const QString& name) {
  auto* shortcut = new QShortcut(keys, root);
  shortcut->setObjectName(name);
  shortcut->setContext(Qt::WindowShortcut);
  shortcut->setAutoRepeat(false);
  return shortcut;
}

}  // namespace

PullToRefresh* frontRefresh(QWidget* window) {
  if (!window) return nullptr;
  QWidget* within = topModal(window);
  if (!within) within = window;
  PullToRefresh* front = nullptr;
  double frontX = 0;
  for (PullToRefresh* pull : within->findChildren<PullToRefresh*>()) {
    if (!pull->isVisible()) continue;
    // A nested control (a tab's own) answers for its own area; the screen's is the outer one.
    bool nested = false;
    for (QWidget* up = pull->parentWidget(); up && up != within && !nested; up = up->parentWidget())
      nested = qobject_cast<PullToRefresh*>(up) != nullptr;
    if (nested) continue;
    const double centre = pull->mapTo(window, QPointF(pull->width() / 2.0, 0)).x();
    if (!front || centre > frontX) {
      front = pull;
      frontX = centre;
    }
  }
  return front;
}

void installStandardShortcuts(foundation::ProviderContainer& container, QWidget* root) {
  foundation::ProviderContainer* c = &container;
  QObject::connect(windowShortcut(root, QKeySequence(Qt::CTRL | Qt::Key_Q), u"shortcut-quit"_s),
                   &QShortcut::activated, root, [root] { root->window()->close(); });
  QObject::connect(windowShortcut(root, QKeySequence(Qt::CTRL | Qt::Key_W), u"shortcut-close"_s),
                   &QShortcut::activated, root, [c, root] {
                     if (ModalRoute* modal = topModal(root->window())) {
                       modal->close();
                       return;
                     }
                     if (c->read(authStateControllerProvider).kind() != AuthState::Kind::Authenticated)
                       return;
                     markKeyEventLeftByBack(*c);
                     QWidget* focus = QApplication::focusWidget();
                     QWidget* context = focus && root->isAncestorOf(focus) ? focus : root;
                     foundation::spawn(BackNavigation::popOrHome(*c, context), kShortcutsArea);
                   });
  QObject::connect(windowShortcut(root, QKeySequence(Qt::CTRL | Qt::Key_Comma), u"shortcut-settings"_s),
                   &QShortcut::activated, root, [c, root] {
                     if (c->read(authStateControllerProvider).kind() != AuthState::Kind::Authenticated)
                       return;
                     if (ModalRoute* modal = topModal(root->window())) modal->close();
                     openHomeSection(*c, u"settings"_s);
                   });
  // The search of the screen in front; the app's search where the screen has none.
  QObject::connect(windowShortcut(root, QKeySequence(Qt::CTRL | Qt::Key_F), u"shortcut-find"_s),
                   &QShortcut::activated, root, [c, root] {
                     QWidget* focus = QApplication::focusWidget();
                     if (openScreenFind(focus && root->window()->isAncestorOf(focus) ? focus : root)) return;
                     openAppSearch(*c);
                   });
  new WindowRefreshKey(root->window());
}

}  // namespace halvoren
