// buildMasterDetailFrame: the frame of a tab's master-detail pane, built into `host`: the pane's own
// navigator, the detail area beside the master list, the two-pane layout (whose master can be collapsed), the
// Back handling that closes the detail, and the scope that hands the pane's navigator to the screens inside.
//
//   MasterDetailFrame frame = buildMasterDetailFrame(this, list, {.keyPrefix = u"chats-pane"_s,
//       .masterWidth = 360, .onToggleCollapsed = [self] { … }, .onCloseDetail = [self] { … }});
//   frame.detailLayout->addWidget(placeholder);
//
// The detail is keyed keyPrefix + "-detail". UI thread only; everything belongs to `host`, which deletes
// `frame.scope` before disposing of `frame.pane`.
//
// replaceDetailHost: what the detail shows next — a new navigator host of the pane's controller around `root`,
// named `name`, in the detail area — while the old host leaves: hidden at once, its names cleared so that
// nothing looks it up any more, deleted later (a tap inside it may still be running).
// A new item's detail that leaves the keyboard where it was (in the list) is said to screen readers by its
// title (its screen read as a pane), as a page pushed on the pane from the list is (sayOpenedBeside); one
// that takes the keyboard is heard by its focus.
//
//   host_ = replaceDetailHost(pane_, detailLayout_, host_, {.root = root, .onCloseRoot = close, .name = key});
//
// OwnedMasterDetailFrame: a pane's frame and the detail's current host, kept as a member of the pane declared
// after what the detail's screens use. Going, it deletes the navigator scope and then disposes of the pane's
// controller, before the pane's children are deleted.
//
//   frame_.build(this, list, {.keyPrefix = u"contacts-pane"_s, …});
//   frame_.showDetail({.root = root, .onCloseRoot = close, .elevateRoot = true, .name = key}, true);
//   frame_.replaceRoot(rootBuiltFromTheNewerCopy);   // a sync changed the item shown: the pages above stay
//
// A pane whose detail root is built from a copy of a listed item (a location and that copy as its extra)
// hands the root it builds from a newer copy to replaceRoot when its list brings one, so that the detail
// shows what the list shows; the same copy again changes nothing. The keyboard inside the detail that leaves
// goes back to the list, on the control that had it last (one of the same name when the list was rebuilt).
// A placeholder that opens items itself (the calendar's week beside its grid) is left by the keyboard for
// the item it opened, which gives it back to the placeholder's control of the same name when it closes; a
// placeholder still loading that control then holds the keyboard on its first control until the control
// comes (awaitKeyboard).
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

class QVBoxLayout;
class QWidget;

namespace halvoren {

class AdaptiveTwoPane;
class PaneBackHandler;
class PaneNavigatorController;
class PaneNavigatorHost;
class PaneNavigatorScope;

struct MasterDetailFrameOptions {
  QString keyPrefix;
  int masterWidth = 360;
  bool active = false;  // whether Back goes to this pane at first
  std::function<void()> onToggleCollapsed;
  std::function<void()> onCloseDetail;
};

struct MasterDetailFrame {
  PaneNavigatorController* pane = nullptr;
  QWidget* detail = nullptr;
  QVBoxLayout* detailLayout = nullptr;
  AdaptiveTwoPane* panes = nullptr;
  PaneBackHandler* back = nullptr;
  PaneNavigatorScope* scope = nullptr;
};

MasterDetailFrame buildMasterDetailFrame(QWidget* host, QWidget* master, MasterDetailFrameOptions options);

// The options of a pane whose toggleCollapsed() and clear() the frame's controls call, while the pane lives.
template <class Pane>
MasterDetailFrameOptions paneFrameOptions(Pane* pane, QString keyPrefix, int masterWidth, bool active) {
  QPointer<Pane> self(pane);
  return {.keyPrefix = std::move(keyPrefix),
          .masterWidth = masterWidth,
          .active = active,
          .onToggleCollapsed =
              [self] {
                if (self) self->toggleCollapsed();
              },
          .onCloseDetail =
              [self] {
                if (self) self->clear();
              }};
}

struct DetailHostOptions {
  QWidget* root = nullptr;
  std::function<void()> onCloseRoot;  // none: the root page has no close action
  bool elevateRoot = false;
  QString name;
};

PaneNavigatorHost* replaceDetailHost(PaneNavigatorController* pane, QVBoxLayout* detailLayout,
                                     PaneNavigatorHost* old, DetailHostOptions options);

class OwnedMasterDetailFrame {
 public:
  OwnedMasterDetailFrame() = default;
  ~OwnedMasterDetailFrame();
  OwnedMasterDetailFrame(const OwnedMasterDetailFrame&) = delete;
  OwnedMasterDetailFrame& operator=(const OwnedMasterDetailFrame&) = delete;

  void build(QWidget* host, QWidget* master, MasterDetailFrameOptions options);
  // The detail's next host around `options.root` (a child of detail()); the old one leaves. Back closes the
  // detail while `hasDetail`.
  void showDetail(DetailHostOptions options, bool hasDetail);
  // The same item with newer fields: `root` (a child of detail()) replaces the current host's root, the pages
  // pushed above it stay. Without a host, `root` is deleted.
  void replaceRoot(QWidget* root);

  PaneNavigatorController* pane() const { return frame_.pane; }
  QWidget* detail() const { return frame_.detail; }
  QVBoxLayout* detailLayout() const { return frame_.detailLayout; }
  AdaptiveTwoPane* panes() const { return frame_.panes; }
  PaneBackHandler* back() const { return frame_.back; }
  PaneNavigatorHost* host() const { return host_; }

 private:
  void giveKeyboardToMaster();

  MasterDetailFrame frame_;
  PaneNavigatorHost* host_ = nullptr;
  bool hasDetail_ = false;
  QString lastInMaster_;
  // The name of the master's control that had the keyboard when the item shown was opened (the tile or row
  // the member pressed): Back gives it the keyboard, whatever the member walked past since.
  QString masterOpener_;
  // The name of the placeholder's control that opened the item shown; empty when the item was opened
  // otherwise.
  QString placeholderOpener_;
};

}  // namespace halvoren
