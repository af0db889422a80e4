// PaneWidthHandover: puts a master-detail pane's open item where the window's width shows it when the window
// crosses the two-pane width. On a narrow window the module's list pushes the item's page over the home page;
// in the two-pane layout the item opens in the pane's detail. Widening with such a page on top of the home
// page pops it and opens its item in the detail; narrowing with an item open in the detail closes the detail
// and pushes the item's page, as the narrow list would have.
//
//   handover_ = new PaneWidthHandover(container, this,
//       paneWidthHandoverHooks(this, &MyPane::openItemPage, &MyPane::adoptPage, &MyPane::clear));
//   handover_->setActive(inputs.active);                // only the pane on show hands its item over
//
// Only the pane whose home slot is the one shown acts, and only on a page right above the home page ("/home"):
// a page pushed from the item's page, or a narrow window's page under another page, stays where it is. The
// move runs on the turn after the resize, when the window has its new size. The window is the pane's
// top-level widget, looked up again whenever the pane is shown or re-parented. UI thread only; a child of the
// pane.
#pragma once

#include "foundation/di/provider_container.h"
#include "foundation/router/route.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <any>
#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

// The page that shows an item over the whole window.
struct PaneItemPage {
  QString location;
  std::any extra;
};

struct PaneWidthHandoverHooks {
  // The page of the item open in the detail, or none when the detail shows none.
  std::function<std::optional<PaneItemPage>()> openItem;
  // Opens the item of a page pushed over the home page in the detail; false when the page is not one of the
  // pane's items (or the pane cannot show it now), and then it stays.
  std::function<bool(const foundation::RouteState& page)> adopt;
  // Closes the detail (the item now shows on its own page).
  std::function<void()> close;
};

// The hooks of a pane that keeps them as members (private ones too: the caller names them), each doing
// nothing once the pane is gone.
template <typename Pane>
PaneWidthHandoverHooks paneWidthHandoverHooks(Pane* pane,
                                              std::optional<PaneItemPage> (Pane::*openItem)() const,
                                              bool (Pane::*adopt)(const foundation::RouteState&),
                                              void (Pane::*close)()) {
  QPointer<Pane> self(pane);
  return {.openItem = [self, openItem]() -> std::optional<PaneItemPage> {
            return self ? (self.data()->*openItem)() : std::nullopt;
          },
          .adopt = [self, adopt](
                       const foundation::RouteState& page) { return self && (self.data()->*adopt)(page); },
          .close =
              [self, close] {
                if (self) (self.data()->*close)();
              }};
}

class PaneWidthHandover : public QObject {
  Q_OBJECT

 public:
  PaneWidthHandover(foundation::ProviderContainer& container, QWidget* pane, PaneWidthHandoverHooks hooks);
  ~PaneWidthHandover() override;

  void setActive(bool active) { active_ = active; }
  bool active() const { return active_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watchWindow();
  void crossed(bool twoPane);
  void handOver(bool twoPane);

  foundation::ProviderContainer* container_;
  QPointer<QWidget> pane_;
  QPointer<QWidget> window_;
  PaneWidthHandoverHooks hooks_;
  bool active_ = false;
  std::optional<bool> twoPane_;
};

}  // namespace halvoren
