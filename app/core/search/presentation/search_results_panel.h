// SearchResultsPanel: the panel above the open search field — the recent searches before a query is typed,
// then the results grouped by scope (with a header per scope while searching everywhere), a spinner while
// the server's answers are pending and nothing is found yet, or "Nothing found".
//
//   auto* panel = new SearchResultsPanel(container, overlayLayer);     // placed by the overlay host
//
// Keys: "search-results-panel", "search-results-list", "search-results-loading", "search-results-empty".
// Follows the panel mode and the search state. From the keyboard: Down in the search field comes to the first
// row (focusFirstSearchResult), Down and Up move between the rows, Enter opens the row in focus, Up from the
// first row gives the focus back to the field that sent it here, and Escape closes the search.
// UI thread only; the container must outlive the panel.
#pragma once

#include "app/core/search/controller/search_state.h"
#include "app/core/search/presentation/search_panel_mode.h"

#include "foundation/di/consumer_scope.h"

#include <QtCore/QPointer>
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
  // The rows that take the keyboard (recent searches or hits), top to bottom.
  QList<QWidget*> keyRows() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void showMode(SearchPanelMode mode);
  void renderResults();
  void retireBody();
  // The keyboard's moves among the rows and Escape; true when `event` was one.
  bool handleKey(QKeyEvent* event);
  void watchKeys(QWidget* body);

  foundation::ConsumerScope scope_;
  QVBoxLayout* layout_ = nullptr;
  QWidget* body_ = nullptr;
  SearchPanelMode mode_ = SearchPanelMode::hidden;
  SearchState state_;
  bool haveState_ = false;
  QPointer<QWidget> field_;  // where the keyboard came from, for Up from the first row
  friend bool focusFirstSearchResult(QWidget* field);
};

// Moves the focus from the search field `field` to the first row of the results panel in its window; false
// when the panel shows no row.
bool focusFirstSearchResult(QWidget* field);

}  // namespace halvoren
