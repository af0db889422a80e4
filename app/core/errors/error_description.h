// Console diagnostics of the media code: vlog lines and one-line descriptions of any error.
//
//   vlog(u"upload started"_s, fileName);             // "[VID] upload started | clip.mp4"
//   debugPrint(describeError(std::current_exception()));
//
// describeError never prints header values; the request URI's query string (signed URLs carry credentials
// there) is masked. Any thread for describeError; vlog prints through debugPrint (UI thread).
#pragma once

#include <QtCore/QString>

#include <exception>
#include <optional>

namespace halvoren {

void vlog(const QString& message, const std::optional<QString>& detail = std::nullopt);

// "HttpException(type=badResponse, status=404, req=GET https://…/api/v1/x, message=…, body=…)" for an HTTP
// client error; "<type name>: <text>" for any other.
QString describeError(const std::exception_ptr& error);

}  // namespace halvoren
