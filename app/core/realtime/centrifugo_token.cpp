#include "app/core/realtime/centrifugo_token.h"

namespace halvoren {

foundation::Json CentrifugoToken::toJson() const {
  foundation::Json json = foundation::Json::object();
  json["token"] = foundation::toJson(token);
  json["expiresAt"] = foundation::toJson(expiresAt.toIso8601String());
  return json;
}

CentrifugoToken CentrifugoToken::fromJson(const foundation::Json& json) {
  return CentrifugoToken{foundation::jsonString(json.at("token")),
                         foundation::DateTime::parse(foundation::jsonString(json.at("expiresAt")))};
}

}  // namespace halvoren
