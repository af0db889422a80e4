#include "app/core/search/presentation/search_results_panel.h"

#include "app/core/search/controller/app_search_controller.h"
#include "app/core/search/controller/search_field_mount_controller.h"
#include "app/core/search/model/search_results.h"
#include "app/core/search/presentation/open_search_hit.h"
#include "app/core/search/presentation/recent_search_section.h"
#include "app/core/search/presentation/search_hit_row.h"
#include "app/core/search/presentation/search_section_header.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/common/tap_target.h"
#include "app/core/ui/inputs/list_search_empty.h"
#include "app/l10n/search_strings.h"

#include "foundation/async/spawn.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>
#include "app/core/ui/common/scroll_page_area.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {
constexpr int kSearchResultsPanelBottomSpace = 24;
constexpr int kSpinner = 20;  // radius 10
}  // namespace

SearchResultsPanel::SearchResultsPanel(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"search-results-panel"_s);
  layout_ = new QVBoxLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  scope_.watch(searchPanelProvider, [this](SearchPanelMode mode) { showMode(mode); });
  scope_.watch(appSearchControllerProvider, [this](const SearchState& state) {
    const bool changed = !haveState_ || !(state == state_);
    state_ = state;
    haveState_ = true;
    if (changed && mode_ == SearchPanelMode::results) renderResults();
  });
}

SearchResultsPanel::~SearchResultsPanel() = default;

// Rows may be deleted from inside their own tap (opening a hit clears the search), so the old body goes
// later.
void SearchResultsPanel::retireBody() {
  if (!body_) return;
  layout_->removeWidget(body_);
  body_->hide();
  body_->deleteLater();
  body_ = nullptr;
}

QList<QWidget*> SearchResultsPanel::keyRows() const {
  QList<QWidget*> rows;
  for (TapTarget* row : findChildren<TapTarget*>()) {
    if (!row->isVisibleTo(this) || !(row->focusPolicy() & Qt::TabFocus) || !row->isEnabled()) continue;
    // A row's own parts (its avatar) are not rows.
    bool inner = false;
    for (QWidget* up = row->parentWidget(); up && up != this && !inner; up = up->parentWidget())
      inner = qobject_cast<TapTarget*>(up) != nullptr;
    if (!inner) rows.append(row);
  }
  return rows;
}

void SearchResultsPanel::keyPressEvent(QKeyEvent* event) {
  if (!handleKey(event)) QWidget::keyPressEvent(event);
}

bool SearchResultsPanel::eventFilter(QObject* watched, QEvent* event) {
  // A row's keys come up through the scrolling list, which would take Up and Down to scroll.
  if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event))) return true;
  return QWidget::eventFilter(watched, event);
}

void SearchResultsPanel::watchKeys(QWidget* body) {
  body->installEventFilter(this);
  for (QAbstractScrollArea* area : body->findChildren<QAbstractScrollArea*>()) area->installEventFilter(this);
  if (auto* area = qobject_cast<QAbstractScrollArea*>(body)) area->installEventFilter(this);
}

bool SearchResultsPanel::handleKey(QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Escape) {
    // The field's own Escape: the search closes wherever in it the focus is.
    auto& container = scope_.container();
    const SearchFieldMount mount = container.read(searchFieldMountControllerProvider);
    container.read(appSearchControllerProvider.notifier())->clear();
    container.read(searchFieldMountControllerProvider.notifier())->release(mount);
    event->accept();
    return true;
  }
  if ((key != Qt::Key_Down && key != Qt::Key_Up) || event->modifiers() != Qt::NoModifier) return false;
  const QList<QWidget*> rows = keyRows();
  const qsizetype at = rows.indexOf(QApplication::focusWidget());
  if (at < 0) return false;
  event->accept();
  if (key == Qt::Key_Down && at + 1 < rows.size()) {
    rows[at + 1]->setFocus(Qt::TabFocusReason);
  } else if (key == Qt::Key_Up && at > 0) {
    rows[at - 1]->setFocus(Qt::BacktabFocusReason);
  } else if (key == Qt::Key_Up && field_) {
    field_->setFocus(Qt::BacktabFocusReason);
  }
  if (QWidget* now = QApplication::focusWidget(); now && rows.contains(now)) {
    if (auto* scroll = findChild<QScrollArea*>()) scroll->ensureWidgetVisible(now);
  }
  return true;
}

bool focusFirstSearchResult(QWidget* field) {
  if (!field) return false;
  for (SearchResultsPanel* panel : field->window()->findChildren<SearchResultsPanel*>()) {
    if (!panel->isVisible()) continue;
    const QList<QWidget*> rows = panel->keyRows();
    if (rows.isEmpty()) continue;
    panel->field_ = field;
    rows.front()->setFocus(Qt::TabFocusReason);
    if (auto* scroll = panel->findChild<QScrollArea*>()) scroll->ensureWidgetVisible(rows.front());
    return true;
  }
  return false;
}

void SearchResultsPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), kitColors(this).bgPrimary);
}

void SearchResultsPanel::showMode(SearchPanelMode mode) {
  if (mode == mode_ && body_) return;
  mode_ = mode;
  const SearchStrings& texts = SearchStrings::of(this);
  setAccessibleName(mode == SearchPanelMode::recent ? texts.searchRecentQueriesHeader()
                                                    : texts.searchResultsLabel());
  if (mode == SearchPanelMode::results) {
    renderResults();
    return;
  }
  retireBody();
  if (mode == SearchPanelMode::recent) {
    body_ = new RecentSearchSection(scope_.container(), this);
    watchKeys(body_);
    layout_->addWidget(body_);
  }
}

void SearchResultsPanel::renderResults() {
  retireBody();
  const SearchStrings& texts = SearchStrings::of(this);
  if (state_.groups.isEmpty()) {
    if (state_.isLoading) {
      auto* holder = new QWidget(this);
      holder->setObjectName(u"search-results-loading"_s);
      auto* spinner = new Spinner(holder);
      spinner->setStyle(kitColors(this).labelSecondary, 2);
      spinner->setFixedSize(kSpinner, kSpinner);
      auto* center = new QVBoxLayout(holder);
      center->addWidget(spinner, 0, Qt::AlignCenter);
      body_ = holder;
    } else {
      auto* empty = new ListSearchEmptyContent(texts.searchNothingFound(), this);
      empty->setObjectName(u"search-results-empty"_s);
      auto* holder = new QWidget(this);
      auto* center = new QVBoxLayout(holder);
      center->addWidget(empty, 0, Qt::AlignCenter);
      body_ = holder;
    }
    layout_->addWidget(body_);
    return;
  }
  auto* scroll = new ScrollPageArea(this);
  scroll->setObjectName(u"search-results-list"_s);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  auto* list = new QVBoxLayout(content);
  list->setContentsMargins(0, 0, 0, kSearchResultsPanelBottomSpace);
  list->setSpacing(0);
  const bool headers = state_.activeScope == SearchScope::everywhere;
  auto& container = scope_.container();
  for (const SearchResultGroup& group :
       orderSearchGroups(state_.groups, detectSearchQueryShape(state_.query))) {
    if (group.hits.isEmpty()) continue;
    if (headers) list->addWidget(new SearchSectionHeader(searchScopeLabel(group.scope, texts), content));
    for (const SearchHit& hit : group.hits) {
      auto* row = new SearchHitRow(hit, {}, content);
      row->setOnTap(
          [&container, row, hit] { foundation::spawn(openSearchHit(container, row, hit), u"[Search]"_s); });
      list->addWidget(row);
    }
  }
  list->addStretch(1);
  setScrollPageWidget(scroll, content);
  body_ = scroll;
  watchKeys(body_);
  layout_->addWidget(body_);
}

}  // namespace halvoren
