#include "app/core/search/presentation/app_search_field_chrome.h"

#include "app/core/search/controller/app_search_controller.h"
#include "app/core/search/controller/search_field_mount_controller.h"
#include "app/core/search/presentation/home_search_bar.h"
#include "app/core/search/presentation/search_chrome_backdrop.h"
#include "app/core/search/presentation/search_chrome_bounds_reporter.h"
#include "app/core/search/presentation/search_results_panel.h"
#include "app/core/search/presentation/search_scope_bar.h"
#include "app/l10n/search_strings.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

AppSearchFieldChrome::AppSearchFieldChrome(foundation::ProviderContainer& container, QWidget* parent)
    : QWidget(parent), scope_(container, this) {
  setObjectName(u"app-search-field-chrome"_s);
  auto* contents = new QWidget;
  auto* column = new QVBoxLayout(contents);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new SearchScopeBar(container, contents));
  bar_ = new HomeSearchBar(&text_, &focus_, contents);
  const SearchStrings& texts = SearchStrings::of(this);
  bar_->setHint(texts.searchFieldHint());
  bar_->setCancel(texts.searchFieldCancel(), [this] { close(); });
  bar_->setAutofocus(true);
  column->addWidget(bar_);

  auto* backdrop = new SearchChromeBackdrop(container, contents, this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(backdrop);
  new SearchChromeBoundsReporter(container, this, u"app-search-field-chrome"_s);

  text_.setText(container.read(appSearchControllerProvider).query);
  connect(&text_, &TextEditingController::changed, this, [this] {
    if (writingFromState_) return;
    scope_.container().read(appSearchControllerProvider.notifier())->setQuery(text_.text());
  });
  scope_.listen(appSearchControllerProvider,
                [this](const std::optional<SearchState>&, const SearchState& next) {
                  if (next.query == text_.text()) return;
                  writingFromState_ = true;
                  text_.setText(next.query);
                  writingFromState_ = false;
                });
}

AppSearchFieldChrome::~AppSearchFieldChrome() = default;

void AppSearchFieldChrome::close() {
  focus_.unfocus();
  text_.clear();
  auto& container = scope_.container();
  container.read(appSearchControllerProvider.notifier())->clear();
  container.read(searchFieldMountControllerProvider.notifier())->release(SearchFieldMount::host);
}

void AppSearchFieldChrome::keyPressEvent(QKeyEvent* event) {
  // Escape is the desktop's back action: it closes the field and does not leave the page.
  if (event->key() == Qt::Key_Escape) {
    close();
    event->accept();
    return;
  }
  // Down goes on into the results, as in any list under a search field.
  if (event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier &&
      focusFirstSearchResult(QApplication::focusWidget())) {
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace halvoren
