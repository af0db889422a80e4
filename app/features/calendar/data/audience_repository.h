// AudienceRepository: the workspace's saved audiences for the event form's audience sheet, read page by page
// (100 a page, at most ten pages); a failed request is a CalendarException.
//
//   QList<NamedAudience> audiences = co_await ref.watch(audienceRepositoryProvider)->listAudiences();
//
// Keeps no state. UI thread only.
#pragma once

#include "app/features/calendar/domain/named_audience.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren::foundation {
class HttpClient;
}  // namespace halvoren::foundation

namespace halvoren {

class AudienceRepository {
 public:
  explicit AudienceRepository(std::shared_ptr<foundation::HttpClient> client);

  QCoro::Task<QList<NamedAudience>> listAudiences();

 private:
  std::shared_ptr<foundation::HttpClient> client_;
};

// Over the shared HTTP client. Auto-dispose.
extern const foundation::Provider<std::shared_ptr<AudienceRepository>> audienceRepositoryProvider;

}  // namespace halvoren
