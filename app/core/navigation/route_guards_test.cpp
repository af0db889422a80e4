#include "app/core/navigation/route_guards.h"

#include "foundation/router/route_resolver.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

using foundation::Route;

struct BoardItem {
  qint64 id = 0;
};

TEST(RouteGuardsTest, FallBackWhenTheParameterOrExtraDoesNotFit) {
  auto screen = [](const foundation::RouteState&) -> QWidget* { return nullptr; };
  std::vector<Route> t;
  t.push_back(Route::screen(u"/home"_s, screen));
  t.push_back(Route::screen(u"/song-sets"_s, screen));
  t.push_back(Route::screen(u"/auth/phone"_s, screen));
  t.push_back(
      Route::screen(u"/song-sets/detail"_s, screen, RouteGuards::numericQuery(u"id"_s, u"/song-sets"_s)));
  t.push_back(Route::screen(u"/auth/restore"_s, screen, RouteGuards::extraOfType<QString>(u"/auth/phone"_s)));
  t.push_back(Route::screen(u"/idea/board/:itemId"_s, screen,
                            RouteGuards::extraOrNumericPath<BoardItem>(u"itemId"_s, u"/home"_s)));
  t.push_back(
      Route::screen(u"/forms/fill/:formId"_s, screen, RouteGuards::numericPath(u"formId"_s, u"/home"_s)));
  const struct {
    QString location;
    std::any extra;
    QString expected;
  } cases[] = {
      {u"/song-sets/detail?id=4"_s, {}, u"/song-sets/detail?id=4"_s},
      {u"/song-sets/detail?id=abc"_s, {}, u"/song-sets"_s},
      {u"/song-sets/detail"_s, {}, u"/song-sets"_s},
      {u"/auth/restore"_s, std::any(u"+7900"_s), u"/auth/restore"_s},
      {u"/auth/restore"_s, std::any(7), u"/auth/phone"_s},
      {u"/auth/restore"_s, {}, u"/auth/phone"_s},
      {u"/idea/board/x"_s, std::any(BoardItem{4}), u"/idea/board/x"_s},
      {u"/idea/board/9"_s, {}, u"/idea/board/9"_s},
      {u"/idea/board/x"_s, {}, u"/home"_s},
      {u"/forms/fill/99999999999999999999"_s, {}, u"/home"_s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(foundation::resolveRoute(t, {}, c.location, c.extra).location, c.expected)
        << c.location.toStdString();
  }
}

}  // namespace
}  // namespace halvoren
