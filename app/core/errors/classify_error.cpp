#include "app/core/errors/classify_error.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/module_disabled_exception.h"
#include "app/core/errors/permission_denied_exception.h"
#include "app/core/errors/rate_limit_exception.h"
#include "app/core/errors/whole_seconds.h"
#include "foundation/async/duration_from_seconds.h"
#include "foundation/json/json.h"
#include "foundation/time/date_time.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace halvoren {

using namespace Qt::StringLiterals;
using foundation::HttpErrorKind;

UiError classifyError(const std::exception_ptr& error) {
  if (!error) return UnexpectedUiError{std::nullopt, std::nullopt, std::nullopt};
  try {
    std::rethrow_exception(error);
  } catch (const RateLimitException& e) {
    return InlineUiError{u"RATE_LIMIT.EXCEEDED"_s, e.message().value_or(u"Too many requests"_s),
                         e.retryAfter()};
  } catch (const ModuleDisabledException& e) {
    return PermissionUiError{e.message().value_or(u"Forbidden"_s)};
  } catch (const PermissionDeniedException& e) {
    return PermissionUiError{e.message().value_or(u"Forbidden"_s)};
  } catch (const foundation::HttpException& e) {
    return classifyHttpError(e);
  } catch (const foundation::JsonParseError&) {
    return UnexpectedUiError{std::nullopt, std::nullopt, u"Response parse failure"_s};
  } catch (const foundation::DateFormatException&) {
    return UnexpectedUiError{std::nullopt, std::nullopt, u"Response parse failure"_s};
  } catch (const nlohmann::json::parse_error&) {
    return UnexpectedUiError{std::nullopt, std::nullopt, u"Response parse failure"_s};
  } catch (const Error& e) {
    return UnexpectedUiError{std::nullopt, std::nullopt, e.Error::message()};
  } catch (const std::exception& e) {
    return UnexpectedUiError{std::nullopt, std::nullopt, QString::fromUtf8(e.what())};
  } catch (...) {
    return UnexpectedUiError{std::nullopt, std::nullopt, u"Unknown error"_s};
  }
}

UiError classifyHttpError(const foundation::HttpException& error) {
  switch (error.kind()) {
    case HttpErrorKind::badResponse:
      return classifyResponse(error);
    case HttpErrorKind::cancel:
      return CancelledUiError{};
    default:
      return NetworkUiError{};
  }
}

UiError classifyResponse(const foundation::HttpException& error) {
  if (!error.response()) return NetworkUiError{};
  const foundation::HttpResponse& reply = *error.response();
  const int status = reply.statusCode.value_or(0);
  const auto code = extractErrorCode(reply);
  const auto message = extractErrorMessage(reply);
  const auto requestId = extractRequestId(reply);

  if (code == u"SYSTEM.MAINTENANCE"_s) return MaintenanceUiError{};
  if (code == u"SYSTEM.UPDATE_REQUIRED"_s) return UpdateRequiredUiError{};
  if (code == u"VALIDATION.FAILED"_s) return FieldUiError{message.value_or(u"Validation failed"_s)};
  if (!code) {
    return UnexpectedUiError{
        std::nullopt, requestId,
        message.value_or(u"Unexpected response shape (HTTP "_s + QString::number(status) + u")"_s)};
  }
  if (status >= 500) return UnexpectedUiError{code, requestId, message};
  if (status == 403) return PermissionUiError{message.value_or(u"Forbidden"_s)};
  if (status == 429)
    return InlineUiError{*code, message.value_or(u"Too many requests"_s), classifierRetryAfter(reply)};
  return InlineUiError{*code, message.value_or(u"Request failed"_s), std::nullopt};
}

foundation::Duration classifierRetryAfter(const foundation::HttpResponse& reply) {
  const auto seconds = parseWholeSeconds(reply.headers.value(u"retry-after"_s));
  return foundation::durationFromSeconds(double(seconds.value_or(120)));
}

std::optional<QString> extractRequestId(const foundation::HttpResponse& reply) {
  if (const foundation::Json* body = reply.data.json(); body && body->is_object()) {
    auto meta = body->find("meta");
    if (meta != body->end() && meta->is_object()) {
      auto id = meta->find("requestId");
      if (id != meta->end() && id->is_string() && !id->get_ref<const std::string&>().empty()) {
        return foundation::jsonString(*id);
      }
    }
  }
  return reply.headers.value(u"x-request-id"_s);
}

}  // namespace halvoren
