#include "halvoren_api/src/model/model_decode_error.h"

namespace halvoren::api {
namespace {

QString describe(const QString& className, const std::optional<QString>& key, const QString& reason) {
  QString text = QStringLiteral("ModelDecodeError");
  if (!className.isEmpty()) text += QStringLiteral("\nCould not create `%1`.").arg(className);
  if (key) text += QStringLiteral("\nThere is a problem with \"%1\".").arg(*key);
  text += QLatin1Char('\n') + reason;
  return text;
}

}  // namespace

ModelDecodeError::ModelDecodeError(QString className, std::optional<QString> key, foundation::Json object,
                                   QString reason)
    : Error(describe(className, key, reason)),
      className_(std::move(className)),
      key_(std::move(key)),
      object_(std::move(object)),
      reason_(std::move(reason)) {}

}  // namespace halvoren::api
