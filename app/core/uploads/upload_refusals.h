// Recognises the server's refusals of an upload for storage quota and file size, so that a screen can
// explain them; the quota refusal also says which limit was reached.
//
//   catch (...) {
//     auto e = std::current_exception();
//     if (isStorageQuotaError(e)) showQuota(storageQuotaReason(e));    // "POOL_EXHAUSTED", "BURST_FROZEN", …
//     else if (isFileTooLargeError(e)) showTooLarge();
//   }
//
// Only HTTP client errors that carry a reply count; any other failure is neither. Pure; any thread.
#pragma once

#include <QtCore/QString>

#include <exception>
#include <optional>

namespace halvoren {

bool isStorageQuotaError(const std::exception_ptr& error);
bool isFileTooLargeError(const std::exception_ptr& error);
// The text "reason" of the refusal's error payload; none when absent or not a quota refusal's reply.
std::optional<QString> storageQuotaReason(const std::exception_ptr& error);

}  // namespace halvoren
