#include "app/features/songs/data/song_api_error.h"

#include "app/core/errors/envelope_readers.h"
#include "app/core/errors/permission_denied_exception.h"

#include "foundation/http/http_exception.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const PermissionDeniedException* permissionOf(const std::exception_ptr& error) {
  if (!error) return nullptr;
  try {
    std::rethrow_exception(error);
  } catch (const PermissionDeniedException& e) {
    // The exception object outlives this frame: the exception_ptr keeps it.
    return &e;
  } catch (...) {
    return nullptr;
  }
}

const foundation::HttpException* httpOf(const std::exception_ptr& error) {
  if (!error) return nullptr;
  try {
    std::rethrow_exception(error);
  } catch (const foundation::HttpException& e) {
    return &e;
  } catch (...) {
    return nullptr;
  }
}

const foundation::Json* member(const foundation::Json* object, const char* name) {
  if (!object || !object->is_object()) return nullptr;
  auto it = object->find(name);
  return it == object->end() ? nullptr : &*it;
}

}  // namespace

std::optional<QString> songApiErrorCode(std::exception_ptr error) {
  if (const auto* denied = permissionOf(error)) return denied->code();
  const auto* http = httpOf(error);
  if (!http) return std::nullopt;
  if (const auto* inner = permissionOf(http->error())) return inner->code();
  return extractErrorCode(http->response());
}

std::optional<QString> songApiErrorMessage(std::exception_ptr error) {
  if (const auto* denied = permissionOf(error)) return denied->message();
  const auto* http = httpOf(error);
  if (!http) return std::nullopt;
  if (const auto* inner = permissionOf(http->error())) return inner->message();
  return extractErrorMessage(http->response());
}

std::optional<qint64> songApiErrorPayloadInt(std::exception_ptr error) {
  const auto* http = httpOf(error);
  if (!http || !http->response()) return std::nullopt;
  const foundation::Json* payload = member(member(http->response()->data.json(), "error"), "payload");
  if (!payload || !payload->is_object()) return std::nullopt;
  const foundation::Json* line = member(payload, "line");
  if (!line || !line->is_number_integer()) return std::nullopt;
  return line->get<qint64>();
}

std::optional<QString> songApiErrorPayloadString(std::exception_ptr error) {
  const auto* http = httpOf(error);
  if (!http || !http->response()) return std::nullopt;
  return extractErrorPayloadString(*http->response(), u"reason"_s);
}

}  // namespace halvoren
