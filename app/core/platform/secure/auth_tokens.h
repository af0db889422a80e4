// AuthTokens: the session's access and refresh tokens with their expiry instants.
//
// The REST replies carry lifetimes in seconds (halvoren::api::AuthTokens); whoever receives them turns the
// lifetimes into instants by adding them to the current time before saving here.
//
//   AuthTokens t{u"eyJ…"_s, u"r1"_s, now + 15min, now + 30days};
//   co_await tokenStore->save(t);
//
// A value type. Equality compares both texts and both instants at full precision.
#pragma once
#include <QtCore/QString>
#include "foundation/time/date_time.h"

namespace halvoren {

struct AuthTokens {
  QString accessToken;
  QString refreshToken;
  foundation::DateTime accessExpiresAt;
  foundation::DateTime refreshExpiresAt;

  bool operator==(const AuthTokens&) const = default;
};

}  // namespace halvoren
