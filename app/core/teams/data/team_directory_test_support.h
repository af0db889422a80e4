// TeamDirectoryTest<Directory>: the tests every team feature's directory (groups, ministries) passes against a
// scripted server: how its failures read (the feature's codes before the status, the refusals the interceptors
// wrap read inside, the transport's words kept off the screen), that a card a later page repeats is shown
// once with the later card, that a failed next page changes nothing and asks for the same cursor again, and
// when loading more asks for nothing. A feature instantiates them over what the tests need to know of it, and
// derives its own directory tests from the fixture:
//
//   struct GroupsDirectory {
//     using Card = api::GroupPublicCard;  // and Exception, Reason
//     static constexpr const char* codePrefix = "GROUP";
//     static constexpr const char16_t* unknownText = u"GroupsDirectoryException(…unknown, null)";
//     static const auto& controller() { return groupsDirectoryControllerProvider; }
//     static std::vector<foundation::Override> overrides();  // what the controller reads beyond the client
//     static foundation::Json card(qint64 id, const char* name);
//     static Exception map(const foundation::HttpException&);
//     static std::vector<TeamRefusalCase<Reason>> mappingCases();  // the feature's codes
//   };
//   INSTANTIATE_TYPED_TEST_SUITE_P(GroupsDirectory, TeamDirectoryTest, ::testing::Types<GroupsDirectory>);
//
// Every request is recorded as "METHOD path?query" (and its body); queued replies answer in turn, anything
// else 404. Tests only; fake clock, UI thread.
#pragma once

#include "app/core/api/api_providers.h"
#include "app/core/errors/module_disabled_exception.h"
#include "app/core/errors/permission_denied_exception.h"
#include "app/core/errors/rate_limit_exception.h"
#include "app/core/teams/data/team_refusal_case.h"
#include "app/core/teams/panes/team_directory_data.h"

#include "foundation/async/fake_clock.h"
#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace halvoren {

template <typename Directory>
class TeamDirectoryTest : public ::testing::Test {
 protected:
  using Card = typename Directory::Card;
  using Data = TeamDirectoryData<Card>;
  using Exception = typename Directory::Exception;
  using Reason = typename Directory::Reason;

  TeamDirectoryTest() {
    transport_->setResponder([this](const foundation::TransportRequest& r) {
      requests_ << QString::fromLatin1(r.method) + QStringLiteral(" ") + r.url.path() +
                       (r.url.hasQuery() ? QStringLiteral("?") + r.url.query() : QString());
      bodies_ << r.body.value_or(QByteArray());
      if (!replies_.isEmpty()) return replies_.takeFirst();
      return foundation::FakeReply::json(404, refusal(nullptr));
    });
  }

  static foundation::Json envelope(const foundation::Json& data,
                                   std::optional<const char*> cursor = std::nullopt, bool hasMore = false) {
    foundation::Json page{
        {"success", true}, {"data", data}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
    foundation::Json pagination{{"hasMore", hasMore}};
    if (cursor) pagination["cursor"] = *cursor;
    page["pagination"] = pagination;
    return page;
  }
  // A refusal envelope; a null `code` or `message` leaves the key out.
  static foundation::Json refusal(const char* code, const char* message = "refused") {
    foundation::Json error = foundation::Json::object();
    if (message) error["message"] = message;
    if (code) error["code"] = code;
    return {{"success", false}, {"data", nullptr}, {"error", error}, {"meta", {{"requestId", "r"}}}};
  }
  static foundation::HttpResponse replyOf(int status, const foundation::Json& body) {
    foundation::HttpResponse response;
    response.statusCode = status;
    response.data = foundation::ResponseData(body);
    return response;
  }
  // "<feature prefix>.<name>", the feature's own error code.
  static std::string code(const char* name) { return std::string(Directory::codePrefix) + '.' + name; }

  // A container with the REST client on the scripted transport and `extra` (the feature's own by default).
  void open(std::vector<foundation::Override> extra = Directory::overrides()) {
    foundation::BaseOptions base;
    base.baseUrl = QStringLiteral("https://api.example.com");
    extra.push_back(
        apiClientProvider.overrideWithValue(std::make_shared<foundation::HttpClient>(base, transport_)));
    watch_ = {};
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(extra));
  }
  // A fresh directory whose server answers `replies` in turn, its first page arrived; no request seen before.
  void openAnswering(QList<foundation::FakeReply> replies) {
    replies_ = std::move(replies);
    requests_.clear();
    open();
    watchDirectory();
  }
  // Keeps the directory alive and lets its first page arrive.
  void watchDirectory() {
    watch_ = container_->listen(
        Directory::controller(), [](const auto&, const auto&) {}, true);
    settle();
  }
  void settle() {
    foundation::testing::driveUntil(clock_, [] { return false; });
  }
  foundation::AsyncValue<Data> value() { return container_->read(Directory::controller()); }
  QStringList names() {
    const foundation::AsyncValue<Data> current = value();
    QStringList names;
    if (const Data* data = current.valueOrNull())
      for (const Card& c : data->cards) names << c.name;
    return names;
  }
  QList<qint64> ids() {
    const foundation::AsyncValue<Data> current = value();
    QList<qint64> ids;
    if (const Data* data = current.valueOrNull())
      for (const Card& c : data->cards) ids << c.id;
    return ids;
  }
  QCoro::Task<> loadMore() { return container_->read(Directory::controller().notifier())->loadMore(); }

  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  QList<foundation::FakeReply> replies_;
  QStringList requests_;
  QList<QByteArray> bodies_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription watch_;
};

TYPED_TEST_SUITE_P(TeamDirectoryTest);

TYPED_TEST_P(TeamDirectoryTest, TheFeaturesCodesDecideBeforeTheStatus) {
  for (const auto& c : TypeParam::mappingCases()) {
    SCOPED_TRACE(c.what);
    const foundation::HttpException plain(foundation::HttpErrorKind::badResponse, nullptr,
                                          this->replyOf(c.status, this->refusal(c.code, "server says")));
    const auto e = TypeParam::map(plain);
    EXPECT_EQ(e.reason(), c.reason);
    EXPECT_EQ(e.message(), std::optional<QString>(QStringLiteral("server says")));
    EXPECT_TRUE(e.cause());
  }
}

// The interceptors carry a refusal in their own exception: the refusal inside decides, the wrapper's message
// stands in for a reply without one; a failure without a reply is no reason and shows no words of its own.
TYPED_TEST_P(TeamDirectoryTest, WrappedRefusalsAreReadInsideAndTheTransportsWordsStayOut) {
  using Reason = typename TypeParam::Reason;
  using foundation::HttpErrorKind;
  using foundation::HttpException;
  const std::string notAdmin = this->code("NOT_ADMIN");
  const std::string moduleOff = this->code("MODULE_DISABLED");
  const HttpException notAdminReply(HttpErrorKind::badResponse, nullptr,
                                    this->replyOf(403, this->refusal(notAdmin.c_str(), nullptr)));
  const HttpException moduleOffReply(HttpErrorKind::badResponse, nullptr,
                                     this->replyOf(403, this->refusal(moduleOff.c_str(), nullptr)));
  struct Case {
    const char* what;
    HttpException failure;
    Reason reason;
    std::optional<QString> message;
  };
  const Case cases[] = {
      {"a permission refusal of another code",
       HttpException(HttpErrorKind::badResponse, nullptr, std::nullopt,
                     std::make_exception_ptr(PermissionDeniedException(
                         QString::fromStdString(notAdmin), QStringLiteral("Only admins"), notAdminReply))),
       Reason::unknown, QStringLiteral("Only admins")},
      {"a permission refusal of the module",
       HttpException(
           HttpErrorKind::badResponse, nullptr, std::nullopt,
           std::make_exception_ptr(PermissionDeniedException(
               QString::fromStdString(moduleOff), QStringLiteral("The module is off"), moduleOffReply))),
       Reason::moduleDisabled, QStringLiteral("The module is off")},
      {"the module switched off",
       HttpException(HttpErrorKind::badResponse, nullptr,
                     this->replyOf(403, this->refusal(moduleOff.c_str())),
                     std::make_exception_ptr(ModuleDisabledException(QString::fromStdString(moduleOff),
                                                                     QStringLiteral("refused")))),
       Reason::moduleDisabled, QStringLiteral("refused")},
      {"a 429 the client gave up on keeps the server's words, whatever it wraps",
       HttpException(HttpErrorKind::badResponse, nullptr,
                     this->replyOf(429, this->refusal(nullptr, "Too many messages today")),
                     std::make_exception_ptr(RateLimitException(
                         std::nullopt, QStringLiteral("Too many messages today"), moduleOffReply))),
       Reason::unknown, QStringLiteral("Too many messages today")},
      {"no reply at all",
       HttpException(HttpErrorKind::connectionError, nullptr, std::nullopt, nullptr,
                     QStringLiteral("no route to host")),
       Reason::unknown, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto e = TypeParam::map(c.failure);
    EXPECT_EQ(e.reason(), c.reason);
    EXPECT_EQ(e.message(), c.message);
  }
  const HttpException offline(HttpErrorKind::connectionError, nullptr, std::nullopt, nullptr,
                              QStringLiteral("no route to host"));
  EXPECT_EQ(TypeParam::map(offline).toString(), QString::fromUtf16(TypeParam::unknownText))
      << "the transport's words never reach a screen";
}

TYPED_TEST_P(TeamDirectoryTest, ACardThatAPageRepeatsIsShownOnceWithTheLaterCardInDisplayOrder) {
  using foundation::FakeReply;
  using foundation::Json;
  this->openAnswering(
      {FakeReply::json(200,
                       this->envelope(Json::array({TypeParam::card(3, "Gamma"), TypeParam::card(1, "Alpha"),
                                                   TypeParam::card(3, "Gamma")}),
                                      "p2", true)),
       FakeReply::json(
           200, this->envelope(Json::array({TypeParam::card(2, "Beta"), TypeParam::card(3, "Gamma (moved)")}),
                               "p3", true))});
  EXPECT_EQ(this->ids(), (QList<qint64>{1, 3})) << "a first page that repeats a card shows it once";
  foundation::testing::runTask(this->clock_, this->loadMore());
  EXPECT_EQ(this->ids(), (QList<qint64>{1, 2, 3}));
  EXPECT_EQ(this->names(),
            (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma (moved)")}))
      << "the later card wins";
  EXPECT_EQ(this->value().valueOrNull()->nextCursor, std::optional<QString>(QStringLiteral("p3")));
  EXPECT_TRUE(this->requests_.last().contains(QStringLiteral("cursor=p2")));
}

TYPED_TEST_P(TeamDirectoryTest, AFailedNextPageChangesNothingAndTheSameCursorIsAskedAgain) {
  using foundation::FakeReply;
  using foundation::Json;
  struct Case {
    const char* what;
    FakeReply failure;
  };
  const Case cases[] = {
      {"offline", FakeReply::fail(foundation::HttpErrorKind::connectionError, QStringLiteral("offline"))},
      {"a server fault", FakeReply::json(500, this->refusal("INTERNAL"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    this->openAnswering(
        {FakeReply::json(200, this->envelope(Json::array({TypeParam::card(1, "Alpha")}), "p2", true)),
         c.failure,
         FakeReply::json(200, this->envelope(Json::array({TypeParam::card(2, "Beta")}), std::nullopt))});
    ASSERT_TRUE(this->value().valueOrNull());
    const typename TestFixture::Data before = *this->value().valueOrNull();
    foundation::testing::runTask(this->clock_, this->loadMore());
    EXPECT_FALSE(this->value().hasError()) << "a failed next page is not reported";
    ASSERT_TRUE(this->value().valueOrNull());
    EXPECT_EQ(*this->value().valueOrNull(), before);
    EXPECT_EQ(this->ids(), QList<qint64>{1});
    EXPECT_TRUE(this->value().valueOrNull()->hasMore);
    foundation::testing::runTask(this->clock_, this->loadMore());
    ASSERT_EQ(this->requests_.size(), 3);
    EXPECT_EQ(this->requests_[2], this->requests_[1]) << "the same page asked for again";
    EXPECT_TRUE(this->requests_[2].contains(QStringLiteral("cursor=p2")));
    EXPECT_EQ(this->names(), (QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}));
    EXPECT_FALSE(this->value().valueOrNull()->hasMore);
  }
}

TYPED_TEST_P(TeamDirectoryTest, LoadMoreReturnsAtOnceWithoutMoreWithoutCursorOrWhileAnotherRuns) {
  using foundation::FakeReply;
  using foundation::Json;
  struct Case {
    const char* what;
    Json firstPage;
  };
  const Case cases[] = {
      {"no more pages", this->envelope(Json::array({TypeParam::card(1, "A")}), "p2", false)},
      {"more but no cursor", this->envelope(Json::array({TypeParam::card(1, "A")}), std::nullopt, true)},
      {"no body", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    this->openAnswering({FakeReply::json(200, c.firstPage)});
    ASSERT_TRUE(this->value().hasValue());
    foundation::testing::runTask(this->clock_, this->loadMore());
    EXPECT_EQ(this->requests_.size(), 1);
  }

  this->openAnswering(
      {FakeReply::json(200, this->envelope(Json::array({TypeParam::card(1, "A")}), "p2", true)),
       FakeReply::json(200, this->envelope(Json::array({TypeParam::card(2, "B")}), std::nullopt))
           .withResponseDelay(std::chrono::seconds(1)),
       FakeReply::json(200, this->envelope(Json::array({TypeParam::card(3, "C")}), std::nullopt))});
  foundation::SharedFuture<void> first(this->loadMore());
  EXPECT_TRUE(this->value().valueOrNull()->isLoadingMore);
  foundation::SharedFuture<void> second(this->loadMore());
  EXPECT_TRUE(second.isReady()) << "a second request while one runs returns at once";
  foundation::testing::driveUntil(this->clock_, [&] { return first.isReady(); });
  EXPECT_EQ(this->requests_.size(), 2) << "the second call during the first asked for nothing";
  EXPECT_EQ(this->ids(), (QList<qint64>{1, 2}));
  EXPECT_FALSE(this->value().valueOrNull()->isLoadingMore);
}

REGISTER_TYPED_TEST_SUITE_P(TeamDirectoryTest, TheFeaturesCodesDecideBeforeTheStatus,
                            WrappedRefusalsAreReadInsideAndTheTransportsWordsStayOut,
                            ACardThatAPageRepeatsIsShownOnceWithTheLaterCardInDisplayOrder,
                            AFailedNextPageChangesNothingAndTheSameCursorIsAskedAgain,
                            LoadMoreReturnsAtOnceWithoutMoreWithoutCursorOrWhileAnotherRuns);

}  // namespace halvoren
