// SearchResultsPanel: the panel above the open search field — the recent searches before a query is typed,
// then the results grouped by scope (with a header per scope while searching everywhere), a spinner while
// the server's answers are pending and nothing is found yet, or "Nothing found".
//
//   auto* panel = new SearchResultsPanel(container, overlayLayer);     // placed by the overlay host
//
// Keys: "search-results-panel", "search-results-list", "search-results-loading", "search-results-empty".
// Follows the panel mode and the search state. UI thread only; the container must outlive the panel.
#pragma once

#include "app/core/search/controller/search_state.h"
#include "app/core/search/presentation/search_panel_mode.h"

#include "foundation/di/consumer_scope.h"

#include <QtWidgets/QWidget>

class QScrollArea;
class QVBoxLayout;

namespace halvoren {

class SearchResultsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit SearchResultsPanel(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~SearchResultsPanel() override;

  SearchPanelMode mode() const { return mode_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showMode(SearchPanelMode mode);
  void renderResults();
  void retireBody();

  foundation::ConsumerScope scope_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* body_ = nullptr;
  SearchPanelMode mode_ = SearchPanelMode::hidden;
  SearchState state_;
  bool haveState_ = false;
};

}  // namespace halvoren
