// Readers of the error envelope that a failed REST reply carries:
//   {"success": false, "error": {"code", "message", "details", "payload"}, "meta": {"requestId"}}.
//
// Interceptors, the error classifier and feature repositories read failed replies raw through these; they
// never throw: whatever does not have the expected shape reads as none.
//
//   if (extractErrorCode(*error.response()) == u"GROUP.NOT_FOUND"_s) …
//   auto kind = extractErrorPayloadKind(reply);   // "pair", "caller", …
//
// Pure functions; any thread.
#pragma once

#include "foundation/http/http_response.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

// body."error".<name> when it is a JSON string.
std::optional<QString> extractErrorField(const foundation::HttpResponse& reply, const QString& name);
std::optional<QString> extractErrorCode(const foundation::HttpResponse& reply);
std::optional<QString> extractErrorMessage(const foundation::HttpResponse& reply);
// body."error"."payload".<name> when it is a JSON string.
std::optional<QString> extractErrorPayloadString(const foundation::HttpResponse& reply, const QString& name);
std::optional<QString> extractErrorPayloadKind(const foundation::HttpResponse& reply);

// Convenience for an error that may have no reply: none without one.
std::optional<QString> extractErrorCode(const std::optional<foundation::HttpResponse>& reply);
std::optional<QString> extractErrorMessage(const std::optional<foundation::HttpResponse>& reply);

}  // namespace halvoren
