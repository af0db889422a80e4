// FormsMasterDetailPane: the forms module of the home shell. On a narrow window it is the forms hub alone
// (centred, at most 600 px wide), where a form row pushes the form's fill screen over the window. In the
// two-pane layout the hub is the 360 px master and, beside it, the detail pane with a navigator of its own
// shows "Select a form" or the selected form's fill screen; screens opened from the form stay in the pane.
// registerFormsHomePane puts it in the home shell's pane registry under the forms module.
//
//   registerFormsHomePane(*registry);   // start-up, with the other panes
//   pane->select(form);                 // what a row does in the two-pane layout
//
// Each selection starts the detail with a fresh navigator ("forms-pane-<id>", "forms-pane-empty" without one)
// and a fresh fill screen ("form-fill-<id>"); back pops the pane's pages, then clears the selection (which
// also un-collapses the list), then passes to the shell; with entered answers it asks first, as another
// form's row does. The fill screen clears the selection when the member leaves the form. When the list
// brings a newer copy of the open form, the form is loaded again (what the member entered stays). The open
// form follows the window across the two-pane width (PaneWidthHandover) with what the member entered:
// narrowing puts it on its own page, as a narrow window's row opens it, widening takes that page back into
// the detail. UI thread only.
#pragma once

#include "app/core/navigation/panes/module_pane_pages.h"
#include "app/features/forms/domain/form_submissions.h"
#include "app/features/home/application/home_pane_registry.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"
#include "foundation/router/route.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

class FormFillScreen;
class FormsHubScreen;
struct PaneItemPage;

class FormsMasterDetailPane : public QWidget, public HomePane {
  Q_OBJECT

 public:
  static constexpr int kMasterWidth = 360;
  static constexpr int kModuleMaxWidth = 600;

  explicit FormsMasterDetailPane(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~FormsMasterDetailPane() override;

  void applyInputs(const HomePaneInputs& inputs) override;
  void setOnCollapsedChanged(std::function<void(bool)> onCollapsedChanged) {
    pages_.setOnCollapsedChanged(std::move(onCollapsedChanged));
  }

  // Another form while the open one holds entered answers asks first; the same form changes nothing.
  void select(const AvailableForm& form);
  void clear();
  void toggleCollapsed();

  const std::optional<AvailableForm>& selected() const { return selected_; }
  bool collapsed() const { return pages_.collapsed(); }
  QString paneKey() const { return pages_.itemKey(selectedId()); }
  bool showsPanes() const { return pages_.twoPane(); }
  PaneNavigatorController* paneController() const { return pages_.frame().pane(); }
  PaneBackHandler* backHandler() const { return pages_.frame().back(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void showForm(const AvailableForm& form);
  QCoro::Task<> selectAsking(AvailableForm form);
  // Back in the two-pane layout: clears the selection once the member agreed to lose what they entered.
  void clearAsking();
  QCoro::Task<> clearAfterAsking();
  void onForms(const foundation::AsyncValue<QList<AvailableForm>>& value);
  std::optional<PaneItemPage> openItemPage() const;
  bool adoptPage(const foundation::RouteState& page);
  std::optional<qint64> selectedId() const;
  void rebuildDetail();
  void updateLists();
  QWidget* buildRoot();

  foundation::ConsumerScope scope_;
  std::optional<AvailableForm> selected_;
  ModulePanePages pages_;
  FormsHubScreen* single_ = nullptr;
  FormsHubScreen* master_ = nullptr;
  QPointer<FormFillScreen> fill_;
  QList<AvailableForm> forms_;
};

void registerFormsHomePane(HomePaneRegistry& registry);

}  // namespace halvoren
