// MinistriesModuleScreen: the ministries tab on a narrow window (and on a wide one while the list is not ready
// or empty). While the list controller has a list (also while it reloads, or beside a later error) it shows
// the list screen, where a tapped ministry opens its page over the window ("/ministries/<id>" with the
// ministry); otherwise the "Ministries" top bar over a spinner or the error state: "Module not enabled" when
// the module is off (final: no button), else "Couldn't load ministries" with the failure's message and
// "Retry", which reads the membership again and refreshes the list (pulling the error state down and F5 do
// the same).
//
//   auto* module = new MinistriesModuleScreen(container, this);
//   module->setActive(isCurrentTab);
//
// Keys: "ministries-module", "ministries-loading", "ministries-module-error", "ministries-module-retry" and the
// list's ("ministries-list-screen"). UI thread only; the container must outlive the screen.
#pragma once

#include "app/core/teams/panes/team_states_view.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"
#include "app/features/ministries/domain/ministry.h"
#include "app/features/ministries/presentation/list/ministries_list_screen.h"

#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"

#include <QtCore/QPointer>

#include <exception>

namespace halvoren {

class MinistriesModuleScreen : public TeamStatesView {
  Q_OBJECT

 public:
  enum class Shown { loading, error, list };

  explicit MinistriesModuleScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);

  void setActive(bool active);
  Shown shown() const { return Shown(shownState()); }
  MinistriesListScreen* list() const { return list_; }

  // Reads the membership again (the permission checks derive from it), then refreshes the list.
  static QCoro::Task<> retry(foundation::ProviderContainer* container);

 private:
  void render();
  void show(Shown shown, QWidget* content);
  // The top bar over `body`; a pullable body refreshes as the retry does.
  QWidget* buildHeaded(QWidget* body, bool pullable);
  QWidget* buildError(std::exception_ptr error);
  void updateSubtitle();

  foundation::ConsumerScope scope_;
  foundation::AsyncValue<QList<Ministry>> ministries_;
  bool active_ = true;
  QPointer<HalvorenTopBar> topBar_;
  QPointer<MinistriesListScreen> list_;
};

}  // namespace halvoren
