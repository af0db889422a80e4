// RecentSearchSection: what the results panel shows before a query is typed — the remembered queries
// (tapping one searches it again) and the remembered items of the scopes available now (tapping one reopens
// it).
//
//   panelLayout->addWidget(new RecentSearchSection(container));
//
// Keys: "search-recent-list", "search-recent-query-" + query. Follows the recent searches and the available
// scopes. UI thread only; the container must outlive the section.
#pragma once

#include "app/core/search/model/search_scope.h"
#include "app/core/search/recent/recent_search_state.h"

#include "foundation/di/consumer_scope.h"

#include <QtCore/QSet>
#include <QtWidgets/QScrollArea>
#include "app/core/ui/common/scroll_page_area.h"

class QVBoxLayout;

namespace halvoren {

class RecentSearchSection : public ScrollPageArea {
  Q_OBJECT

 public:
  explicit RecentSearchSection(foundation::ProviderContainer& container, QWidget* parent = nullptr);
  ~RecentSearchSection() override;

 private:
  void rebuild();

  foundation::ConsumerScope scope_;
  QWidget* content_ = nullptr;
  QVBoxLayout* list_ = nullptr;
  RecentSearchState recent_;
  QSet<SearchScope> available_;
};

}  // namespace halvoren
