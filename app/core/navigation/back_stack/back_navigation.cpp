#include "app/core/navigation/back_stack/back_navigation.h"

#include "app/core/navigation/app_router.h"

using namespace Qt::StringLiterals;

namespace halvoren {

namespace {

// A page that vetoes its pop has handled the request as much as one that pops: the back button then does
// nothing more, and in particular never replaces the stack behind the page's back.
QCoro::Task<bool> popMain(std::shared_ptr<foundation::Router> router) {
  if (!router->canPop()) co_return false;
  router->maybePop();
  co_return true;
}

}  // namespace

NearestNavigator BackNavigation::mainNavigator(std::shared_ptr<foundation::Router> router) {
  NearestNavigator nav;
  nav.maybePop = [router] { return popMain(router); };
  return nav;
}

QCoro::Task<> BackNavigation::popOrGo(foundation::ProviderContainer& container, QWidget* context,
                                      QString location) {
  // Everything the steps need is read now, so the container is not touched across the await.
  auto router = container.read(appRouterProvider);
  std::optional<NearestNavigator> nearest;
  if (const auto lookup = container.read(nearestNavigatorLookupProvider)) nearest = lookup(context);
  return popOrGo(nearest ? std::move(*nearest) : mainNavigator(router), QPointer<QWidget>(context), router,
                 std::move(location));
}

QCoro::Task<> BackNavigation::popOrHome(foundation::ProviderContainer& container, QWidget* context) {
  return popOrGo(container, context, u"/home"_s);
}

QCoro::Task<> BackNavigation::popOrGo(NearestNavigator nearest, QPointer<QWidget> context,
                                      std::shared_ptr<foundation::Router> mainRouter, QString location) {
  const bool popped = nearest.maybePop ? co_await nearest.maybePop() : false;
  if (popped) co_return;
  if (!context) co_return;  // the screen went away while its navigator answered
  if (nearest.closePaneRoot && nearest.closePaneRoot()) co_return;
  mainRouter->go(location);
}

const foundation::Provider<NearestNavigatorLookup> nearestNavigatorLookupProvider =
    foundation::Provider<NearestNavigatorLookup>::keepAlive(
        QStringLiteral("nearestNavigatorLookupProvider"),
        [](foundation::Ref&) { return NearestNavigatorLookup(); });

}  // namespace halvoren
