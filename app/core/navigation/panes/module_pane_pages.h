// ModulePanePages: the two pages of a module's pane in the home shell, built into `owner`: on a narrow window
// the module's screen alone, centred and at most a given width; in the two-pane layout the master list beside
// the detail of buildMasterDetailFrame. The owner makes its screens with narrowPage() and framePage() as their
// parents, hands them over, and shows each selection's detail through showDetail(). The pages also keep
// whether the list is folded away beside the detail, and tell the owner's callback (the home shell) of each
// change.
//
//   pages_.setNarrowScreen(new FormsHubScreen(container, {}, pages_.narrowPage()), 600);
//   pages_.setMaster(master, {.keyPrefix = u"forms-pane"_s, .onCloseDetail = [self] { … }});
//   pages_.showTwoPane(isTwoPaneLayout(this));
//   pages_.showDetail({.root = root, .name = key, .elevateRoot = true, .hasDetail = true,
//                      .collapsible = true, .onClose = [self] { … }});
//
// A pane that shows one listed item at a time keys the detail by the item's id ("forms-pane-3", and
// "forms-pane-empty" for the placeholder), follows the window's width and hands the open item over when the
// window crosses the two-pane width. An item without a numeric id is keyed by a text of its own (the
// calendar's occurrence: "calendar-pane-42_20260104"), and a placeholder that is more than an empty page is
// keyed by its own word (the calendar's week: "calendar-pane-agenda", setPlaceholderName(u"agenda"_s)):
//
//   pages_.handOverAcrossWidth(container, paneWidthHandoverHooks(this, &FormsPane::openItemPage, …));
//   if (!pages_.showsItem(form.id)) pages_.showItem(form.id, buildRoot(), close);
//   if (pages_.followWidth()) updateLists();     // resizeEvent: the lists of the layout now shown
//   pages_.setActive(inputs.active);             // only the pane on show takes Back and hands over
//
// A member of the owner, declared after what the detail's screens use (its frame is an
// OwnedMasterDetailFrame). UI thread only.
#pragma once

#include "app/core/navigation/panes/master_detail_frame.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QStackedLayout;

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

class PaneWidthHandover;
struct PaneWidthHandoverHooks;

struct ModulePaneDetail {
  QWidget* root = nullptr;  // a child of frame().detail()
  QString name;             // the host's
  bool elevateRoot = false;
  // Whether it is an item's detail (back and the close button run onClose) or the empty one.
  bool hasDetail = false;
  // Whether the list may fold away beside it.
  bool collapsible = false;
  std::function<void()> onClose;
};

class ModulePanePages {
 public:
  explicit ModulePanePages(QWidget* owner);
  ModulePanePages(const ModulePanePages&) = delete;
  ModulePanePages& operator=(const ModulePanePages&) = delete;

  QWidget* narrowPage() const { return narrowPage_; }
  QWidget* framePage() const { return framePage_; }
  // The narrow page's screen (a child of narrowPage()), centred, at most `maxWidth` wide.
  void setNarrowScreen(QWidget* screen, int maxWidth = QWIDGETSIZE_MAX);
  // The two-pane page around `master` (a child of framePage()).
  void setMaster(QWidget* master, MasterDetailFrameOptions options);
  // Shows the two-pane page or the narrow one.
  void showTwoPane(bool twoPane);
  // Shows the page the owner's window is wide enough for; true when that is the other one now.
  bool followWidth();
  bool twoPane() const { return twoPane_; }
  // A new host around `detail.root` (the pages pushed over the old root leave with it), the list folded away
  // beside it as collapsed() says where it may be.
  void showDetail(ModulePaneDetail detail);

  // The detail's key for the item `id` ("<keyPrefix>-<id>", the master's prefix), or for the placeholder
  // ("<keyPrefix>-empty", or the name setPlaceholderName gave).
  QString itemKey(std::optional<qint64> id) const;
  // The same for an item keyed by a text of its own ("<keyPrefix>-<key>").
  QString itemKey(const QString& key) const;
  // Whether the detail shown is the one of `id` (a new copy of the open item keeps it).
  bool showsItem(std::optional<qint64> id) const { return itemKey(id) == shownName_; }
  bool showsItem(const QString& key) const { return itemKey(key) == shownName_; }
  // The detail of the item `id` (or the placeholder) around `root`, raised on the pane's surface: the list
  // folds away only beside an item, whose back and close button run `onClose`.
  void showItem(std::optional<qint64> id, QWidget* root, std::function<void()> onClose);
  void showItem(const QString& key, QWidget* root, std::function<void()> onClose);
  // The placeholder's word in its key, "empty" until set; before the first showItem.
  void setPlaceholderName(QString name) { placeholderName_ = std::move(name); }

  // Whether Back goes to this pane and its open item follows the window (only the pane on show); true at
  // first.
  void setActive(bool active);
  bool active() const { return active_; }
  // The open item moves to a page of its own when the window narrows and back when it widens (a
  // PaneWidthHandover of the owner's).
  void handOverAcrossWidth(foundation::ProviderContainer& container, PaneWidthHandoverHooks hooks);

  bool collapsed() const { return collapsed_; }
  void setOnCollapsedChanged(std::function<void(bool)> onChanged) {
    onCollapsedChanged_ = std::move(onChanged);
  }
  // Room kept under the detail while the list is folded away, for a bar the shell lays over the detail's
  // bottom then (contacts, settings); none unless set.
  void setCollapsedBottom(int bottom) { collapsedBottom_ = bottom; }
  // Folds the list away or back, and says so.
  void toggleCollapsed();
  // Brings the list back, and says so.
  void expand();

  OwnedMasterDetailFrame& frame() { return frame_; }
  const OwnedMasterDetailFrame& frame() const { return frame_; }

 private:
  QWidget* owner_;
  QStackedLayout* pages_;
  QWidget* narrowPage_;
  QWidget* framePage_;
  OwnedMasterDetailFrame frame_;
  QString keyPrefix_;
  QString placeholderName_ = QStringLiteral("empty");
  QString shownName_;

  void placeDetailBottom();
  bool twoPane_ = false;
  bool active_ = true;
  PaneWidthHandover* handover_ = nullptr;
  bool collapsed_ = false;
  std::optional<int> collapsedBottom_;
  std::function<void(bool)> onCollapsedChanged_;
};

}  // namespace halvoren
