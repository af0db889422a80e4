// RouterView: the widget that shows a Router's page stack, and the router's root overlay host.
//
// It builds each page's screen from its route's builder once per page key and keeps it while the page stays
// in the stack, animates pages by their PageTransition (PageStackView), shows RouterErrorScreen for the router's
// error pages and for a route whose builder gives no screen, and lays overlay entries (search overlay,
// banners, dialogs) over every page.
//
//   auto* view = new RouterView(container.read(appRouterProvider), rootWidget);
//   view->insertOverlay(searchLayer);                 // or router->overlayHost()->insertOverlay(…)
//
// The view attaches itself to the router as its overlay host when it is made (so the router's root navigator
// counts as mounted) and detaches when it is destroyed. UI thread only. Holds the router; owns the screens
// and the overlay entries.
#pragma once

#include "foundation/reactive/subscription.h"
#include "foundation/router/router.h"
#include "foundation/router/router_overlay_host.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {

class PageStackView;

class RouterView : public QWidget, public foundation::RouterOverlayHost {
  Q_OBJECT

 public:
  // Where the error page's button leads.
  static inline const QString kHomeLocation = QStringLiteral("/home");

  explicit RouterView(std::shared_ptr<foundation::Router> router, QWidget* parent = nullptr);
  ~RouterView() override;

  const std::shared_ptr<foundation::Router>& router() const { return router_; }
  PageStackView* stack() const { return stack_; }
  // The screen of the top page, and of any page by its key (null when the page is not in the stack).
  QWidget* topScreen() const;
  QWidget* screenFor(const QString& pageKey) const;

  void insertOverlay(QWidget* entry, QWidget* below = nullptr) override;
  void removeOverlay(QWidget* entry) override;
  // Bottom to top.
  QList<QWidget*> overlays() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showPages(bool animate);
  QWidget* buildScreen(const foundation::RouterPage& page);

  std::shared_ptr<foundation::Router> router_;
  PageStackView* stack_;
  QList<QPointer<QWidget>> overlays_;
  foundation::Subscription stackChanged_;
};

}  // namespace halvoren
