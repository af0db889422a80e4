#include "app/core/ui/common/focus_ring.h"

#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/keyboard_home.h"
#include "app/core/ui/common/rebuilt_part.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtGui/QAccessible>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace halvoren {
namespace {

constexpr char kInitialFocusMark[] = "halvoren-initial-focus";
constexpr double kRingWidth = 2.0;
constexpr double kGapWidth = 1.5;

class FocusModality : public QObject {
 public:
  explicit FocusModality(QObject* parent) : QObject(parent) {
    setObjectName(QStringLiteral("focus-modality"));
  }

  bool keyboard() const { return keyboard_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::ShortcutOverride:
        set(true);
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::TouchBegin:
        set(false);
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  void set(bool keyboard) {
    if (keyboard == keyboard_) return;
    keyboard_ = keyboard;
    // The focused control shows or drops its ring at once.
    if (QWidget* focused = QApplication::focusWidget()) focused->update();
  }

  bool keyboard_ = true;
};

FocusModality* modality() {
  auto* app = QCoreApplication::instance();
  if (!app) return nullptr;
  return app->findChild<FocusModality*>(QStringLiteral("focus-modality"), Qt::FindDirectChildrenOnly);
}

}  // namespace

void watchFocusModality() {
  watchKeyboardHome();
  auto* app = QCoreApplication::instance();
  if (!app || modality()) return;
  app->installEventFilter(new FocusModality(app));
}

bool keyboardModality() {
  const FocusModality* m = modality();
  return m == nullptr || m->keyboard();
}

bool showsFocusRing(const QWidget* widget) {
  return widget != nullptr && widget->hasFocus() && keyboardModality();
}

void paintFocusRing(QPainter& painter, const QWidget* widget, const QRectF& bounds, double radius) {
  const auto stroke = [&](const QColor& color, double width, double inset) {
    const QRectF box = bounds.adjusted(inset, inset, -inset, -inset);
    const double r = std::clamp(radius - inset, 0.0, std::min(box.width(), box.height()) / 2);
    painter.setPen(QPen(color, width));
    painter.drawRoundedRect(box, r, r);
  };
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  stroke(colors(widget).accent, kRingWidth, kRingWidth / 2);
  stroke(kitColors(widget).bgPrimary, kGapWidth, kRingWidth + kGapWidth / 2);
  painter.restore();
}

QList<QWidget*> tabStopsIn(const QWidget* area) {
  QList<QWidget*> stops;
  if (!area) return stops;
  QWidget* start = area->window();
  for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
    if (w != area && area->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() &&
        w->isEnabled())
      stops.append(w);
  }
  return stops;
}

void markInitialFocus(QWidget* control) { control->setProperty(kInitialFocusMark, true); }

QWidget* markedInitialFocusOf(const QWidget* area) {
  if (!area) return nullptr;
  for (QWidget* w : area->findChildren<QWidget*>()) {
    if (w->property(kInitialFocusMark).toBool() && w->isVisible() && w->isEnabled()) return w;
  }
  return nullptr;
}

bool readsAsNamedControl(const QWidget* widget) {
  if (!widget) return false;
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(widget));
  if (!read || read->text(QAccessible::Name).trimmed().isEmpty()) return false;
  const QAccessible::Role role = read->role();
  return role != QAccessible::Client && role != QAccessible::Pane && role != QAccessible::Grouping;
}

QWidget* initialFocusOf(const QWidget* area) {
  if (QWidget* marked = markedInitialFocusOf(area)) return marked;
  const QList<QWidget*> stops = tabStopsIn(area);
  // A screen root or a strip that takes Tab itself (a nameless panel to a reader) comes before its
  // controls in the Tab order: the keyboard lands on the first control a reader names.
  const auto named = std::find_if(stops.cbegin(), stops.cend(), readsAsNamedControl);
  if (named != stops.cend()) return *named;
  return stops.isEmpty() ? nullptr : stops.first();
}

QString focusKeyWithin(const QWidget* focused, const QWidget* root) {
  if (!focused || !root || !root->isAncestorOf(focused)) return {};
  for (const QWidget* w = focused; w && w != root; w = w->parentWidget()) {
    if (!w->objectName().isEmpty()) return w->objectName();
  }
  return {};
}

bool hiddenOnPurpose(const QWidget* widget) {
  return widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

QWidget* focusTargetNamed(const QWidget* root, const QString& key) {
  if (!root || key.isEmpty()) return nullptr;
  // Passed over when it or a parent below `root` is hidden on purpose (the old content).
  const auto hiddenWithin = [root](const QWidget* named) {
    for (const QWidget* w = named; w && w != root; w = w->parentWidget()) {
      if (hiddenOnPurpose(w)) return true;
    }
    return isLeaving(named);
  };
  const auto takes = [](QWidget* w) { return w->focusPolicy() != Qt::NoFocus && w->isEnabled(); };
  for (QWidget* named : root->findChildren<QWidget*>(key)) {
    if (hiddenWithin(named)) continue;
    if (QWidget* proxy = named->focusProxy(); proxy && takes(proxy)) return proxy;
    if (takes(named)) return named;
    for (QWidget* child : named->findChildren<QWidget*>()) {
      if (takes(child) && !hiddenWithin(child)) return child;
    }
  }
  return nullptr;
}

}  // namespace halvoren
