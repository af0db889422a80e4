#include "app/core/errors/account_deleted_exception.h"
#include "app/core/errors/module_disabled_exception.h"
#include "app/core/errors/permission_denied_exception.h"
#include "app/core/errors/rate_limit_exception.h"
#include "app/core/errors/token_reuse_exception.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using foundation::DateTime;
using foundation::HttpErrorKind;
using foundation::HttpException;
using foundation::Json;

HttpException someError() {
  return HttpException(HttpErrorKind::badResponse, std::make_shared<foundation::RequestOptions>());
}

TEST(HttpLayerExceptionsTest, ModuleOfStripsOnlyTheExactSuffix) {
  const struct {
    std::optional<QString> code;
    std::optional<QString> module;
  } cases[] = {
      {std::nullopt, std::nullopt},
      {u""_s, std::nullopt},
      {u".MODULE_DISABLED"_s, std::nullopt},
      {u"MODULE_DISABLED"_s, std::nullopt},
      {u"TASKS.module_disabled"_s, std::nullopt},
      {u"EVENTS.MODULE_DISABLED"_s, u"EVENTS"_s},
      {u"A.B.MODULE_DISABLED"_s, u"A.B"_s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ModuleDisabledException::moduleOf(c.code), c.module)
        << qPrintable(c.code.value_or(u"<none>"_s));
  }
}

TEST(HttpLayerExceptionsTest, TextForms) {
  const struct {
    QString actual;
    QString expected;
  } cases[] = {
      {RateLimitException(90s, std::nullopt, someError()).toString(),
       u"RateLimitException: rate limit exceeded (retry after 90s)"_s},
      {RateLimitException(std::nullopt, std::nullopt, someError()).toString(),
       u"RateLimitException: rate limit exceeded"_s},
      {RateLimitException(1500ms, u"Slow down"_s, someError()).toString(),
       u"RateLimitException: Slow down (retry after 1s)"_s},
      {TokenReuseException(std::nullopt).toString(), u"TokenReuseException: refresh token reuse detected"_s},
      {PermissionDeniedException(std::nullopt, std::nullopt, someError()).toString(),
       u"PermissionDeniedException: permission denied"_s},
      {ModuleDisabledException(u"TASKS.MODULE_DISABLED"_s, std::nullopt).toString(),
       u"ModuleDisabledException(TASKS.MODULE_DISABLED): module disabled"_s},
      {AccountDeletedException(std::nullopt, std::nullopt).toString(),
       u"AccountDeletedException: account deleted"_s},
      {AccountDeletedException(DateTime::utc(2024, 3, 1, 12), DateTime::utc(2024, 4, 1, 0, 0, 0, 0, 5))
           .toString(),
       u"AccountDeletedException: account deleted at 2024-03-01 12:00:00.000Z, hard delete at 2024-04-01 00:00:00.000005Z"_s},
  };
  for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
  EXPECT_STREQ(TokenReuseException(u"x"_s).what(), "TokenReuseException: x");
}

TEST(HttpLayerExceptionsTest, AccountDeletedReadsDataDatesAndToleratesAnythingElse) {
  auto e = AccountDeletedException::fromResponseData(Json::parse(
      R"({"success":false,"data":{"deletedAt":"2024-03-01T12:00:00Z"},"error":{"code":"AUTH.ACCOUNT_DELETED"}})"));
  EXPECT_EQ(e.deletedAt(), std::optional(DateTime::utc(2024, 3, 1, 12)));
  EXPECT_EQ(e.hardDeleteAt(), std::nullopt);

  auto local =
      AccountDeletedException::fromResponseData(Json::parse(R"({"data":{"hardDeleteAt":"2024-03-01"}})"));
  ASSERT_TRUE(local.hardDeleteAt());
  EXPECT_FALSE(local.hardDeleteAt()->isUtc());

  for (const char* body : {R"({"error":{}})", R"({"data":[1,2]})", R"({"data":{"deletedAt":"soon"}})",
                           R"("text")", R"({"data":{"deletedAt":null}})"}) {
    auto none = AccountDeletedException::fromResponseData(Json::parse(body));
    EXPECT_EQ(none.deletedAt(), std::nullopt) << body;
    EXPECT_EQ(none.hardDeleteAt(), std::nullopt) << body;
  }
}

TEST(HttpLayerExceptionsTest, IsModuleDisabledFollowsNestedHttpErrors) {
  auto request = std::make_shared<foundation::RequestOptions>();
  auto disabled = std::make_exception_ptr(ModuleDisabledException(u"TASKS.MODULE_DISABLED"_s, std::nullopt));
  auto inner =
      std::make_exception_ptr(HttpException(HttpErrorKind::badResponse, request, std::nullopt, disabled));
  auto outer =
      std::make_exception_ptr(HttpException(HttpErrorKind::badResponse, request, std::nullopt, inner));
  EXPECT_TRUE(isModuleDisabledError(outer));
  EXPECT_TRUE(isModuleDisabledError(disabled));
  EXPECT_FALSE(
      isModuleDisabledError(std::make_exception_ptr(HttpException(HttpErrorKind::badResponse, request))));
  EXPECT_FALSE(isModuleDisabledError(
      std::make_exception_ptr(PermissionDeniedException(u"X.Y"_s, std::nullopt, someError()))));
  EXPECT_FALSE(isModuleDisabledError(std::exception_ptr()));
}

}  // namespace
}  // namespace halvoren
