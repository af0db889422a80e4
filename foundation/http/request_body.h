// RequestBody: what a request sends: nothing, a JSON value, text, bytes, or form fields.
//
// JSON values are sent as compact UTF-8 JSON, text as UTF-8, form fields as an
// application/x-www-form-urlencoded body. A request that names no content type gets one implied from its
// body (JSON or text: "application/json"; form fields: "application/x-www-form-urlencoded") unless the
// client's automatic content type is switched off.
//
//   options->body = RequestBody::fromJson(model.toJson());
//   options->body = RequestBody::fromText(u"null"_s);
//
// A value type; copy freely.
#pragma once

#include "foundation/http/query_parameters.h"
#include "foundation/json/json.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <optional>
#include <variant>

namespace halvoren::foundation {

class RequestBody {
 public:
  enum class Kind { none, json, text, bytes, form };

  RequestBody() = default;
  static RequestBody fromJson(Json value);
  static RequestBody fromText(QString text);
  static RequestBody fromBytes(QByteArray bytes);
  static RequestBody fromForm(QueryParameters fields);

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool isNone() const { return kind() == Kind::none; }
  const Json* json() const { return std::get_if<Json>(&value_); }
  const QString* text() const { return std::get_if<QString>(&value_); }
  const QByteArray* bytes() const { return std::get_if<QByteArray>(&value_); }
  const QueryParameters* form() const { return std::get_if<QueryParameters>(&value_); }

  // The bytes on the wire.
  QByteArray encode() const;
  // The content type this kind of body implies, if any.
  std::optional<QString> impliedContentType() const;

  bool operator==(const RequestBody&) const = default;

 private:
  // Order matches Kind.
  std::variant<std::monostate, Json, QString, QByteArray, QueryParameters> value_;
};

}  // namespace halvoren::foundation
