// BackNavigation: what a screen's back button does — pop what can be popped, else close the pane's open
// detail, else go to a fixed location on the main router (which replaces the whole stack).
//
//   connect(backButton, &QPushButton::clicked, this, [this] {
//     foundation::spawn(BackNavigation::popOrHome(container_, this), u"[Back]"_s);
//   });
//
// The nearest navigator of a widget is the main router unless the panes layer says otherwise: it overrides
// nearestNavigatorLookupProvider with a lookup that finds the pane a widget sits in and returns that pane's
// navigator and its closeRoot. UI thread only; the coroutines check that the widget still exists after the
// pop answer and do nothing more when it is gone.
#pragma once

#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/router/router.h"

#include "foundation/async/task.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

struct NearestNavigator {
  // Asks the top page to pop (its veto may refuse); true when the request was handled — popped or refused —
  // false when the navigator has nothing to pop.
  std::function<QCoro::Task<bool>()> maybePop;
  // Only for a pane's navigator: closes the pane's open detail; true when one was open.
  std::function<bool()> closePaneRoot;
};

// The navigator nearest to a widget, or none for the main router.
using NearestNavigatorLookup = std::function<std::optional<NearestNavigator>(QWidget* context)>;

extern const foundation::Provider<NearestNavigatorLookup> nearestNavigatorLookupProvider;

class BackNavigation {
 public:
  // Pops on the navigator nearest to `context`; when nothing was popped and `context` still exists, closes
  // the pane's detail, or else goes to `location` on the app router.
  static QCoro::Task<> popOrGo(foundation::ProviderContainer& container, QWidget* context, QString location);
  // popOrGo with "/home".
  static QCoro::Task<> popOrHome(foundation::ProviderContainer& container, QWidget* context);

  // The steps themselves, with the navigator and the main router given.
  static QCoro::Task<> popOrGo(NearestNavigator nearest, QPointer<QWidget> context,
                               std::shared_ptr<foundation::Router> mainRouter, QString location);
  // The main router as a nearest navigator (no pane).
  static NearestNavigator mainNavigator(std::shared_ptr<foundation::Router> router);
};

}  // namespace halvoren
