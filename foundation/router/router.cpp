#include "foundation/router/router.h"

#include "foundation/async/microtask.h"

namespace halvoren::foundation {

namespace {

RouterPage::Error errorOf(RouteResolution::Outcome outcome) {
  switch (outcome) {
    case RouteResolution::Outcome::matched:
      return RouterPage::Error::none;
    case RouteResolution::Outcome::notFound:
      return RouterPage::Error::notFound;
    case RouteResolution::Outcome::redirectLimit:
      return RouterPage::Error::redirectLimit;
  }
  return RouterPage::Error::notFound;
}

}  // namespace

Router::Router(Options options) : options_(std::move(options)) {
  const RouteResolution initial = resolve(options_.initialLocation);
  std::vector<Entry> entries;
  for (RouterPage& page : pagesFor(initial)) entries.push_back(Entry{std::move(page), std::nullopt, {}});
  setStack(std::move(entries));
}

Router::~Router() {
  lifetime_.end();
  for (Entry& entry : entries_) {
    if (entry.result) entry.result->tryComplete(std::any());
  }
}

RouteResolution Router::resolve(const QString& location, const std::any& extra) const {
  return resolveRoute(options_.routes, options_.globalRedirect, location, extra, options_.redirectLimit);
}

RouterPage Router::pageFor(const RouteResolution& resolution, const Route* route) {
  RouterPage page;
  page.key = QStringLiteral("p%1").arg(nextPageKey_++);
  page.state = resolution.state;
  page.state.pageKey = page.key;
  page.route = route;
  if (route && route->kind == Route::Kind::page) page.page = route->page;
  page.error = errorOf(resolution.outcome);
  return page;
}

QList<RouterPage> Router::pagesFor(const RouteResolution& resolution) {
  QList<RouterPage> out;
  if (resolution.outcome != RouteResolution::Outcome::matched) {
    out.append(pageFor(resolution, nullptr));
    return out;
  }
  for (const Route* route : resolution.chain) {
    // A parent whose screen is not available adds no page beneath its child.
    if (route->kind != Route::Kind::redirectOnly && route->builder) out.append(pageFor(resolution, route));
  }
  return out;
}

void Router::setStack(std::vector<Entry> entries) {
  const QString previous = location();
  std::vector<Entry> old = std::exchange(entries_, std::move(entries));
  pages_.clear();
  for (const Entry& entry : entries_) pages_.append(entry.page);
  // Pages that left without a pop end their pushes with nothing.
  for (Entry& entry : old) {
    if (entry.result) entry.result->tryComplete(std::any());
  }
  changed(previous);
}

void Router::changed(const QString& previousLocation) {
  stackChanged_.add(++stackGeneration_);
  const QString now = location();
  if (now != previousLocation) locationChanged_.add(now);
}

QString Router::location() const { return pages_.isEmpty() ? QString() : pages_.last().state.location; }

void Router::go(const QString& location, std::any extra) {
  std::vector<Entry> entries;
  for (RouterPage& page : pagesFor(resolve(location, extra)))
    entries.push_back(Entry{std::move(page), std::nullopt, {}});
  setStack(std::move(entries));
}

QCoro::Task<std::any> Router::push(const QString& location, std::any extra) {
  QList<RouterPage> pages = pagesFor(resolve(location, extra));
  Completer<std::any> result;
  const QString previous = this->location();
  entries_.push_back(Entry{std::move(pages.last()), result, {}});
  pages_.append(entries_.back().page);
  changed(previous);
  return awaitResult(result.future());
}

QCoro::Task<std::any> Router::awaitResult(SharedFuture<std::any> result) { co_return co_await result; }

void Router::replace(const QString& location, std::any extra) {
  QList<RouterPage> pages = pagesFor(resolve(location, extra));
  const QString previous = this->location();
  Entry& top = entries_.back();
  top.page = std::move(pages.last());
  top.veto = {};
  // The pusher of the replaced page now waits for the new one.
  pages_.last() = top.page;
  changed(previous);
}

bool Router::pop(std::any result) {
  if (!canPop()) return false;
  const QString previous = location();
  Entry top = std::move(entries_.back());
  entries_.pop_back();
  pages_.removeLast();
  changed(previous);
  if (top.result) top.result->tryComplete(std::move(result));
  return true;
}

bool Router::popToFirst() {
  if (!canPop()) return false;
  const QString previous = location();
  std::vector<Entry> above(std::make_move_iterator(entries_.begin() + 1),
                           std::make_move_iterator(entries_.end()));
  entries_.erase(entries_.begin() + 1, entries_.end());
  pages_.erase(pages_.begin() + 1, pages_.end());
  changed(previous);
  for (Entry& entry : above) {
    if (entry.result) entry.result->tryComplete(std::any());
  }
  return true;
}

bool Router::maybePop(std::any result) {
  if (!canPop()) return false;
  if (const auto& veto = entries_.back().veto; veto && veto()) return false;
  return pop(std::move(result));
}

void Router::setPopVeto(const QString& pageKey, std::function<bool()> veto) {
  for (Entry& entry : entries_) {
    if (entry.page.key == pageKey) entry.veto = std::move(veto);
  }
}

void Router::refresh() {
  if (refreshQueued_) return;
  refreshQueued_ = true;
  postMicrotask([this, alive = lifetime_.token()] {
    if (!alive) return;
    refreshQueued_ = false;
    runRefresh();
  });
}

void Router::runRefresh() {
  if (entries_.empty()) return;
  const RouterPage& top = entries_.back().page;
  const RouteResolution again = resolve(top.state.location, top.state.extra);
  // Without a redirect the same route shows the same location: keep the pages (and their screens' state).
  const bool unchanged = again.redirects.isEmpty() && errorOf(again.outcome) == top.error;
  if (unchanged || coverOrUncover(again)) return;
  std::vector<Entry> entries;
  for (RouterPage& page : pagesFor(again)) entries.push_back(Entry{std::move(page), std::nullopt, {}});
  setStack(std::move(entries));
}

bool Router::coverOrUncover(const RouteResolution& resolution) {
  const RouterPage& top = entries_.back().page;
  if (options_.coverLocations.contains(top.state.location)) {
    // The gate is answered: back to the pages it lay over, unless they themselves would now go elsewhere.
    if (entries_.size() < 2) return false;
    const RouterPage& under = entries_[entries_.size() - 2].page;
    const RouteResolution again = resolve(under.state.location, under.state.extra);
    if (!again.redirects.isEmpty() || again.outcome != RouteResolution::Outcome::matched) return false;
    const QString previous = location();
    Entry cover = std::move(entries_.back());
    entries_.pop_back();
    pages_.removeLast();
    changed(previous);
    if (cover.result) cover.result->tryComplete(std::any());
    return true;
  }
  // Sent to a gate from a page that was fine until then: the page stays under it, as the member left it.
  if (top.error != RouterPage::Error::none || resolution.outcome != RouteResolution::Outcome::matched ||
      resolution.redirects.size() != 1 || !options_.coverLocations.contains(resolution.location))
    return false;
  QList<RouterPage> pages = pagesFor(resolution);
  if (pages.isEmpty()) return false;
  const QString previous = location();
  // Left by answering it, never by going back.
  entries_.push_back(Entry{std::move(pages.last()), std::nullopt, [] { return true; }});
  pages_.append(entries_.back().page);
  changed(previous);
  return true;
}

void Router::attachOverlayHost(RouterOverlayHost* host) { overlayHost_ = host; }

void Router::detachOverlayHost(RouterOverlayHost* host) {
  if (overlayHost_ == host) overlayHost_ = nullptr;
}

}  // namespace halvoren::foundation
