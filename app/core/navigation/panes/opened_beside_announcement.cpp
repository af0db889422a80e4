#include "app/core/navigation/panes/opened_beside_announcement.h"

#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/ui/common/accessible_announcer.h"
#include "app/core/ui/toolbars/screen_pane_accessible.h"

#include <QtCore/QPointer>
#include <QtGui/QAccessible>
#include <QtWidgets/QApplication>

namespace halvoren {

namespace {

// The screen a detail's page shows, read as a pane: the page itself, or the first such screen in a frame
// around it (a frame that carries the selection's key around the screen keeping its own). Not looked for
// deeper: a screen's own parts (its scrolling page) are no screen.
QWidget* openedScreen(QWidget* page) {
  constexpr int kFrameDepth = 2;
  QList<QWidget*> level{page};
  for (int depth = 0; depth <= kFrameDepth && !level.isEmpty(); ++depth) {
    QList<QWidget*> inner;
    for (QWidget* widget : std::as_const(level)) {
      if (!widget->isVisible()) continue;
      QAccessibleInterface* node = QAccessible::queryAccessibleInterface(widget);
      if (node && node->role() == QAccessible::Pane) return widget;
      for (QObject* child : widget->children())
        if (auto* part = qobject_cast<QWidget*>(child); part && !part->isWindow()) inner.append(part);
    }
    level = inner;
  }
  return nullptr;
}

}  // namespace

// The list keeps the keyboard, where the member goes on walking it, so the reader says which screen opened
// beside it. The screen's bar and the focus settle in the events the opening queued.
void sayOpenedBeside(PaneNavigatorHost* host, QWidget* page) {
  // Whether what opened still shows on top: a page pushed since (or this one popped) says itself instead,
  // and a host another item replaced is hidden.
  const auto shownOnTop = [host = QPointer<PaneNavigatorHost>(host), pushed = QPointer<QWidget>(page),
                           isRoot = !page]() -> QWidget* {
    if (!host || !host->isVisible()) return nullptr;
    if (isRoot) return host->topPage() ? nullptr : host->root();
    return pushed && host->topPage() == pushed ? pushed.data() : nullptr;
  };
  QMetaObject::invokeMethod(
      host,
      [host = QPointer<PaneNavigatorHost>(host), shownOnTop] {
        QWidget* shown = shownOnTop();
        QWidget* screen = shown ? openedScreen(shown) : nullptr;
        if (!screen) return;  // no title to say
        whenScreenTitled(screen, host, [host, shownOnTop, screen = QPointer<QWidget>(screen)] {
          if (!host || !screen || !shownOnTop()) return;
          if (QWidget* focus = QApplication::focusWidget(); focus && host->isAncestorOf(focus)) return;
          if (QAccessibleInterface* read = QAccessible::queryAccessibleInterface(screen))
            announceAccessibly(host, read->text(QAccessible::Name));
        });
      },
      Qt::QueuedConnection);
}

}  // namespace halvoren
