#include "app/core/uploads/upload_refusals.h"

#include "app/core/errors/envelope_readers.h"
#include "foundation/http/http_exception.h"

namespace halvoren {
namespace {

std::optional<foundation::HttpResponse> replyOf(const std::exception_ptr& error) {
  if (!error) return std::nullopt;
  try {
    std::rethrow_exception(error);
  } catch (const foundation::HttpException& e) {
    return e.response();
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

bool isStorageQuotaError(const std::exception_ptr& error) {
  const auto reply = replyOf(error);
  return reply && extractErrorCode(*reply) == QStringLiteral("UPLOADS.STORAGE_QUOTA_EXCEEDED");
}

bool isFileTooLargeError(const std::exception_ptr& error) {
  const auto reply = replyOf(error);
  return reply && extractErrorCode(*reply) == QStringLiteral("UPLOADS.FILE_TOO_LARGE");
}

std::optional<QString> storageQuotaReason(const std::exception_ptr& error) {
  const auto reply = replyOf(error);
  if (!reply) return std::nullopt;
  return extractErrorPayloadString(*reply, QStringLiteral("reason"));
}

}  // namespace halvoren
