// PaneNavigatorHost: the detail side of a master-detail screen: a navigator of its own whose first page shows
// the selected item's screen (the root) and over which pages opened from the detail are pushed, so that they
// stay inside the pane instead of covering the window.
//
//   auto* host = new PaneNavigatorHost(pane, new ChatScreen(chatId), [this] { clearSelection(); },
//                                      /*elevateRoot=*/false, detailSide);
//   host->setRoot(new ChatScreen(otherChatId));    // only the root page changes; pages above it stay
//
// Make one host per selected item (selecting another item makes a new host, which starts at depth 0). The
// host attaches itself to its controller when made and detaches when destroyed (only while it is the attached
// one). Pushed pages sit on an ElevatedPaneSurface unless pushed with `elevate` false; the root sits on one
// when `elevateRoot` is true. Pages animate like the router's standard pages. A page pushed while the keyboard
// stays outside the host (in the list beside it) is said to screen readers by its title (sayOpenedBeside).
//
// UI thread only. Owns the root and the pushed pages.
#pragma once

#include "app/core/navigation/panes/pane_depth_observer.h"

#include "foundation/async/completer.h"

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <any>
#include <functional>
#include <optional>
#include <vector>

namespace halvoren {

class PageStackView;
class PaneNavigatorController;

class PaneNavigatorHost : public QWidget {
  Q_OBJECT

 public:
  PaneNavigatorHost(PaneNavigatorController* controller, QWidget* root, std::function<void()> onCloseRoot,
                    bool elevateRoot, QWidget* parent = nullptr);
  ~PaneNavigatorHost() override;

  PaneNavigatorController* controller() const;

  // Replaces the root screen (the old one is deleted) or its surface; the pages above the root stay.
  void setRoot(QWidget* root);
  void setElevateRoot(bool elevate);
  // The close callback that a master-detail screen passes while a detail is open, or none.
  void setOnCloseRoot(std::function<void()> onCloseRoot);
  QWidget* root() const { return root_; }

  QCoro::Task<std::any> push(QWidget* page, bool elevate = true);
  // Removes the top page (never the root) and completes its push with `result`.
  bool pop(std::any result = {});
  // pop() unless the top page's veto (true keeps the page) refuses.
  bool maybePop(std::any result = {});
  // A veto for the pushed page `page` (the widget given to push()); it goes with the page.
  void setPopVeto(QWidget* page, std::function<bool()> veto);

  // The root page plus the pushed pages.
  int pageCount() const { return static_cast<int>(entries_.size()) + 1; }
  // The top pushed page as given to push(), or null when only the root is shown.
  QWidget* topPage() const;
  PageStackView* stack() const { return stack_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Entry {
    QString key;
    QPointer<QWidget> page;
    QPointer<QWidget> surface;
    std::optional<foundation::Completer<std::any>> result;
    std::function<bool()> veto;
  };
  void showPages();
  void placeRoot();

  QPointer<PaneNavigatorController> controller_;
  PageStackView* stack_;
  QWidget* rootSlot_;
  QPointer<QWidget> root_;
  QPointer<QWidget> rootSurface_;
  bool elevateRoot_;
  std::vector<Entry> entries_;
  qint64 nextKey_ = 1;
  PaneDepthObserver observer_;
};

}  // namespace halvoren
