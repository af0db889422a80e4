// ModelDecodeError: the one failure a wire model's reader throws for bad content.
//
// It names the model class that was being read, the JSON key at fault (none when no key is involved), the
// object in which the key was sought, and the reason. A failure inside a nested model keeps the innermost
// class and key: a `meta` without "requestId" fails as `ApiMeta` at "requestId", not as the envelope.
//
//   try { auto reply = SessionInfo::fromJson(json); }
//   catch (const ModelDecodeError& e) { e.className(); e.key(); e.reason(); }
//
// message() is the text form: the kind, "Could not create `Cls`.", "There is a problem with "key".", the
// reason, on separate lines. A value type; copy freely.
#pragma once

#include "foundation/async/error.h"
#include "foundation/json/json.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren::api {

class ModelDecodeError : public Error {
 public:
  ModelDecodeError(QString className, std::optional<QString> key, foundation::Json object, QString reason);

  const QString& className() const { return className_; }
  const std::optional<QString>& key() const { return key_; }
  const foundation::Json& object() const { return object_; }
  const QString& reason() const { return reason_; }
  QString toString() const { return message(); }

 private:
  QString className_;
  std::optional<QString> key_;
  foundation::Json object_;
  QString reason_;
};

}  // namespace halvoren::api
