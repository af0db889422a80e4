// CentrifugoToken: a realtime token (connection or channel) with the instant it expires.
//
//   CentrifugoToken t{u"abc"_s, DateTime::parse(u"2026-01-01T10:00:00Z")};
//   Json j = t.toJson();                      // {"token": "abc", "expiresAt": "2026-01-01T10:00:00.000Z"}
//
// A value type. The token text is a secret: never print or trace it.
#pragma once

#include "foundation/json/json.h"
#include "foundation/time/date_time.h"

#include <QtCore/QString>

namespace halvoren {

struct CentrifugoToken {
  QString token;
  foundation::DateTime expiresAt;

  foundation::Json toJson() const;
  // Throws when "token" or "expiresAt" is missing or of the wrong kind.
  static CentrifugoToken fromJson(const foundation::Json& json);
  bool operator==(const CentrifugoToken&) const = default;
};

}  // namespace halvoren
