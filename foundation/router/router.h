// Router: the single authority over the main page stack. It resolves every navigation with resolveRoute
// (global redirect, table, guards), keeps the stack of pages that the view layer shows, and re-runs the
// redirects on refresh().
//
//   Router router({.routes = table, .globalRedirect = redirect});        // resolves "/splash" at once
//   router.go(u"/home"_s);                                               // replaces the stack
//   std::any picked = co_await router.push(u"/contacts/pick"_s, args);   // the value given to pop()
//   router.pop(QVariant(5));
//
// Stack rules: go() shows the matched route chain as pages (one per route that has a page, so a child route
// of "/c/:slug" sits on its church page); push() adds the matched leaf page on top; replace() swaps the top
// page and hands its pending push result over to the new page; pop() never removes the last page. A page
// that leaves the stack other than by pop() completes its push with an empty value. A navigation that ends
// in not-found or the redirect limit shows one error page (RouterPage::error says which). A route without a
// builder counts as not found; a parent route without one adds no page under its child. The view layer shows
// the error page as well for a builder that returns nullptr (its screen could not be made).
// refresh() is queued: any number of calls in one event-loop turn re-run the redirects once, on the next
// turn, so a session change made in the middle of a sign-in step never tears down the screen that made it.
// A refresh whose first redirect goes to one of the options' cover locations (a gate the member must answer
// before going on) lays that page over the stack instead of replacing it (maybePop() keeps it); once a
// refresh leads away from it, the pages under it show again as they were, when their top location still
// resolves as it is.
// UI thread only. Coroutines awaiting push() results may outlive the router; they then receive an empty
// value.
#pragma once

#include "foundation/async/completer.h"
#include "foundation/async/lifetime.h"
#include "foundation/reactive/stream.h"
#include "foundation/router/route.h"
#include "foundation/router/route_resolver.h"
#include "foundation/router/router_overlay_host.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace halvoren::foundation {

struct RouterPage {
  enum class Error { none, notFound, redirectLimit };

  QString key;
  RouteState state;
  // The route that makes this page; null for an error page.
  const Route* route = nullptr;
  // The page kind (standard for screen routes and error pages).
  PageTransition page;
  Error error = Error::none;
};

class Router {
 public:
  struct Options {
    std::vector<Route> routes;
    RouteRedirect globalRedirect;
    QString initialLocation = QStringLiteral("/splash");
    int redirectLimit = kDefaultRedirectLimit;
    // Locations a refresh lays over the pages rather than in their place ("/announcements").
    QStringList coverLocations;
  };

  explicit Router(Options options);
  ~Router();
  Router(const Router&) = delete;
  Router& operator=(const Router&) = delete;

  // Resolves without navigating.
  RouteResolution resolve(const QString& location, const std::any& extra = {}) const;

  void go(const QString& location, std::any extra = {});
  QCoro::Task<std::any> push(const QString& location, std::any extra = {});
  void replace(const QString& location, std::any extra = {});
  // Removes the top page and completes its push with `result`; false (nothing done) on the last page.
  bool pop(std::any result = {});
  // Removes every page above the first in one change, each push completing with nothing; false (nothing
  // done) on the last page.
  bool popToFirst();
  bool canPop() const { return pages_.size() > 1; }
  // pop() unless the top page's veto refuses; returns whether the page was popped.
  bool maybePop(std::any result = {});
  // A veto for the page `pageKey` (returns true to keep the page); it goes with the page. One per page.
  void setPopVeto(const QString& pageKey, std::function<bool()> veto);

  void refresh();

  const QList<RouterPage>& pages() const { return pages_; }
  // The top page's location.
  QString location() const;
  // The new location after each navigation that changes it (delivered on a later turn).
  Stream<QString> locationChanged() const { return locationChanged_.stream(); }
  // A counter bumped synchronously after every change of the stack; the view layer rebuilds from pages().
  Stream<int> stackChanged() const { return stackChanged_.stream(); }

  void attachOverlayHost(RouterOverlayHost* host);
  // Only the attached host detaches itself; another host's call is ignored.
  void detachOverlayHost(RouterOverlayHost* host);
  RouterOverlayHost* overlayHost() const { return overlayHost_; }
  bool rootNavigatorMounted() const { return overlayHost_ != nullptr; }

 private:
  struct Entry {
    RouterPage page;
    std::optional<Completer<std::any>> result;
    std::function<bool()> veto;
  };

  QList<RouterPage> pagesFor(const RouteResolution& resolution);
  RouterPage pageFor(const RouteResolution& resolution, const Route* route);
  void setStack(std::vector<Entry> entries);
  void runRefresh();
  // Lays the page `resolution` leads to over the stack, or takes the cover on top away, when the refresh
  // that resolved it is one of those; whether it did.
  bool coverOrUncover(const RouteResolution& resolution);
  void changed(const QString& previousLocation);
  static QCoro::Task<std::any> awaitResult(SharedFuture<std::any> result);

  Options options_;
  std::vector<Entry> entries_;
  QList<RouterPage> pages_;
  qint64 nextPageKey_ = 1;
  int stackGeneration_ = 0;
  bool refreshQueued_ = false;
  RouterOverlayHost* overlayHost_ = nullptr;
  StreamController<QString> locationChanged_;
  StreamController<int> stackChanged_{StreamOptions{true, true}};
  Lifetime lifetime_;
};

}  // namespace halvoren::foundation
