// AnnouncementsRepository: the announcements the signed-in user has still to acknowledge, and the
// acknowledgement of one. Failures (the HTTP client's) reach the caller unchanged.
//
//   auto repo = std::make_shared<AnnouncementsRepository>(client);
//   QList<api::PendingAnnouncementResponse> pending = co_await repo->fetchPending();
//   co_await repo->acknowledge(pending.first().id);
//
// Stateless; may be dropped while its calls run. UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/http/http_client.h"

#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren {

namespace api {
class AnnouncementsApi;
}

class AnnouncementsRepository {
 public:
  explicit AnnouncementsRepository(std::shared_ptr<foundation::HttpClient> client);

  // In the server's order; an empty list when the reply carries none.
  QCoro::Task<QList<api::PendingAnnouncementResponse>> fetchPending() const;
  QCoro::Task<> acknowledge(qint64 announcementId) const;

 private:
  std::shared_ptr<api::AnnouncementsApi> api_;
};

}  // namespace halvoren
