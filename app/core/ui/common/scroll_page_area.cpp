#include "app/core/ui/common/scroll_page_area.h"

#include "app/core/ui/common/screen_name.h"
#include "app/core/ui/common/shown_label_texts.h"

#include <QtCore/QEvent>
#include <QtCore/QMetaObject>
#include <QtGui/QAccessible>
#include <QtGui/QFocusEvent>
#include <QtWidgets/QAccessibleWidget>
#include <QtWidgets/QApplication>

#include <algorithm>

namespace halvoren {
namespace {

// A pane under the area's name (Qt reads a scroll area as a nameless panel).
class ScrollPageAreaAccessible : public QAccessibleWidget {
 public:
  explicit ScrollPageAreaAccessible(ScrollPageArea* area) : QAccessibleWidget(area, QAccessible::Pane) {}
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    auto* area = static_cast<ScrollPageArea*>(widget());
    return area->readName();
  }
};

QAccessibleInterface* scrollPageAreaFactory(const QString&, QObject* object) {
  if (auto* area = qobject_cast<ScrollPageArea*>(object)) return new ScrollPageAreaAccessible(area);
  return nullptr;
}

bool takesTheKeyboard(const QWidget* widget, const QWidget* page) {
  return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(page);
}

}  // namespace

void followKeyboardFocus(QScrollArea* area, QPoint margins, const QWidget* within) {
  const QPointer<const QWidget> part(within);
  const bool wholePage = within == nullptr;
  QObject* const object = area;
  const auto follow = [object, margins, part, wholePage](QWidget*, QWidget* now) {
    // An area being destroyed is no scroll area any more while its children go, and the focus with them.
    auto* scroll = qobject_cast<QScrollArea*>(object);
    if (!scroll || !now) return;
    const QWidget* page = wholePage ? scroll->widget() : part.data();
    if (!page || !page->isAncestorOf(now)) return;
    // A press gave it the focus, not the keyboard.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return;
    scroll->ensureWidgetVisible(now, margins.x(), margins.y());
  };
  QObject::connect(qApp, &QApplication::focusChanged, area, follow);
}

ScrollPageArea::ScrollPageArea(QWidget* parent) : QScrollArea(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(scrollPageAreaFactory);
    return true;
  }();
  Q_UNUSED(installed);
  // The page is handed over later and may be replaced: the viewport tells when.
  viewport()->installEventFilter(this);
  // Tab from outside the area lands on a control of the page without asking the area: show it all the same.
  followKeyboardFocus(this);
}

QString ScrollPageArea::readName() const {
  if (!accessibleName().isEmpty()) return accessibleName();
  // An area that is no stop is only the scrolling body of its screen, dialog or alert, which says its title:
  // named by the page's first text (a section's caption, the dialog's title), it would be one more thing said
  // before the control the keyboard goes to.
  if (focusPolicy() == Qt::NoFocus) return {};
  // A page to read only is the screen's page: named by the screen's title; one that lies in no named screen
  // by the title it shows first (never a paragraph).
  const QString screen = enclosingScreenName(this);
  return screen.isEmpty() ? topShownTitle(widget()) : screen;
}

bool ScrollPageArea::pageTakesTheKeyboard() const {
  const QWidget* page = widget();
  if (!page) return false;
  const QList<QWidget*> children = page->findChildren<QWidget*>();
  return std::any_of(children.begin(), children.end(),
                     [page](const QWidget* child) { return takesTheKeyboard(child, page); });
}

bool ScrollPageArea::pageShowsAnything() const {
  const QWidget* page = widget();
  if (!page) return false;
  const QList<QWidget*> children = page->findChildren<QWidget*>();
  return std::any_of(children.begin(), children.end(),
                     [page](const QWidget* child) { return child->isVisibleTo(page); });
}

bool ScrollPageArea::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
    case QEvent::LayoutRequest:
    case QEvent::Show:
    case QEvent::Hide:
      refreshLater();
      break;
    default:
      break;
  }
  return QScrollArea::eventFilter(watched, event);
}

void ScrollPageArea::showEvent(QShowEvent* event) {
  QScrollArea::showEvent(event);
  refresh();
}

void ScrollPageArea::focusInEvent(QFocusEvent* event) {
  refresh();
  const bool byTab = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  if (byTab && focusPolicy() == Qt::NoFocus) {
    // Reached before the page's controls were seen: on to the next stop, as if the area had none.
    focusNextPrevChild(event->reason() == Qt::TabFocusReason);
    return;
  }
  QScrollArea::focusInEvent(event);
}

void ScrollPageArea::watchPage() {
  if (watched_ == widget()) return;
  if (watched_) watched_->removeEventFilter(this);
  watched_ = widget();
  if (watched_) watched_->installEventFilter(this);
}

void ScrollPageArea::refreshLater() {
  if (refreshQueued_) return;
  refreshQueued_ = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        refreshQueued_ = false;
        refresh();
      },
      Qt::QueuedConnection);
}

void ScrollPageArea::refresh() {
  watchPage();
  // An owner that chose the area's focus itself keeps its choice.
  if (focusPolicy() != managedPolicy_) return;
  // An empty page (nothing to show yet, or nothing left) has nothing to read or scroll.
  managedPolicy_ = pageTakesTheKeyboard() || !pageShowsAnything() ? Qt::NoFocus : Qt::StrongFocus;
  setFocusPolicy(managedPolicy_);
}

}  // namespace halvoren
