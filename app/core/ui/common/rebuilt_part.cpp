#include "app/core/ui/common/rebuilt_part.h"

#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/keyboard_home.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/tab_chain_place.h"

#include <QtCore/QVariant>
#include <QtGui/QAccessible>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <utility>

namespace halvoren {

namespace {

constexpr char kAwaitedKey[] = "halvorenAwaitedFocusKey";
constexpr char kWaitingOn[] = "halvorenAwaitedFocusWaitingOn";
constexpr char kLeaving[] = "halvorenLeavingPart";
constexpr char kPageHolder[] = "halvorenScrollPageHolder";

// The name a control is known by across rebuilds: its own, else its nearest named parent's.
QString keyOf(const QWidget* w) {
  for (; w; w = w->parentWidget())
    if (!w->objectName().isEmpty()) return w->objectName();
  return {};
}

bool holds(const QWidget* area, const QWidget* w) { return w && (w == area || area->isAncestorOf(w)); }

// The control named `key` that takes the keyboard: `part` itself (a button given as the whole part), else one
// inside it.
QWidget* namedIn(QWidget* part, const QString& key) {
  if (!key.isEmpty() && part->objectName() == key) {
    QWidget* own = part->focusProxy() ? part->focusProxy() : part;
    if (own->focusPolicy() != Qt::NoFocus && own->isEnabled()) return own;
  }
  return focusTargetNamed(part, key);
}

// Whether the control named `key` stands in `area` (not on its way out), on screen but disabled.
bool builtDisabled(const QWidget* area, const QString& key) {
  if (key.isEmpty()) return false;
  for (const QWidget* w : area->findChildren<QWidget*>(key))
    if (!isLeaving(w) && w->isVisible() && !w->isEnabled()) return true;
  return false;
}

}  // namespace

RebuiltPart::RebuiltPart(std::initializer_list<QWidget*> leaving, Leaving how) : how_(how) {
  for (QWidget* part : leaving) add(part);
}

void RebuiltPart::add(QWidget* part) {
  if (!part) return;
  QWidget* focus = QApplication::focusWidget();
  if (!around_) around_ = part->parentWidget();
  if (focusKey_.isEmpty()) focusKey_ = focusKeyWithin(focus, part);
  if (focusKey_.isEmpty() && focus == part) focusKey_ = part->objectName();
  part->setObjectName(QString());
  for (QWidget* w : part->findChildren<QWidget*>()) w->setObjectName(QString());
  markLeaving(part);
  leaving_.append(part);
}

void RebuiltPart::addLaidOut(QLayout* layout) {
  if (!layout) return;
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* w = item->widget()) add(w);
    if (QLayout* inner = item->layout()) addLaidOut(inner);
    delete item;
  }
}

RebuiltPart::~RebuiltPart() { drop(); }

void RebuiltPart::place(QWidget* part) {
  if (!part) return;
  // Made after the window, the part would otherwise be walked after the window's last control.
  takeTabChainPlace(part);
  // Shown now rather than when its layout next runs, so that its control can take the keyboard at once.
  part->show();
}

void RebuiltPart::placeLaidOut(QLayout* layout) {
  if (!layout) return;
  for (int i = 0; i < layout->count(); ++i) {
    QLayoutItem* item = layout->itemAt(i);
    if (QWidget* w = item->widget()) place(w);
    if (QLayout* inner = item->layout()) placeLaidOut(inner);
  }
}

bool RebuiltPart::handBack(QWidget* root) {
  if (!root) return false;
  QWidget* focus = QApplication::focusWidget();
  for (QWidget* w = root; w; w = w->parentWidget()) {
    const QString awaited = w->property(kAwaitedKey).toString();
    if (awaited.isEmpty()) continue;
    const QString waitingOn = w->property(kWaitingOn).toString();
    if (!holds(w, focus) && (waitingOn.isEmpty() || keyOf(focus) != waitingOn)) {
      awaitKeyboard(w, QString());  // the member has moved on
      break;
    }
    // Only once it is on screen: a part built inside one not yet shown (a slot of a day being built) would
    // take it and lose it at once, and the awaited name with it, before the day it stands in shows.
    if (QWidget* target = focusTargetNamed(w, awaited); target && target->isVisible()) {
      awaitKeyboard(w, QString());
      giveKeyboard(target);
      return true;
    }
    break;
  }
  if (QWidget* target = namedIn(root, focusKey_)) {
    giveKeyboard(target);
    return true;
  }
  return false;
}

void RebuiltPart::homeKeyboard() {
  // No part took the keyboard: hidden with its part, it would go to the window's next control.
  QWidget* focus = QApplication::focusWidget();
  if (!focus || !around_) return;
  const bool inLeaving =
      std::any_of(leaving_.cbegin(), leaving_.cend(),
                  [focus](const QPointer<QWidget>& part) { return part && holds(part, focus); });
  if (!inLeaving) return;
  QWidget* home = keyboardHome(around_, focusKey_);
  if (home) home->setFocus(Qt::OtherFocusReason);
  // The namesake came back disabled (a switch that works while what it set off saves): it takes the keyboard
  // back once a later rebuild brings it enabled, as a control disabled in place does (drop() awaits it).
  awaitsNamesake_ = builtDisabled(around_, focusKey_);
}

void RebuiltPart::drop() {
  homeKeyboard();
  const QList<QPointer<QWidget>> leaving = std::exchange(leaving_, {});
  for (const QPointer<QWidget>& part : leaving) {
    if (!part) continue;
    part->hide();
    if (how_ == Leaving::leavesParent) part->setParent(nullptr);
    part->deleteLater();
  }
  // Awaited where the keyboard waits meanwhile: its home, or where the window gave it when the pane has none
  // to give (the window's first control is no home).
  if (std::exchange(awaitsNamesake_, false) && around_)
    awaitKeyboard(around_, focusKey_, QApplication::focusWidget());
}

void markLeaving(QWidget* part) {
  if (part) part->setProperty(kLeaving, true);
}

bool isLeaving(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (w->property(kLeaving).toBool()) return true;
  }
  return false;
}

void awaitKeyboard(QWidget* root, const QString& key, const QWidget* waitingOn) {
  if (!root) return;
  root->setProperty(kAwaitedKey, key.isEmpty() ? QVariant() : QVariant(key));
  const QString holder = key.isEmpty() || holds(root, waitingOn) ? QString() : keyOf(waitingOn);
  root->setProperty(kWaitingOn, holder.isEmpty() ? QVariant() : QVariant(holder));
}

void replacePart(QWidget* old, QWidget* fresh) {
  if (!old || !fresh || old == fresh) return;
  RebuiltPart rebuilt({old});
  QWidget* parent = old->parentWidget();
  if (QLayout* layout = parent ? parent->layout() : nullptr) {
    delete layout->replaceWidget(old, fresh);
  } else {
    fresh->setParent(parent);
    fresh->setGeometry(old->geometry());
  }
  rebuilt.place(fresh);
  rebuilt.handBack(fresh);
  rebuilt.drop();
}

namespace {

// What a reader and a click meet in `page`: each widget's kind, name and place among its siblings, and what its
// accessible node says (role, texts, states).
QString readingOf(const QWidget* page) {
  QString out;
  const auto add = [&out, page](const QWidget* w) {
    out += QString::fromLatin1(w->metaObject()->className()) + u'|' + w->objectName() + u'|' +
           QString::number(int(w == page || w->isVisibleTo(page))) + u'|' +
           QString::number(int(w->isEnabled()));
    if (QAccessibleInterface* node = QAccessible::queryAccessibleInterface(const_cast<QWidget*>(w))) {
      const QAccessible::State state = node->state();
      out += u'|' + QString::number(int(node->role())) + u'|' + node->text(QAccessible::Name) + u'|' +
             node->text(QAccessible::Description) + u'|' + node->text(QAccessible::Value) + u'|' +
             QString::number(int(state.checked)) + QString::number(int(state.checkStateMixed)) +
             QString::number(int(state.selected)) + QString::number(int(state.expanded)) +
             QString::number(int(state.pressed)) + QString::number(int(state.readOnly));
    }
    out += u'\n';
  };
  add(page);
  for (const QWidget* w : page->findChildren<QWidget*>()) add(w);
  return out;
}

}  // namespace

bool replaceScrollPage(QScrollArea* area, QWidget* page, SamePage same) {
  if (!area || !page) return false;
  // The area's own page holds the pages given to it, one at a time: a page the area took in itself would be
  // hidden as it is taken (QScrollArea::setWidget), and the one it replaced deleted at once, each handing the
  // keyboard on to the window's next control, which a reader would announce.
  QWidget* holder = area->widget();
  if (!holder || !holder->property(kPageHolder).toBool()) {
    if (QWidget* own = area->takeWidget()) own->deleteLater();  // a page set before without it
    holder = new QWidget;
    holder->setProperty(kPageHolder, true);
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    setScrollPageWidget(area, holder);
  }
  QList<QWidget*> old;
  for (QWidget* child : holder->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (!isLeaving(child)) old.append(child);
  // A page that reads as the one it would replace stays out: put in, it would give the keyboard to its
  // control of the same name, which the reader is told of again, and a page built again soon after (a second
  // answer that changed nothing shown) would be gone by the time the reader asks that control's name.
  if (same == SamePage::kept && old.size() == 1 && readingOf(old.first()) == readingOf(page)) {
    page->deleteLater();
    return false;
  }
  RebuiltPart rebuilt({}, RebuiltPart::Leaving::leavesParent);
  for (QWidget* part : old) rebuilt.add(part);
  page->setParent(holder);
  page->setAutoFillBackground(false);
  holder->layout()->addWidget(page);
  rebuilt.place(page);
  rebuilt.handBack(page);
  rebuilt.drop();
  return true;
}

}  // namespace halvoren
