#include "app/core/errors/envelope_readers.h"

namespace halvoren {

namespace {

const foundation::Json* member(const foundation::Json* object, const QString& name) {
  if (!object || !object->is_object()) return nullptr;
  auto it = object->find(name.toStdString());
  return it == object->end() ? nullptr : &*it;
}

std::optional<QString> stringOf(const foundation::Json* value) {
  if (!value || !value->is_string()) return std::nullopt;
  return foundation::jsonString(*value);
}

const foundation::Json* errorObject(const foundation::HttpResponse& reply) {
  const foundation::Json* error = member(reply.data.json(), QStringLiteral("error"));
  return error && error->is_object() ? error : nullptr;
}

}  // namespace

std::optional<QString> extractErrorField(const foundation::HttpResponse& reply, const QString& name) {
  return stringOf(member(errorObject(reply), name));
}

std::optional<QString> extractErrorCode(const foundation::HttpResponse& reply) {
  return extractErrorField(reply, QStringLiteral("code"));
}

std::optional<QString> extractErrorMessage(const foundation::HttpResponse& reply) {
  return extractErrorField(reply, QStringLiteral("message"));
}

std::optional<QString> extractErrorPayloadString(const foundation::HttpResponse& reply, const QString& name) {
  return stringOf(member(member(errorObject(reply), QStringLiteral("payload")), name));
}

std::optional<QString> extractErrorPayloadKind(const foundation::HttpResponse& reply) {
  return extractErrorPayloadString(reply, QStringLiteral("kind"));
}

std::optional<QString> extractErrorCode(const std::optional<foundation::HttpResponse>& reply) {
  return reply ? extractErrorCode(*reply) : std::nullopt;
}

std::optional<QString> extractErrorMessage(const std::optional<foundation::HttpResponse>& reply) {
  return reply ? extractErrorMessage(*reply) : std::nullopt;
}

}  // namespace halvoren
