#include "app/core/ui/toolbars/screen_pane_accessible.h"

#include "app/core/ui/common/accessible_control.h"
#include "app/core/ui/common/accessible_dialog.h"
#include "app/core/ui/common/shown_label_texts.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QAccessibleWidget>
#include <QtWidgets/QWidget>

namespace halvoren {
namespace {

constexpr char kScreenPane[] = "halvoren-accessible-screen-pane";

// Qt keeps the interface it made for a widget; one made before a marked screen was placed (a builder makes
// screens without a parent, and a name set in the constructor is read at once) read it as a window. Each
// time the screen is placed it is read again, as the pane it now is.
class ScreenPanePlacement : public QObject {
 public:
  explicit ScreenPanePlacement(QWidget* screen) : QObject(screen) { screen->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ParentChange) rebuildAccessibleInterface(watched);
    return false;
  }
};

const QWidget* screenBarOf(const QWidget* screen);

constexpr char kTitlePending[] = "halvoren-screen-title-pending";

// Runs its call once the screen it watches no longer waits for its title, then goes.
class ScreenTitleWaiter : public QObject {
 public:
  ScreenTitleWaiter(QWidget* screen, QObject* context, std::function<void()> then)
      : QObject(screen), context_(context), then_(std::move(then)) {
    screen->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::DynamicPropertyChange ||
        static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName() != kTitlePending ||
        watched->property(kTitlePending).toBool())
      return false;
    watched->removeEventFilter(this);
    // Not inside the screen's own change: it may still be building what the title comes with.
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (context_) then_();
          delete this;
        },
        Qt::QueuedConnection);
    return false;
  }

 private:
  QPointer<QObject> context_;
  std::function<void()> then_;
};

// A pane that is a Tab stop is said with its texts each time Tab or Shift+Tab passes it, before any of its
// controls: the screen keeps taking the keyboard by a click and from its page stack, not by Tab. Screens set
// their policy in their constructors, before they first show.
class ScreenPaneOffTabChain : public QObject {
 public:
  explicit ScreenPaneOffTabChain(QWidget* screen) : QObject(screen) { screen->installEventFilter(this); }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Polish || event->type() == QEvent::Show) {
      auto* screen = static_cast<QWidget*>(watched);
      const bool pane = screenBarOf(screen) || screen->property(kScreenPane).toBool();
      if (pane && (screen->focusPolicy() & Qt::TabFocus)) screen->setFocusPolicy(Qt::ClickFocus);
    }
    // A screen named before it was placed (by what it loaded while the router built it) had its interface
    // made then, as a window's: placed, it is read as the pane it now is.
    if (event->type() == QEvent::ParentChange && screenBarOf(static_cast<QWidget*>(watched)))
      rebuildAccessibleInterface(watched);
    return false;
  }
};

// Which kit bar `screen` holds as a direct child, or null.
const QWidget* screenBarOf(const QWidget* screen) {
  for (const QObject* child : screen->children()) {
    if (const auto* app = qobject_cast<const HalvorenAppBar*>(child)) return app->topBar();
    if (const auto* top = qobject_cast<const HalvorenTopBar*>(child)) return top;
  }
  return nullptr;
}

class ScreenPaneAccessible : public QAccessibleWidget {
 public:
  explicit ScreenPaneAccessible(QWidget* screen) : QAccessibleWidget(screen, QAccessible::Pane) {}
  QString text(QAccessible::Text t) const override {
    const QString own = QAccessibleWidget::text(t);
    if (t != QAccessible::Name || !own.isEmpty()) return own;
    // A bar without a title yet (a screen that waits for what it shows) leaves the screen's first text.
    const QString title = screenBarTitle(widget());
    return title.trimmed().isEmpty() ? topShownTitle(widget()) : title;
  }
};

QAccessibleInterface* screenPaneFactory(const QString&, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  // A window, a dialog, a kit control and a scroll area keep the interfaces made for them.
  if (!widget || widget->isWindow() || isAccessibleDialog(widget) ||
      dynamic_cast<AccessibleControl*>(widget) || qobject_cast<QAbstractScrollArea*>(widget))
    return nullptr;
  return screenBarOf(widget) || widget->property(kScreenPane).toBool() ? new ScreenPaneAccessible(widget)
                                                                       : nullptr;
}

}  // namespace

QString screenBarTitle(const QWidget* screen) {
  const QWidget* bar = screen ? screenBarOf(screen) : nullptr;
  return bar ? bar->accessibleName() : QString();
}

void setAccessibleScreenPane(QWidget* screen) {
  installScreenPaneAccessibility();
  if (screen->property(kScreenPane).toBool()) return;
  screen->setProperty(kScreenPane, true);
  new ScreenPanePlacement(screen);
  keepScreenPaneOffTabChain(screen);
  rebuildAccessibleInterface(screen);
}

void setScreenTitlePending(QWidget* screen, bool pending) {
  if (screen->property(kTitlePending).toBool() != pending) screen->setProperty(kTitlePending, pending);
}

bool screenTitlePending(const QWidget* screen) { return screen && screen->property(kTitlePending).toBool(); }

void whenScreenTitled(QWidget* screen, QObject* context, std::function<void()> then) {
  if (!screenTitlePending(screen)) {
    then();
    return;
  }
  new ScreenTitleWaiter(screen, context, std::move(then));
}

void keepScreenPaneOffTabChain(QWidget* screen) {
  constexpr char kWatched[] = "halvoren-screen-pane-off-tab-chain";
  if (!screen || screen->property(kWatched).toBool()) return;
  screen->setProperty(kWatched, true);
  new ScreenPaneOffTabChain(screen);
}

void installScreenPaneAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(screenPaneFactory);
    return true;
  }();
  Q_UNUSED(installed);
}

}  // namespace halvoren
