// ContactIntroRepository: the introduction calls — asking to be introduced to a person, the requests other
// users sent to the signed-in user, and confirming or declining one. Every failure of the HTTP client reaches
// the caller as a ContactIntroException; so does a reply that lacks what its status promises.
//
//   const ContactIntroResult result = co_await repository->initiate(42, std::nullopt, std::nullopt,
//   std::nullopt); const qint64 chatId = co_await repository->confirm(7);
//
// Holds only the API client; calls may outlive the repository. UI thread only.
#pragma once

#include "app/features/contacts/domain/contact_intro.h"

#include "foundation/async/task.h"

#include <QtCore/QList>

#include <memory>
#include <optional>

namespace halvoren::api {
class ContactIntroApi;
struct ContactIntroInboundItem;
}  // namespace halvoren::api

namespace halvoren::foundation {
class HttpClient;
}

namespace halvoren {

InboundIntro inboundIntroFromDto(const api::ContactIntroInboundItem& item);

class ContactIntroRepository {
 public:
  explicit ContactIntroRepository(std::shared_ptr<foundation::HttpClient> client);

  // The texts absent are left out of the request.
  QCoro::Task<ContactIntroResult> initiate(qint64 targetUserId, std::optional<QString> draftMessage,
                                           std::optional<QString> consentVersion,
                                           std::optional<QString> consentHash) const;
  // In the server's order.
  QCoro::Task<QList<InboundIntro>> listInbound() const;
  // The chat the two now share.
  QCoro::Task<qint64> confirm(qint64 introId) const;
  QCoro::Task<> decline(qint64 introId) const;

 private:
  std::shared_ptr<api::ContactIntroApi> api_;
};

}  // namespace halvoren
