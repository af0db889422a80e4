#include "app/core/teams/form/teams_exception.h"

#include <utility>

namespace halvoren {

using namespace Qt::StringLiterals;

TeamsException::TeamsException(QStringView type, const QString& reason, std::optional<QString> message,
                               std::optional<foundation::HttpException> cause)
    : Error(type.toString() + u'(' + reason + u"): "_s + message.value_or(QString())),
      message_(std::move(message)),
      cause_(std::move(cause)) {}

QString teamsFailureText(const TeamsException& failure, const QString& fallback) {
  const bool fromServer = !failure.cause() || failure.cause()->response().has_value();
  const std::optional<QString>& message = failure.message();
  return fromServer && message && !message->isEmpty() ? *message : fallback;
}

}  // namespace halvoren
