#include "app/features/app_rating/data/app_rating_repository.h"

#include "app/core/api/api_providers.h"

namespace halvoren {

QCoro::Task<> AppRatingRepository::submit(std::optional<QString> comment, int rating) const {
  auto api = api_;
  api::SubmitAppRatingRequest request;
  request.rating = rating;
  if (comment) {
    const QString trimmed = comment->trimmed();
    if (!trimmed.isEmpty()) request.comment = trimmed;
  }
  co_await api->submitAppRating(std::move(request));
}

const foundation::Provider<std::shared_ptr<AppRatingRepository>> appRatingRepositoryProvider =
    foundation::Provider<std::shared_ptr<AppRatingRepository>>::autoDispose(
        QStringLiteral("appRatingRepositoryProvider"), [](foundation::Ref& ref) {
          return std::make_shared<AppRatingRepository>(ref.watch(apiClientProvider));
        });

}  // namespace halvoren
