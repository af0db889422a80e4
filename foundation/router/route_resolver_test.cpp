#include "foundation/router/route_resolver.h"

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

using namespace Qt::StringLiterals;

namespace halvoren::foundation {
namespace {

ScreenBuilder anyScreen() {
  return [](const RouteState&) -> QWidget* { return nullptr; };
}

RouteRedirect numericOr(QString name, QString fallback) {
  return [name, fallback](const RouteState& s) -> std::optional<QString> {
    if (s.intPathParameter(name)) return std::nullopt;
    return fallback;
  };
}

RouteRedirect always(QString to) {
  return [to](const RouteState&) -> std::optional<QString> { return to; };
}

// A slice of the app's table shaped like the real rows: literals before parameters, nested church routes.
std::vector<Route> table() {
  std::vector<Route> t;
  t.push_back(Route::screen(u"/home"_s, anyScreen()));
  t.push_back(Route::redirectOnly(u"/tasks"_s, always(u"/home?module=tasks"_s)));
  t.push_back(Route::screen(u"/tasks/my"_s, anyScreen()));
  t.push_back(Route::screen(u"/tasks/:taskId/edit"_s, anyScreen(), numericOr(u"taskId"_s, u"/tasks"_s)));
  t.push_back(Route::screen(u"/tasks/:taskId"_s, anyScreen(), numericOr(u"taskId"_s, u"/tasks"_s)));
  t.push_back(Route::withPage(u"/chat/draft"_s, PageTransition{PageKind::slide}, anyScreen()));
  t.push_back(Route::withPage(u"/chat/:chatId"_s, PageTransition{PageKind::slide}, anyScreen(),
                              numericOr(u"chatId"_s, u"/home"_s)));
  t.push_back(Route::screen(u"/groups/create"_s, anyScreen()));
  t.push_back(Route::screen(u"/groups/:groupId"_s, anyScreen(), numericOr(u"groupId"_s, u"/home"_s)));
  std::vector<Route> questionChildren;
  questionChildren.push_back(Route::withPage(u"media"_s, PageTransition{PageKind::fade, false}, anyScreen(),
                                             [](const RouteState& s) -> std::optional<QString> {
                                               if (s.extraAs<int>()) return std::nullopt;
                                               return u"/c/"_s + s.pathParameters.value(u"slug"_s) +
                                                      u"/questions/"_s +
                                                      s.pathParameters.value(u"questionId"_s);
                                             }));
  std::vector<Route> questions;
  questions.push_back(Route::screen(u"ask"_s, anyScreen()));
  questions.push_back(Route::screen(
      u":questionId"_s, anyScreen(),
      [](const RouteState& s) -> std::optional<QString> {
        if (s.intPathParameter(u"questionId"_s)) return std::nullopt;
        return u"/c/"_s + s.pathParameters.value(u"slug"_s) + u"/questions"_s;
      },
      std::move(questionChildren)));
  std::vector<Route> church;
  church.push_back(Route::screen(u"questions"_s, anyScreen(), {}, std::move(questions)));
  t.push_back(Route::screen(u"/c/:slug"_s, anyScreen(), {}, std::move(church)));
  t.push_back(Route::screen(u"/c/:slug/join"_s, anyScreen()));
  return t;
}

struct MatchCase {
  QString location;
  QString finalLocation;
  QString pattern;  // of the matched leaf; empty when none matched
};

TEST(RouteResolverTest, MatchesInTableOrderAndFollowsGuards) {
  const auto routes = table();
  const std::vector<MatchCase> cases = {
      {u"/tasks/my"_s, u"/tasks/my"_s, u"/tasks/my"_s},
      {u"/tasks/12"_s, u"/tasks/12"_s, u"/tasks/:taskId"_s},
      {u"/tasks/12/edit"_s, u"/tasks/12/edit"_s, u"/tasks/:taskId/edit"_s},
      {u"/tasks/abc"_s, u"/home?module=tasks"_s, u"/home"_s},
      {u"/tasks/x/edit"_s, u"/home?module=tasks"_s, u"/home"_s},
      {u"/chat/draft"_s, u"/chat/draft"_s, u"/chat/draft"_s},
      {u"/chat/5"_s, u"/chat/5"_s, u"/chat/:chatId"_s},
      {u"/groups/create"_s, u"/groups/create"_s, u"/groups/create"_s},
      {u"/groups/7"_s, u"/groups/7"_s, u"/groups/:groupId"_s},
      {u"/home/"_s, u"/home"_s, u"/home"_s},
      {u"/c/abc"_s, u"/c/abc"_s, u"/c/:slug"_s},
      {u"/c/abc/join"_s, u"/c/abc/join"_s, u"/c/:slug/join"_s},
      {u"/c/abc/questions/ask?topic=3"_s, u"/c/abc/questions/ask?topic=3"_s, u"ask"_s},
      {u"/c/abc/questions/x"_s, u"/c/abc/questions"_s, u"questions"_s},
      {u"/c/abc/questions/5/media"_s, u"/c/abc/questions/5"_s, u":questionId"_s},
      {u"/Home"_s, u"/Home"_s, QString()},
      {u"/chat//x"_s, u"/chat//x"_s, QString()},
      {u"/tasks/12/other"_s, u"/tasks/12/other"_s, QString()},
  };
  for (const auto& c : cases) {
    const auto r = resolveRoute(routes, {}, c.location, {});
    EXPECT_EQ(r.location, c.finalLocation) << c.location.toStdString();
    if (c.pattern.isEmpty()) {
      EXPECT_EQ(r.outcome, RouteResolution::Outcome::notFound) << c.location.toStdString();
    } else {
      ASSERT_EQ(r.outcome, RouteResolution::Outcome::matched) << c.location.toStdString();
      EXPECT_EQ(r.route()->pattern, c.pattern) << c.location.toStdString();
    }
  }
}

TEST(RouteResolverTest, NestedRoutesGiveParentChainAndAllParameters) {
  const auto routes = table();
  const auto r = resolveRoute(routes, {}, u"/c/abc/questions/5/media"_s, std::any(1));
  ASSERT_EQ(r.outcome, RouteResolution::Outcome::matched);
  ASSERT_EQ(r.chain.size(), 4u);
  EXPECT_EQ(r.chain[0]->pattern, u"/c/:slug"_s);
  EXPECT_EQ(r.chain[3]->pattern, u"media"_s);
  EXPECT_EQ(r.state.pathParameters.value(u"slug"_s), u"abc"_s);
  EXPECT_EQ(r.state.pathParameters.value(u"questionId"_s), u"5"_s);
}

TEST(RouteResolverTest, EncodedSegmentStaysOneParameterAndQueryIsDecoded) {
  const auto routes = table();
  const auto r = resolveRoute(routes, {}, u"/c/a%2Fb%3Fx/join?q=a+b%26c&flag"_s, {});
  ASSERT_EQ(r.outcome, RouteResolution::Outcome::matched);
  EXPECT_EQ(r.route()->pattern, u"/c/:slug/join"_s);
  EXPECT_EQ(r.state.pathParameters.value(u"slug"_s), u"a/b?x"_s);
  EXPECT_EQ(r.state.queryParameters.value(u"q"_s), u"a b&c"_s);
  EXPECT_TRUE(r.state.queryParameters.contains(u"flag"_s));
  EXPECT_EQ(r.state.path, u"/c/a%2Fb%3Fx/join"_s);
}

TEST(RouteResolverTest, ExtraOfAnotherTypeCountsAsAbsent) {
  const auto routes = table();
  EXPECT_EQ(resolveRoute(routes, {}, u"/c/abc/questions/5/media"_s, std::any(u"text"_s)).location,
            u"/c/abc/questions/5"_s);
  EXPECT_EQ(resolveRoute(routes, {}, u"/c/abc/questions/5/media"_s, std::any(3)).location,
            u"/c/abc/questions/5/media"_s);
}

TEST(RouteResolverTest, GlobalRedirectRunsFirstAndOnEveryPass) {
  const auto routes = table();
  QStringList seen;
  RouteRedirect global = [&](const RouteState& s) -> std::optional<QString> {
    seen.append(s.location);
    if (s.path == u"/home"_s && !s.queryParameters.contains(u"module"_s)) return u"/groups/create"_s;
    return std::nullopt;
  };
  const auto r = resolveRoute(routes, global, u"/tasks/abc"_s, {});
  EXPECT_EQ(r.location, u"/home?module=tasks"_s);
  EXPECT_EQ(seen, (QStringList{u"/tasks/abc"_s, u"/tasks"_s, u"/home?module=tasks"_s}));
  EXPECT_EQ(r.redirects, (QStringList{u"/tasks"_s, u"/home?module=tasks"_s}));
  EXPECT_EQ(resolveRoute(routes, global, u"/home"_s, {}).location, u"/groups/create"_s);
}

TEST(RouteResolverTest, MoreThanFiveRedirectsInARowGiveTheErrorOutcome) {
  // /n/k redirects to /n/k+1 until k reaches the stop value.
  auto chainOf = [](int stop) {
    std::vector<Route> routes;
    routes.push_back(
        Route::screen(u"/n/:k"_s, anyScreen(), [stop](const RouteState& s) -> std::optional<QString> {
          const qint64 k = *s.intPathParameter(u"k"_s);
          if (k >= stop) return std::nullopt;
          return u"/n/"_s + QString::number(k + 1);
        }));
    return routes;
  };
  const auto five = chainOf(5);
  const auto ok = resolveRoute(five, {}, u"/n/0"_s, {});
  EXPECT_EQ(ok.outcome, RouteResolution::Outcome::matched);
  EXPECT_EQ(ok.redirects.size(), 5);
  const auto six = chainOf(6);
  const auto failed = resolveRoute(six, {}, u"/n/0"_s, {});
  EXPECT_EQ(failed.outcome, RouteResolution::Outcome::redirectLimit);
  EXPECT_EQ(failed.route(), nullptr);
  // A loop ends the same way instead of spinning.
  std::vector<Route> loop;
  loop.push_back(Route::redirectOnly(u"/a"_s, always(u"/a"_s)));
  EXPECT_EQ(resolveRoute(loop, {}, u"/a"_s, {}).outcome, RouteResolution::Outcome::redirectLimit);
}

TEST(RouteResolverTest, ParsesWholeNumbersStrictly) {
  EXPECT_EQ(parseWholeNumber(u"42"_s), 42);
  EXPECT_EQ(parseWholeNumber(u"-3"_s), -3);
  EXPECT_EQ(parseWholeNumber(u"9223372036854775807"_s), Q_INT64_C(9223372036854775807));
  for (const auto& bad : {u""_s, u"abc"_s, u"1.5"_s, u" 5"_s, u"+5"_s, u"9223372036854775808"_s, u"5x"_s}) {
    EXPECT_EQ(parseWholeNumber(bad), std::nullopt) << bad.toStdString();
  }
}

}  // namespace
}  // namespace halvoren::foundation
