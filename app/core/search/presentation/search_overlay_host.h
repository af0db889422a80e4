// SearchOverlayHost: the layer over every page that shows the app-wide search field at the bottom of the
// window while it belongs to `host`, and the results panel whenever the panel mode is not hidden — laid out
// above whichever search chrome reported its bounds last.
//
//   QWidget* layer = createSearchOverlayLayer(container, rootView);   // the root view keeps it on top
//
// The layer covers its parent and follows its size; where it shows nothing, clicks go through to the page
// (the layer is masked to its field and panel, and hidden when it shows neither). Changes are applied after
// the current event (one turn later than the state), never while the state is being published.
// UI thread only; the container must outlive the layer.
#pragma once

#include "foundation/di/consumer_scope.h"

#include <QtCore/QPointer>
#include <QtCore/QRect>
#include <QtWidgets/QWidget>

#include <optional>

namespace halvoren {

class AppSearchFieldChrome;
class SearchResultsPanel;

class SearchOverlayHost : public QWidget {
  Q_OBJECT

 public:
  explicit SearchOverlayHost(foundation::ProviderContainer& container, QWidget* parent);
  ~SearchOverlayHost() override;

  AppSearchFieldChrome* field() const;
  SearchResultsPanel* panel() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void schedule();
  void synchronise();
  void relayout();

  foundation::ConsumerScope scope_;
  QPointer<AppSearchFieldChrome> field_;
  QPointer<SearchResultsPanel> panel_;
  bool fieldVisible_ = false;
  bool panelVisible_ = false;
  bool scheduled_ = false;
  std::optional<QRect> chromeBounds_;
};

// The search overlay for the root view: a SearchOverlayHost over `parent`.
QWidget* createSearchOverlayLayer(foundation::ProviderContainer& container, QWidget* parent);

}  // namespace halvoren
