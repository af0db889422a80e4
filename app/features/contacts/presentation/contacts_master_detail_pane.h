// ContactsMasterDetailPane: the contacts slot of the home shell. In a narrow window it is the contacts list
// alone, centred at most 600 px wide; in the two-pane layout the list (360 px) sits on the left and the
// right side shows the selected contact's detail on a navigator of its own, or "Select a contact".
//
//   registerContactsHomePane(*registry);      // start-up, with the other panes
//   pane->select(contact);                    // what a tapped row does in the two-pane layout
//
// Each selection gets a fresh detail navigator (keyed "contact-pane-<id>"); back pops the detail's pages
// first, then clears the selection; clearing expands the list and tells the shell. The detail is built by
// contactDetailBuilderProvider: while none is registered a row selects nothing. An open contact follows the
// window across the two-pane width (PaneWidthHandover): narrowing puts it on its own page, as a narrow
// window's row opens it, widening takes that page back into the detail. UI thread only.
#pragma once

#include "app/core/navigation/panes/module_pane_pages.h"
#include "app/core/people/contact.h"
#include "app/features/home/application/home_pane_registry.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/router/route.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class PaneWidthHandover;
struct PaneItemPage;

class ContactsScreen;

class ContactsMasterDetailPane : public QWidget, public HomePane {
  Q_OBJECT

 public:
  explicit ContactsMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~ContactsMasterDetailPane() override;

  void applyInputs(const HomePaneInputs& inputs) override;
  void setOnCollapsedChanged(std::function<void(bool)> onCollapsedChanged) {
    pages_.setOnCollapsedChanged(std::move(onCollapsedChanged));
  }

  void select(const Contact& contact);
  void clear();
  void toggleCollapsed();

  const std::optional<Contact>& selected() const { return selected_; }
  bool collapsed() const { return pages_.collapsed(); }
  ContactsScreen* contacts() const { return contacts_; }
  PaneNavigatorController* paneNavigator() const { return pages_.frame().pane(); }
  PaneBackHandler* backHandler() const { return pages_.frame().back(); }
  // "contact-pane-<id>" or "contact-pane-empty".
  QString paneKey() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void applyLayout();
  void rebuildDetail();
  QWidget* buildRoot();
  std::optional<PaneItemPage> openItemPage() const;
  bool adoptPage(const foundation::RouteState& page);

  foundation::ConsumerScope scope_;
  std::optional<Contact> selected_;
  bool active_ = false;
  std::optional<bool> twoPane_;
  QString shownKey_;

  ContactsScreen* contacts_ = nullptr;
  // The list beside the detail; the frame shows the detail alone on a narrow window itself, so the
  // pages stay on the two-pane one.
  ModulePanePages pages_{this};
  PaneWidthHandover* handover_ = nullptr;
};

void registerContactsHomePane(HomePaneRegistry& registry);

}  // namespace halvoren
