#include "app/core/ui/common/keyboard_home.h"

#include "app/core/ui/common/accessible_control.h"
#include "app/core/ui/common/accessible_error.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/rebuilt_part.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QVariant>
#include <QtGui/QAccessible>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace halvoren {

namespace {

constexpr char kPane[] = "halvorenKeyboardPane";
constexpr char kWatcherName[] = "halvoren-keyboard-home";

bool takes(const QWidget* w) {
  return w && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus && !isLeaving(w);
}

bool isPane(const QWidget* w) {
  if (!w || w->isWindow()) return false;
  if (w->property(kPane).toBool()) return true;
  QAccessibleInterface* node = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w));
  return node && (node->role() == QAccessible::Pane || node->role() == QAccessible::Dialog);
}

QWidget* firstInError(const QWidget* pane) {
  for (QWidget* stop : tabStopsIn(pane))
    if (describedInError(stop)) return stop;
  return nullptr;
}

QPointer<QWidget>& givenByKit() {
  static QPointer<QWidget> given;
  return given;
}

// Where the keyboard waits, unheard, for a control that works under it.
QPointer<QWidget>& waitingQuietly() {
  static QPointer<QWidget> waiting;
  return waiting;
}

// The control that takes the keyboard when `w` is given it: `w` itself, or the end of its focus proxies.
QWidget* takerOf(QWidget* w) {
  while (QWidget* proxy = w->focusProxy()) w = proxy;
  return w;
}

bool works(const QWidget* w) {
  const auto* control = dynamic_cast<const AccessibleControl*>(w);
  return control && control->accessibleBusy();
}

// Follows the control that has the keyboard: when it is deleted, hidden or disabled under it, the keyboard
// is given on by the rule once the turn that did it is over (the part built again in its place by then).
class KeyboardHomeWatcher : public QObject {
 public:
  explicit KeyboardHomeWatcher(QObject* parent) : QObject(parent) {
    setObjectName(QString::fromLatin1(kWatcherName));
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusChanged(now); });
    if (QWidget* now = QApplication::focusWidget()) note(now);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange && watched == busy_.data() && busy_->isEnabled()) {
      // Enabled again: back to it once what its work set off has run (the part it stands in closed, which it
      // must not take the keyboard into), unless the member has gone on from where the keyboard waited.
      QPointer<QWidget> busy = std::exchange(busy_, nullptr);
      busy->removeEventFilter(this);
      const QPointer<QWidget> waitedOn = std::exchange(busyWaitedOn_, nullptr);
      QMetaObject::invokeMethod(
          this,
          [busy, waitedOn] {
            if (waitingQuietly() == waitedOn) waitingQuietly() = nullptr;
            if (waitedOn && QApplication::focusWidget() == waitedOn && takes(busy))
              busy->setFocus(Qt::OtherFocusReason);
          },
          Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void queueRehome(const QString& key, const QList<QPointer<QWidget>>& around, QWidget* thrownTo,
                   bool toNothing) {
    QPointer<QWidget> to(thrownTo);
    // Two hops: the controls of a part built again in this turn but put in after it was shown are shown by
    // calls Qt queues behind this one, and the control of the same name must be among them by then.
    QMetaObject::invokeMethod(
        this,
        [this, key, around, to, toNothing] {
          QMetaObject::invokeMethod(
              this, [this, key, around, to, toNothing] { rehome(key, around, to, toNothing); },
              Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
  }

  // The control with the keyboard, its name and the parts around it, for when it is gone.
  void note(QWidget* now) {
    had_ = now;
    key_.clear();
    around_.clear();
    for (QWidget* w = now; w && !w->isWindow(); w = w->parentWidget()) {
      if (key_.isEmpty() && !w->objectName().isEmpty()) key_ = w->objectName();
      if (w != now) around_.append(w);
    }
  }

  void focusChanged(QWidget* now) {
    // What the kit gave the keyboard to counts as its place only until the keyboard moves on: held longer,
    // a control the member left long ago (the rail's item, built again once under the keyboard) would keep
    // the keyboard whenever Qt throws it there from a control that went.
    if (QWidget* given = givenByKit().data(); given && now != takerOf(given)) givenByKit() = nullptr;
    // Whether the keyboard left the control it was on because that went (deleted, hidden, disabled, on its
    // way out, or the keyboard went nowhere), rather than by the member's move.
    const bool noted = !had_.isNull() || !key_.isEmpty() || !around_.isEmpty();
    const bool lost = noted && (now == nullptr || had_.isNull() || !had_->isVisible() || !had_->isEnabled() ||
                                isLeaving(had_));
    if (busyWaitedOn_ && now != busyWaitedOn_) {
      // The member went on from where the keyboard waited: it stays where they took it.
      busyWaitedOn_ = nullptr;
      waitingQuietly() = nullptr;
    }
    if (lost && !rehoming_) {
      if (had_ && had_->isVisible() && !had_->isEnabled()) {
        // Qt hands the keyboard of a control disabled under it to the window's next control (for a Submit,
        // the rail's Search) before it tells the reader of that one: it goes home in this call, so that what
        // the reader is told of is its home (the control Qt chose is passed over, accessible_event_batch.h).
        waitForEnabled(had_);
        const QString key = key_;
        const QList<QPointer<QWidget>> around = around_;
        rehome(key, around, now, now == nullptr);
        if (QApplication::focusWidget() != now) return;  // given its home, which the change to it noted
      } else {
        queueRehome(key_, around_, now, now == nullptr);
      }
    }
    if (now) {
      note(now);
    } else {
      had_ = nullptr;
      key_.clear();
      around_.clear();
    }
  }

  void waitForEnabled(QWidget* busy) {
    if (busy_) busy_->removeEventFilter(this);
    busy_ = busy;
    busyWaitedOn_ = nullptr;
    busy->installEventFilter(this);
  }

  void rehome(const QString& key, const QList<QPointer<QWidget>>& around, const QPointer<QWidget>& thrownTo,
              bool toNothing) {
    QWidget* focus = QApplication::focusWidget();
    // Given where it belongs by the piece that rebuilt or closed the part.
    if (focus && focus == givenByKit().data()) return;
    // Something gave the keyboard a place of its own meanwhile (a page's first control, a layer's opener).
    if (toNothing ? (focus != nullptr || !QApplication::activeWindow())
                  : (thrownTo.isNull() || focus != thrownTo.data()))
      return;
    QWidget* part = nullptr;
    for (const QPointer<QWidget>& w : around) {
      if (w && w->isVisible() && !isLeaving(w)) {
        part = w;
        break;
      }
    }
    QWidget* home = part ? keyboardHome(part, key) : nullptr;
    if (home && home != focus) {
      rehoming_ = true;
      home->setFocus(Qt::OtherFocusReason);
      rehoming_ = false;
    }
    if (busy_) {
      busyWaitedOn_ = QApplication::focusWidget();
      waitingQuietly() = works(busy_) ? busyWaitedOn_ : nullptr;
    }
  }

  QPointer<QWidget> had_;
  QString key_;
  QList<QPointer<QWidget>> around_;
  bool rehoming_ = false;
  // The control disabled under the keyboard, and where the keyboard waits for it.
  QPointer<QWidget> busy_;
  QPointer<QWidget> busyWaitedOn_;
};

}  // namespace

void giveKeyboard(QWidget* control) {
  if (!control) return;
  givenByKit() = control;
  control->setFocus(Qt::OtherFocusReason);
}

void watchKeyboardHome() {
  auto* app = QCoreApplication::instance();
  if (!app || app->findChild<QObject*>(QString::fromLatin1(kWatcherName), Qt::FindDirectChildrenOnly)) return;
  new KeyboardHomeWatcher(app);
}

bool keyboardOnlyWaits(const QWidget* control) { return control && control == waitingQuietly().data(); }

void markKeyboardPane(QWidget* area) {
  if (area) area->setProperty(kPane, true);
}

QWidget* keyboardPaneOf(const QWidget* widget) {
  for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget())
    if (isPane(w)) return const_cast<QWidget*>(w);
  return nullptr;
}

QWidget* keyboardHome(const QWidget* part, const QString& key) {
  QWidget* pane = keyboardPaneOf(part);
  if (!pane) return nullptr;
  for (const QWidget* w = part; w; w = w->parentWidget()) {
    if (QWidget* same = focusTargetNamed(w, key); same && takes(same)) return same;
    if (w == pane) break;
  }
  if (QWidget* error = firstInError(pane)) return error;
  if (const auto* back = dynamic_cast<const FocusOnReturn*>(pane))
    if (QWidget* front = back->focusOnReturn(); takes(front)) return front;
  QWidget* first = initialFocusOf(pane);
  if (!takes(first)) return nullptr;
  // Never the window's first control: a pane that holds it (the whole shell) is no home for the keyboard.
  const QList<QWidget*> windowStops = tabStopsIn(pane->window());
  return !windowStops.isEmpty() && windowStops.first() == first ? nullptr : first;
}

}  // namespace halvoren
