// The plain pages of the team screens' states (groups, ministries), alike in both:
// - teamDetailLoadingPage: an item's page while it loads: an accent spinner in the middle
//   ("<prefix>-loading-page" holding "<prefix>-loading");
// - teamModuleLoadingView: the module's body while its list loads ("<key>");
// - teamHeadedPage: the module's top bar over a state's body, which a pull or F5 refreshes when `refresh` is
//   given;
// - teamBareBackBar: a top bar without a title whose back goes back, or home when there is nothing to go back to.
//
//   showState(int(Shown::loading), teamDetailLoadingPage(u"group-detail"_s, this));
//   auto* page = teamHeadedPage(title, body, this, [c] { return retry(c); }, &topBar_);
//
// UI thread only; each returns a new widget for its caller to own.
#pragma once

#include "app/core/ui/toolbars/halvoren_app_bar.h"

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

class QWidget;

namespace halvoren {

namespace foundation {
class ProviderContainer;
}

class HalvorenTopBar;

QWidget* teamDetailLoadingPage(const QString& prefix, QWidget* parent);

QWidget* teamModuleLoadingView(const QString& key);

// `shortcutScope` is where F5 runs `refresh`; `bar` receives the top bar (for its offline subtitle).
QWidget* teamHeadedPage(const QString& title, QWidget* body, QWidget* shortcutScope,
                        std::function<QCoro::Task<>()> refresh, QPointer<HalvorenTopBar>* bar);

// `area` names the log of the back navigation.
HalvorenAppBar* teamBareBackBar(foundation::ProviderContainer& container, QWidget* page, const QString& area);

}  // namespace halvoren
