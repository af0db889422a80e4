#include "foundation/http/url_encoding.h"

#include "foundation/http/query_parameters.h"
#include "foundation/http/request_options.h"

#include <gtest/gtest.h>

namespace halvoren::foundation {
namespace {

using namespace Qt::StringLiterals;

TEST(UrlEncodingTest, PathSegmentKeepsEveryCharacterInsideItsSegment) {
  struct Case {
    QString text;
    QString encoded;
  };
  const std::vector<Case> cases = {
      {u"a/b"_s, u"a%2Fb"_s},
      {u"what?now#top"_s, u"what%3Fnow%23top"_s},
      {u"100%"_s, u"100%25"_s},
      {u"two words"_s, u"two%20words"_s},
      {u"Пётр"_s, u"%D0%9F%D1%91%D1%82%D1%80"_s},
      {u"a+b&c=d"_s, u"a%2Bb%26c%3Dd"_s},
      {u"slug-1_a.b~c"_s, u"slug-1_a.b~c"_s},
      {QString(), QString()},
      // A dot segment would name the segment's own folder or its parent.
      {u"."_s, u"%2E"_s},
      {u".."_s, u"%2E%2E"_s},
      {u"..."_s, u"..."_s},
      {u".hidden"_s, u".hidden"_s},
      {u"../x"_s, u"..%2Fx"_s},
  };
  for (const auto& c : cases) EXPECT_EQ(encodePathSegment(c.text), c.encoded) << c.text.toStdString();
}

TEST(UrlEncodingTest, QueryKeepsDeclaredOrderTypesAndRepeatsLists) {
  QueryParameters query;
  query.insert(u"q"_s, u"a/b ?#%&=+ж"_s);
  query.insert(u"userIds"_s, QList<qint64>{5, 9});
  query.insert(u"active"_s, true);
  query.insert(u"page"_s, 0);
  query.insert(u"ratio"_s, 0.25);
  query.insert(u"none"_s, QList<qint64>{});
  query.insert(u"tags"_s, QStringList{u"x y"_s, u"z"_s});
  EXPECT_EQ(
      query.toQueryString(),
      "q=a%2Fb+%3F%23%25%26%3D%2B%D0%B6&userIds=5&userIds=9&active=true&page=0&ratio=0.25&tags=x+y&tags=z")
      << "blanks as \"+\", a plus sign escaped";
}

TEST(UrlEncodingTest, ReinsertingAKeyReplacesItsValueInPlace) {
  QueryParameters query{{u"a"_s, 1}, {u"b"_s, 2}};
  query.insert(u"a"_s, false);
  EXPECT_EQ(query.toQueryString(), "a=false&b=2");
}

TEST(UrlEncodingTest, FormBodyUsesPlusForSpaces) {
  const QueryParameters form{{u"name"_s, u"Анна Мария"_s}, {u"note"_s, u"a+b"_s}};
  EXPECT_EQ(form.toFormBody(), "name=%D0%90%D0%BD%D0%BD%D0%B0+%D0%9C%D0%B0%D1%80%D0%B8%D1%8F&note=a%2Bb");
}

TEST(UrlEncodingTest, UriJoinsBaseAndPathAndKeepsEscapes) {
  struct Case {
    QString baseUrl;
    QString path;
    QueryParameters query;
    QByteArray url;
  };
  const std::vector<Case> cases = {
      {u"https://api.example.com"_s,
       u"/api/v1/users/"_s + encodePathSegment(u"a/b?c#d% e"_s),
       {},
       "https://api.example.com/api/v1/users/a%2Fb%3Fc%23d%25%20e"},
      {u"https://api.example.com/"_s,
       u"/api/v1/chats"_s,
       {{u"page"_s, 1}},
       "https://api.example.com/api/v1/chats?page=1"},
      {u"https://api.example.com"_s,
       u"/x?fixed=1"_s,
       {{u"page"_s, 2}},
       "https://api.example.com/x?fixed=1&page=2"},
      {u"https://api.example.com"_s,
       u"https://cdn.example.com/file.json"_s,
       {},
       "https://cdn.example.com/file.json"},
  };
  for (const auto& c : cases) {
    RequestOptions options;
    options.baseUrl = c.baseUrl;
    options.path = c.path;
    options.queryParameters = c.query;
    EXPECT_EQ(options.uri().toEncoded(), c.url);
  }
}

TEST(UrlEncodingTest, DescribeLeavesOutQueryAndUserInfo) {
  RequestOptions options;
  options.method = u"GET"_s;
  options.path = u"https://user:pw@cdn.example.com/media/1.jpg?sig=secret"_s;
  EXPECT_EQ(options.describe(), u"GET https://cdn.example.com/media/1.jpg"_s);
  options.path = u"/api/v1/search?q=private"_s;
  EXPECT_EQ(options.describe(), u"GET /api/v1/search"_s);
}

}  // namespace
}  // namespace halvoren::foundation
