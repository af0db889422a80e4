// IdeasMasterDetailPane: the ideas module of the home shell. On a narrow window it is the hub alone, centred
// in a column at most 880 px wide, and opening anything navigates. On a wide one (the two-pane layout) the
// hub is the 360 px master and the detail beside it shows, with a navigator of its own, the submission form
// while composing, the chosen card, the chosen submission, or "Select an idea" with "Suggest an idea". The
// detail screens come from the ideas pane route table, so what a location opens in the pane is decided in
// one place. IdeasHubRouteScreen is the same pane as the screen of "/idea".
//
//   registerIdeasHomePane(*registry);          // start-up, with the other panes
//   pane->selectCard(card);                    // what a tapped card does in the two-pane layout
//
// At most one of composing, card and submission is set; a new slot key ("idea-pane-submit",
// "idea-pane-board-<id>", "idea-pane-idea-<id>", "idea-pane-empty") starts a fresh detail navigator. Clearing
// (a detail's close, Back, the form's close after sending) also un-collapses the list. An open card or idea
// follows the window across the two-pane width (PaneWidthHandover): narrowing puts it on its own page, as a
// narrow window's row opens it, widening takes that page back into the detail. When the board or the user's
// own list brings a newer copy of the open card or idea (a refresh, a change made elsewhere), the detail reads
// it again; a vote, which the detail itself echoes into the board, reads nothing. UI thread only.
#pragma once

#include "app/core/navigation/panes/module_pane_pages.h"
#include "app/features/home/application/home_pane_registry.h"
#include "app/features/ideas/domain/board_item.h"
#include "app/features/ideas/domain/idea.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/reactive/async_value.h"
#include "foundation/router/route.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

namespace halvoren {

struct PaneItemPage;

class IdeasHubScreen;

class IdeasMasterDetailPane : public QWidget, public HomePane {
  Q_OBJECT

 public:
  explicit IdeasMasterDetailPane(foundation::ProviderContainer& container, bool isActive = true,
                                 QWidget* parent = nullptr);
  ~IdeasMasterDetailPane() override;

  void applyInputs(const HomePaneInputs& inputs) override;
  void setOnCollapsedChanged(std::function<void(bool)> onCollapsedChanged) {
    pages_.setOnCollapsedChanged(std::move(onCollapsedChanged));
  }

  void selectCard(const BoardItem& card);
  void selectIdea(const Idea& idea);
  void compose();
  void clear();
  void toggleCollapsed();

  std::optional<qint64> selectedItemId() const;
  std::optional<qint64> selectedIdeaId() const;
  bool composing() const { return composing_; }
  bool collapsed() const { return pages_.collapsed(); }
  QString paneKey() const;
  bool showsPanes() const { return pages_.twoPane(); }
  IdeasHubScreen* singleHub() const { return single_; }
  IdeasHubScreen* master() const { return master_; }
  PaneNavigatorHost* detailHost() const { return pages_.frame().host(); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuildDetail();
  QWidget* buildRoot();
  std::optional<PaneItemPage> openItemPage() const;
  bool adoptPage(const foundation::RouteState& page);
  void onBoard(const foundation::AsyncValue<QList<BoardItem>>& value);
  void onMine(const foundation::AsyncValue<QList<Idea>>& value);

  foundation::ConsumerScope scope_;
  std::optional<BoardItem> selectedItem_;
  std::optional<Idea> selectedIdea_;
  bool composing_ = false;
  IdeasHubScreen* single_ = nullptr;
  IdeasHubScreen* master_ = nullptr;
  ModulePanePages pages_;
  QString hostKey_;
};

// The screen of "/idea": the pane on the app's background, active, without a collapse callback.
class IdeasHubRouteScreen : public QWidget {
  Q_OBJECT

 public:
  explicit IdeasHubRouteScreen(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  IdeasMasterDetailPane* pane() const { return pane_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  IdeasMasterDetailPane* pane_;
};

void registerIdeasHomePane(HomePaneRegistry& registry);

}  // namespace halvoren
