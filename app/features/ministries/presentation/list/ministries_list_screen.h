// MinistriesListScreen: the list of the ministries tab: the user's ministries (the list controller's value)
// as an indented tree with the in-list search (which lists the matches flat, pinned first), and below them the
// directory's ministries the user is not in, with "Show more" while the directory has further pages. Admins
// and responsibles pin and unpin a ministry by swiping its row or from its right-click sheet; those who may
// manage ministries get the create button (and the create call in the empty state).
//
// The host decides what opening does: the module screen pushes "/ministries/<id>" with the ministry; the
// master-detail pane opens it in place and gives its create and card actions and the selected ids:
//
//   MinistriesListScreenHost host;
//   host.onOpen = [this](MinistryPtr m) { select(m->id); };
//   host.onCreate = [this] { compose(); };                 // absent: "/ministries/create" is pushed
//   host.onOpenCard = [this](MinistryDirectoryCardPtr c) { openCard(c); };  // absent: "/ministries/<id>"
//   auto* list = new MinistriesListScreen(container, std::move(host), this);
//   list->setMinistries(ministries);      // the controller's list, in its order
//   list->setActive(isActive);            // leaving the tab cancels an open search
//   list->setSelected(42, std::nullopt);  // that row is tinted
//
// Keys: "ministries-list-screen", "ministries-list", the rows' (MinistryListRows), "ministries-search-row",
// "ministries-create-button", "ministries-directory-loading", "ministries-directory-error",
// "ministries-directory-error-retry", "ministries-search-partial-hint", "ministries-directory-load-more",
// "ministries-nothing-found", "ministries-empty", "ministries-empty-create", "ministry-row-menu" (its row
// "ministry-row-menu-pin"), the toast "ministries-pin-failed". UI thread only; the container must outlive
// the screen.
#pragma once

#include "app/features/ministries/domain/ministry.h"

#include "foundation/async/task.h"
#include "foundation/di/provider_container.h"
#include "halvoren_api/model/ministries_models.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class ListSearchController;
class MinistryListRows;
class VirtualListView;

using MinistryDirectoryCardPtr = std::shared_ptr<const api::MinistryDirectoryCard>;

struct MinistriesListScreenHost {
  std::function<void(MinistryPtr)> onOpen;
  std::function<void()> onCreate;
  std::function<void(MinistryDirectoryCardPtr)> onOpenCard;
};

class MinistriesListScreen : public QWidget {
  Q_OBJECT

 public:
  MinistriesListScreen(foundation::ProviderContainer& container, MinistriesListScreenHost host,
                       QWidget* parent = nullptr);
  ~MinistriesListScreen() override;

  void setMinistries(QList<Ministry> ministries);
  void setActive(bool active);
  void setSelected(std::optional<qint64> ministryId, std::optional<qint64> cardId);

  // What the menu key on a row does: the action menu with the pin action under the row (nothing for a row
  // without it); a right click opens the same at the pointer.
  void showActionMenu(const QString& rowKey);
  // Pins or unpins as the row's action does; the toast tells of a refusal while the screen is shown.
  void togglePin(const Ministry& ministry);

  ListSearchController* search() const;
  VirtualListView* list() const;
  MinistryListRows* rows() const;

  // What pulling the list down and F5 run: one sync of the list and the directory's first page read again
  // (its failure is shown inline, as ever); completes when both are done.
  static QCoro::Task<> refresh(foundation::ProviderContainer* container);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace halvoren
