// ResponseData: the decoded body of a response: null, a JSON value, text or bytes.
//
// What it holds follows the request's ResponseType and the reply's content type:
//   json  — a JSON content type ("application/json" or a "+json" type) with a body: the parsed value;
//           an empty body (or the JSON literal null): null; any other content type: the body as text;
//   jsonText — as json, except that a JSON body that parseJson would read to anything but null is kept as its
//           text, well-formed (checkFastJson), for the caller to read; the dispatcher asks for json instead
//           for a reply that is no success;
//   plain — the body as text; bytes — the raw bytes.
//
//   if (const Json* body = response.data.json(); body && body->is_object()) { … }
//
// A value type; copy freely.
#pragma once

#include "foundation/http/request_options.h"
#include "foundation/json/json.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>
#include <variant>

namespace halvoren::foundation {

class ResponseData {
 public:
  ResponseData() = default;
  explicit ResponseData(Json value);
  explicit ResponseData(QString text) : value_(std::move(text)) {}
  explicit ResponseData(QByteArray bytes) : value_(std::move(bytes)) {}
  // Well-formed JSON text, kept for a reader of its own.
  struct JsonText {
    QByteArray text;
    bool operator==(const JsonText&) const = default;
  };
  explicit ResponseData(JsonText text) : value_(std::move(text)) {}

  // Decodes `body` as `type` says; throws JsonParseError for a JSON content type whose body does not parse.
  static ResponseData decode(const QByteArray& body, const std::optional<QString>& contentType,
                             ResponseType type);

  bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
  const Json* json() const { return std::get_if<Json>(&value_); }
  const QString* text() const { return std::get_if<QString>(&value_); }
  const QByteArray* bytes() const { return std::get_if<QByteArray>(&value_); }
  const QByteArray* jsonText() const {
    const JsonText* kept = std::get_if<JsonText>(&value_);
    return kept ? &kept->text : nullptr;
  }

  bool operator==(const ResponseData&) const = default;

 private:
  std::variant<std::monostate, Json, QString, QByteArray, JsonText> value_;
};

// "application/json" or any "…+json" media type, parameters ignored, case-insensitive.
bool isJsonContentType(const std::optional<QString>& contentType);

}  // namespace halvoren::foundation
