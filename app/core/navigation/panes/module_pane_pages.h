// ModulePanePages: the two pages of a module's pane in the home shell, built into `owner`: on a narrow window
// the module's screen alone, centred and at most a given width; in the two-pane layout the master list beside
// the detail of buildMasterDetailFrame. The owner makes its screens with narrowPage() and framePage() as their
// parents, hands them over, and shows each selection's detail through showDetail().
//
//   pages_.setNarrowScreen(new FormsHubScreen(container, {}, pages_.narrowPage()), 600);
//   pages_.setMaster(master, {.keyPrefix = u"forms-pane"_s, .onCloseDetail = [self] { … }});
//   pages_.showTwoPane(isTwoPaneLayout(this));
//   pages_.frame().showDetail({.root = root, .onCloseRoot = close, .elevateRoot = true, .name = key}, true);
//
// A member of the owner, declared after what the detail's screens use (its frame is an
// OwnedMasterDetailFrame). UI thread only.
#pragma once

#include "app/core/navigation/panes/master_detail_frame.h"

#include <QtWidgets/QWidget>

class QStackedLayout;

namespace halvoren {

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

  OwnedMasterDetailFrame& frame() { return frame_; }
  const OwnedMasterDetailFrame& frame() const { return frame_; }

 private:
  QStackedLayout* pages_;
  QWidget* narrowPage_;
  QWidget* framePage_;
  OwnedMasterDetailFrame frame_;
};

}  // namespace halvoren
