#include "foundation/http/request_body.h"

namespace halvoren::foundation {

RequestBody RequestBody::fromJson(Json value) {
  RequestBody body;
  body.value_ = std::move(value);
  return body;
}

RequestBody RequestBody::fromText(QString text) {
  RequestBody body;
  body.value_ = std::move(text);
  return body;
}

RequestBody RequestBody::fromBytes(QByteArray bytes) {
  RequestBody body;
  body.value_ = std::move(bytes);
  return body;
}

RequestBody RequestBody::fromForm(QueryParameters fields) {
  RequestBody body;
  body.value_ = std::move(fields);
  return body;
}

QByteArray RequestBody::encode() const {
  switch (kind()) {
    case Kind::none:
      return {};
    case Kind::json:
      return dumpJson(*json());
    case Kind::text:
      return text()->toUtf8();
    case Kind::bytes:
      return *bytes();
    case Kind::form:
      return form()->toFormBody();
  }
  return {};
}

std::optional<QString> RequestBody::impliedContentType() const {
  switch (kind()) {
    case Kind::json:
    case Kind::text:
      return QStringLiteral("application/json");
    case Kind::form:
      return QStringLiteral("application/x-www-form-urlencoded");
    case Kind::none:
    case Kind::bytes:
      break;
  }
  return std::nullopt;
}

}  // namespace halvoren::foundation
