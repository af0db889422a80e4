// MediaTokenProvider: where media fetches outside the API client (file caches, image views, video) get the
// bearer token; mediaTokenProvider hands out the live one.
//
// In the running client this is the authentication interceptor, so media fetches share its refresh. The
// default, UnauthenticatedMediaTokenProvider, always answers none: media then go out without authorisation
// and the server decides.
//
//   auto token = co_await ref.read(mediaTokenProvider)->currentAccessToken();
//   … a fetch carrying `token` got 401 …
//   auto retry = co_await source->refreshAccessToken(token);   // none: keep the 401
//
// UI thread only.
#pragma once
#include <QtCore/QString>
#include <memory>
#include <optional>
#include "foundation/async/task.h"
#include "foundation/di/provider.h"

namespace halvoren {

class MediaTokenProvider {
 public:
  virtual ~MediaTokenProvider() = default;
  // The token to attach to a media fetch now; none when signed out.
  virtual QCoro::Task<std::optional<QString>> currentAccessToken() = 0;
  // After a fetch that carried `failedToken` was answered 401: a token to try once more with, or none.
  virtual QCoro::Task<std::optional<QString>> refreshAccessToken(std::optional<QString> failedToken) = 0;
};

class UnauthenticatedMediaTokenProvider final : public MediaTokenProvider {
 public:
  QCoro::Task<std::optional<QString>> currentAccessToken() override { co_return std::nullopt; }
  QCoro::Task<std::optional<QString>> refreshAccessToken(std::optional<QString>) override {
    co_return std::nullopt;
  }
};

extern const foundation::Provider<std::shared_ptr<MediaTokenProvider>> mediaTokenProvider;

}  // namespace halvoren
