// TeamsException: what the one failure of a group or ministry operation holds beside its reason: the server's
// message (or what an interceptor kept of one when no reply came), the HTTP failure it was made from when the
// feature keeps it, and the text form "<Type>(<Type of reason>.<reason>): <message>". The features' own
// exceptions derive from it and add their reason; code catches those.
//
//   class GroupsException : public TeamsException { … GroupsErrorReason reason() const; };
//   banner->setText(teamsFailureText(e, s.groupFormFallbackError()));
//
// Value type; any thread.
#pragma once

#include "foundation/async/error.h"
#include "foundation/http/http_exception.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

class TeamsException : public Error {
 public:
  // Hides Error::message(), which holds the text form.
  const std::optional<QString>& message() const { return message_; }
  const std::optional<foundation::HttpException>& cause() const { return cause_; }

  // "GroupsException(GroupsErrorReason.notFound): <message>", the message empty when absent.
  QString toString() const { return Error::message(); }

 protected:
  // `reason` is the reason's text form ("GroupsErrorReason.notFound").
  TeamsException(QStringView type, const QString& reason, std::optional<QString> message,
                 std::optional<foundation::HttpException> cause);

 private:
  std::optional<QString> message_;
  std::optional<foundation::HttpException> cause_;
};

// What a team screen says about a refusal: the server's message when the server answered with one (a failure
// without a kept exchange counts as answered), else `fallback`: a transport's own wording is not shown.
QString teamsFailureText(const TeamsException& failure, const QString& fallback);

}  // namespace halvoren
