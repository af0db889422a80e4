#include "app/core/teams/panes/team_state_pages.h"

#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/list/pull_to_refresh.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/core/ui/toolbars/halvoren_top_bar.h"

#include "foundation/async/spawn.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

QWidget* spinnerPage(const QString& pageName, const QString& spinnerName, bool accent, QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(pageName);
  auto* layout = new QVBoxLayout(page);
  auto* spinner = new Spinner(page);
  if (!spinnerName.isEmpty()) spinner->setObjectName(spinnerName);
  spinner->setFixedSize(28, 28);
  if (accent) spinner->setStyle(colors(page).accent, 2.5);
  layout->addStretch(1);
  layout->addWidget(spinner, 0, accent ? Qt::AlignHCenter : Qt::AlignCenter);
  layout->addStretch(1);
  return page;
}

}  // namespace

QWidget* teamDetailLoadingPage(const QString& prefix, QWidget* parent) {
  return spinnerPage(prefix + u"-loading-page"_s, prefix + u"-loading"_s, true, parent);
}

QWidget* teamModuleLoadingView(const QString& key) { return spinnerPage(key, QString(), false, nullptr); }

QWidget* teamHeadedPage(const QString& title, QWidget* body, QWidget* shortcutScope,
                        std::function<QCoro::Task<>()> refresh, QPointer<HalvorenTopBar>* bar) {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* top = new HalvorenTopBar(title, page);
  if (bar) *bar = top;
  column->addWidget(top);
  if (!refresh) {
    body->setParent(page);
    column->addWidget(body, 1);
    return page;
  }
  auto* pull = new PullToRefresh(page);
  pull->setBody(body);
  pull->setShortcutScope(shortcutScope);
  pull->setOnRefresh(std::move(refresh));
  column->addWidget(pull, 1);
  return page;
}

HalvorenAppBar* teamBareBackBar(foundation::ProviderContainer& container, QWidget* page,
                                const QString& area) {
  auto* bar = new HalvorenAppBar(page);
  bar->topBar()->setTitle(QString());
  QPointer<QWidget> where(page);
  foundation::ProviderContainer* c = &container;
  bar->topBar()->setOnBack([where, c, area] {
    if (where) foundation::spawn(BackNavigation::popOrHome(*c, where), area);
  });
  return bar;
}

}  // namespace halvoren
