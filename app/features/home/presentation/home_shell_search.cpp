#include "app/features/home/presentation/home_shell_search.h"

#include "app/core/responsive/layout_breakpoints.h"
#include "app/core/search/controller/search_controller.h"
#include "app/core/search/presentation/home_search_bar.h"
#include "app/core/search/presentation/search_chrome_backdrop.h"
#include "app/core/search/presentation/search_chrome_bounds_reporter.h"
#include "app/core/search/presentation/search_results_panel.h"
#include "app/core/search/presentation/search_scope_bar.h"
#include "app/l10n/home_strings.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

namespace halvoren {

HomeShellSearch::HomeShellSearch(foundation::ProviderContainer& container, QWidget* page,
                                 std::function<bool()> isOnTop, QObject* parent)
    : QObject(parent), scope_(container, page), page_(page), isOnTop_(std::move(isOnTop)) {
  connect(&text_, &TextEditingController::changed, this, [this] { onTextChanged(); });
  // Keeps the field and the global query in step (a recent search may fill the query).
  scope_.listen(
      appSearchControllerProvider.select([](const SearchState& s) { return s.query; }),
      [this](const std::optional<QString>&, const QString& query) { syncFieldFromQuery(query); }, true);
  // Another place took the field: the shell's search closes.
  scope_.listen(searchFieldMountControllerProvider,
                [this](const std::optional<SearchFieldMount>&, const SearchFieldMount& mount) {
                  if (open_ && mount != SearchFieldMount::shell) close();
                });
}

HomeShellSearch::~HomeShellSearch() { disconnect(&text_, nullptr, this, nullptr); }

void HomeShellSearch::ensureChrome() {
  if (chrome_) return;
  chrome_ = new QWidget(page_);
  chrome_->setObjectName(QStringLiteral("home-search-chrome"));
  auto* contents = new QWidget;
  auto* column = new QVBoxLayout(contents);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(new SearchScopeBar(scope_.container(), contents));
  const auto& l10n = HomeStrings::of(page_);
  bar_ = new HomeSearchBar(&text_, &focus_, contents);
  bar_->setHint(l10n.homeSearch());
  bar_->setCancel(l10n.homeSearchCancel(), [this] { close(); });
  bar_->setAutofocus(true);
  bar_->installEventFilter(this);
  column->addWidget(bar_);
  auto* chromeLayout = new QVBoxLayout(chrome_);
  chromeLayout->setContentsMargins(0, 0, 0, 0);
  chromeLayout->addWidget(new SearchChromeBackdrop(scope_.container(), contents, chrome_));
  new SearchChromeBoundsReporter(scope_.container(), chrome_, QStringLiteral("home-search"));
  chrome_->hide();
}

void HomeShellSearch::open() {
  scope_.read(searchFieldMountControllerProvider.notifier())->claim(SearchFieldMount::shell);
  if (open_) {
    focus_.requestFocus();
    return;
  }
  open_ = true;
  ensureChrome();
  chrome_->show();
  chrome_->raise();
  placeChrome(pinned_);
  focus_.requestFocus();
  emit openChanged(true);
}

void HomeShellSearch::close() {
  focus_.unfocus();
  text_.clear();
  scope_.read(appSearchControllerProvider.notifier())->clear();
  scope_.read(searchFieldMountControllerProvider.notifier())->release(SearchFieldMount::shell);
  if (!open_) return;
  open_ = false;
  chrome_->hide();
  emit openChanged(false);
}

bool HomeShellSearch::eventFilter(QObject* watched, QEvent* event) {
  if (watched != bar_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  // The field's keys come up to the bar when the editor leaves them: Escape closes the search as the app's own
  // field does, and Down goes on into the results.
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() == Qt::Key_Escape) {
    close();
    return true;
  }
  if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier)
    return focusFirstSearchResult(QApplication::focusWidget());
  return false;
}

bool HomeShellSearch::claimIfOnTop() {
  if (!page_ || (isOnTop_ && !isOnTop_())) return false;
  open();
  return true;
}

void HomeShellSearch::registerOpener() {
  QPointer<HomeShellSearch> self(this);
  scope_.read(shellSearchOpenerProvider.notifier())->set([self] { return self && self->claimIfOnTop(); });
}

void HomeShellSearch::publishSection(const std::optional<QString>& section) {
  scope_.read(searchSectionLocationProvider.notifier())->publishShellSection(section);
}

void HomeShellSearch::placeChrome(bool listPinned) {
  pinned_ = listPinned;
  if (!page_ || !open_) return;
  const QRect area = page_->rect();
  const int height = chrome_->sizeHint().height();
  int width = area.width();
  int left = 0;
  if (isTabletLayout(page_.data())) {
    if (listPinned) {
      width = std::min(area.width(), kPinnedChromeWidth);
    } else {
      width = std::min(area.width(), kCentredChromeWidth);
      left = (area.width() - width) / 2;
    }
  }
  chrome_->setGeometry(left, area.height() - height, width, height);
  chrome_->raise();
}

void HomeShellSearch::onTextChanged() {
  if (syncing_) return;
  auto search = scope_.read(appSearchControllerProvider.notifier());
  if (search->state().query != text_.text()) search->setQuery(text_.text());
}

void HomeShellSearch::syncFieldFromQuery(const QString& query) {
  if (query == text_.text()) return;
  syncing_ = true;
  text_.setText(query);
  syncing_ = false;
}

}  // namespace halvoren
