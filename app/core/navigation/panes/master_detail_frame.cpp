#include "app/core/navigation/panes/master_detail_frame.h"

#include "app/core/navigation/panes/opened_beside_announcement.h"
#include "app/core/navigation/panes/pane_back_handler.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/navigation/panes/pane_navigator_scope.h"
#include "app/core/responsive/adaptive_two_pane.h"
#include "app/core/ui/common/focus_ring.h"
#include "app/core/ui/common/rebuilt_part.h"

#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

MasterDetailFrame buildMasterDetailFrame(QWidget* host, QWidget* master, MasterDetailFrameOptions options) {
  MasterDetailFrame frame;
  frame.pane = new PaneNavigatorController(host);
  frame.detail = new QWidget(host);
  frame.detail->setObjectName(options.keyPrefix + QStringLiteral("-detail"));
  frame.detailLayout = new QVBoxLayout(frame.detail);
  frame.detailLayout->setContentsMargins(0, 0, 0, 0);
  frame.panes = new AdaptiveTwoPane(master, frame.detail);
  frame.panes->setMasterWidth(options.masterWidth);
  frame.panes->setOnToggleCollapsed(std::move(options.onToggleCollapsed));
  frame.back = new PaneBackHandler(frame.pane, frame.panes);
  frame.back->setActive(options.active);
  frame.back->setOnCloseDetail(std::move(options.onCloseDetail));
  frame.scope = new PaneNavigatorScope(frame.pane, frame.back, host);
  auto* layout = new QVBoxLayout(host);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame.scope);
  return frame;
}

namespace {

PaneNavigatorHost* makeDetailHost(PaneNavigatorController* pane, QVBoxLayout* detailLayout,
                                  DetailHostOptions options) {
  auto* host = new PaneNavigatorHost(pane, options.root, std::move(options.onCloseRoot), options.elevateRoot,
                                     detailLayout->parentWidget());
  host->setObjectName(options.name);
  detailLayout->addWidget(host);
  return host;
}

// The same item shown again (a newer copy from the list's sync) is no news.
bool showsSameItem(const PaneNavigatorHost* old, const QString& name) {
  return old && !name.isEmpty() && old->objectName() == name;
}

}  // namespace

PaneNavigatorHost* replaceDetailHost(PaneNavigatorController* pane, QVBoxLayout* detailLayout,
                                     PaneNavigatorHost* old, DetailHostOptions options) {
  const bool sameItem = showsSameItem(old, options.name);
  RebuiltPart rebuilt({old});
  auto* host = makeDetailHost(pane, detailLayout, std::move(options));
  rebuilt.drop();
  // Made for each item chosen, the detail would come after the window's last control rather than after the
  // list it stands beside.
  rebuilt.place(host);
  if (!sameItem) sayOpenedBeside(host);
  return host;
}

OwnedMasterDetailFrame::~OwnedMasterDetailFrame() {
  // The hosts go first, detaching from the controller while it still exists; nothing is announced after.
  delete frame_.scope;
  if (frame_.pane) frame_.pane->dispose();
}

void OwnedMasterDetailFrame::build(QWidget* host, QWidget* master, MasterDetailFrameOptions options) {
  frame_ = buildMasterDetailFrame(host, master, std::move(options));
  // The master's control that had the keyboard last, by its name: a list rebuilt since (a row chosen,
  // a newer copy) gives it back by the same name.
  QObject::connect(qApp, &QApplication::focusChanged, frame_.scope,
                   [this, list = QPointer<QWidget>(master)](QWidget*, QWidget* now) {
                     if (list && now && list->isAncestorOf(now) && !now->objectName().isEmpty())
                       lastInMaster_ = now->objectName();
                   });
}

void OwnedMasterDetailFrame::showDetail(DetailHostOptions options, bool hasDetail) {
  QWidget* focus = QApplication::focusWidget();
  const bool keyboardInDetail = host_ && focus && host_->isAncestorOf(focus);
  // A control of the placeholder (a tile of the calendar's week) that opens an item goes with the
  // placeholder: the item takes the keyboard, as a page pushed over the window does, and gives it back to that
  // control, by its name, in the placeholder made again when the item closes.
  const bool openedFromPlaceholder = keyboardInDetail && !hasDetail_ && hasDetail;
  const bool backToPlaceholder =
      keyboardInDetail && hasDetail_ && !hasDetail && !placeholderOpener_.isEmpty();
  const QString opener = openedFromPlaceholder ? focusKeyWithin(focus, host_) : placeholderOpener_;
  placeholderOpener_ = openedFromPlaceholder ? opener : QString();
  if (QWidget* master = frame_.panes ? frame_.panes->master() : nullptr; hasDetail) {
    // Opened from the master (a row, a tile): that control; else, for a new item, none.
    const QString key = focusKeyWithin(focus, master);
    if (!key.isEmpty() || !hasDetail_) masterOpener_ = key;
  }
  hasDetail_ = hasDetail;
  frame_.back->setHasDetail(hasDetail);
  if (!openedFromPlaceholder && !backToPlaceholder) {
    // The keyboard in the detail that leaves (Escape or Back closed it, another item took its place) goes
    // back to the list beside it, where the member was before, not on to what follows in the window's Tab
    // chain.
    if (keyboardInDetail) giveKeyboardToMaster();
    host_ = replaceDetailHost(frame_.pane, frame_.detailLayout, host_, std::move(options));
    return;
  }
  // The new detail shows, and takes the keyboard, before the old one hides: a focused control that hides
  // hands the keyboard on to the next in the window, which a reader would hear.
  const bool sameItem = showsSameItem(host_, options.name);
  RebuiltPart rebuilt({host_});
  rebuilt.setFocusKey(openedFromPlaceholder ? QString() : opener);
  host_ = makeDetailHost(frame_.pane, frame_.detailLayout, std::move(options));
  rebuilt.place(host_);
  if (openedFromPlaceholder || !rebuilt.handBack(host_)) {
    // A placeholder made again may still be loading the control that opened the item (the calendar's week
    // its month): the keyboard waits on the placeholder's first control, else in the list, and goes to the
    // opener once it comes.
    QWidget* first = initialFocusOf(host_);
    if (first)
      first->setFocus(Qt::OtherFocusReason);
    else
      giveKeyboardToMaster();
    if (!openedFromPlaceholder) awaitKeyboard(host_, opener, first ? nullptr : QApplication::focusWidget());
  }
  rebuilt.drop();
  if (!sameItem) sayOpenedBeside(host_);
}

void OwnedMasterDetailFrame::giveKeyboardToMaster() {
  QWidget* master = frame_.panes ? frame_.panes->master() : nullptr;
  if (!master || !master->isVisible()) return;
  const auto takesTab = [master](QWidget* w) {
    return w && (w == master || master->isAncestorOf(w)) && (w->focusPolicy() & Qt::TabFocus) &&
           w->isVisible() && w->isEnabled();
  };
  const auto named = [&](const QString& key) -> QWidget* {
    if (key.isEmpty()) return nullptr;
    const QList<QWidget*> found = master->findChildren<QWidget*>(key);
    const auto it = std::find_if(found.begin(), found.end(), takesTab);
    return it != found.end() ? *it : nullptr;
  };
  // The control that opened the item (or its namesake), else the control of the list that had the keyboard
  // last (or its namesake), else its first Tab stop.
  QWidget* target = named(std::exchange(masterOpener_, QString()));
  if (!target && takesTab(master->focusWidget())) target = master->focusWidget();
  if (!target) target = named(lastInMaster_);
  for (QWidget* w = master; !target && w;
       w = w->nextInFocusChain() == master ? nullptr : w->nextInFocusChain())
    if (takesTab(w)) target = w;
  if (target) target->setFocus(Qt::OtherFocusReason);
}

void OwnedMasterDetailFrame::replaceRoot(QWidget* root) {
  if (!host_) {
    delete root;
    return;
  }
  host_->setRoot(root);
}

}  // namespace halvoren
