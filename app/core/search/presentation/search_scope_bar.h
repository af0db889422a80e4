// SearchScopeBar: the row of scope plates above the search field — one per available scope with its hit
// count, `everywhere` first, scopes with hits before those without, contacts and people first for a phone
// number or a username. Tapping a plate makes its scope the active one.
//
//   chromeLayout->addWidget(new SearchScopeBar(container));
//
// Keys: "search-scope-" + scope name (for example "search-scope-smallGroups"). Follows the search state and
// the available scopes. UI thread only; the container must outlive the bar.
#pragma once

#include "app/core/search/controller/search_state.h"
#include "app/core/utils/search_tokens.h"

#include "foundation/di/consumer_scope.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

class QHBoxLayout;
class QScrollArea;

namespace halvoren {

// The plate order: `everywhere` first when available, then the other available scopes, those with at least
// one hit first, each part ordered by compareSearchScopesForShape.
QList<SearchScope> orderedSearchScopes(const QSet<SearchScope>& available,
                                       const QHash<SearchScope, int>& counts, SearchQueryShape shape);
// Hits per scope of the state's groups, and under `everywhere` their sum.
QHash<SearchScope, int> searchScopeCounts(const QList<SearchResultGroup>& groups);

class SearchScopeBar : public QWidget {
  Q_OBJECT

 public:
  explicit SearchScopeBar(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~SearchScopeBar() override;

  // The plates' scopes in the order shown.
  QList<SearchScope> shownScopes() const { return shown_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void rebuild();

  foundation::ConsumerScope scope_;
  QScrollArea* scroll_ = nullptr;
  QWidget* row_ = nullptr;
  QHBoxLayout* rowLayout_ = nullptr;
  QSet<SearchScope> available_;
  SearchState state_;
  QList<SearchScope> shown_;
};

}  // namespace halvoren
