// AppRatingRepository: sends the user's rating of the client (POST /api/v1/app-ratings). The comment is
// trimmed; an absent or blank one is left out of the request.
//
//   co_await ref.watch(appRatingRepositoryProvider)->submit(u"  Too slow "_s, 3);   // {"rating":3,"comment":"Too slow"}
//
// Failures (the HTTP client's) reach the caller; the reply's content is not used. Holds only the API object;
// auto-dispose; UI thread only.
#pragma once

#include "foundation/di/provider.h"
#include "foundation/http/http_client.h"
#include "halvoren_api/api/app_rating_api.h"

#include "foundation/async/task.h"

#include <memory>
#include <optional>

namespace halvoren {

class AppRatingRepository {
 public:
  explicit AppRatingRepository(std::shared_ptr<foundation::HttpClient> client)
      : api_(std::make_shared<api::AppRatingApi>(std::move(client))) {}

  QCoro::Task<> submit(std::optional<QString> comment, int rating) const;

 private:
  std::shared_ptr<api::AppRatingApi> api_;
};

extern const foundation::Provider<std::shared_ptr<AppRatingRepository>> appRatingRepositoryProvider;

}  // namespace halvoren
