#include "app/features/membership/data/announcements_repository.h"

#include "halvoren_api/api/announcements_api.h"

namespace halvoren {

AnnouncementsRepository::AnnouncementsRepository(std::shared_ptr<foundation::HttpClient> client)
    : api_(std::make_shared<api::AnnouncementsApi>(std::move(client))) {}

QCoro::Task<QList<api::PendingAnnouncementResponse>> AnnouncementsRepository::fetchPending() const {
  auto announcementsApi = api_;
  const auto reply = co_await announcementsApi->listPendingAnnouncements();
  if (!reply.data) co_return QList<api::PendingAnnouncementResponse>{};
  co_return reply.data->data;
}

QCoro::Task<> AnnouncementsRepository::acknowledge(qint64 announcementId) const {
  auto announcementsApi = api_;
  co_await announcementsApi->acknowledgeAnnouncement(announcementId);
}

}  // namespace halvoren
