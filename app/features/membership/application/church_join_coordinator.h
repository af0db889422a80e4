// ChurchJoinCoordinator: joins a church as a guest and moves the session into it: the join with the accepted
// documents, the switch into the joined workspace, then the held sign-in return and church join are
// forgotten and the session state becomes the new one. A failing step ends it (the later ones do not run);
// a refused join fails with ChurchJoinException.
//
//   co_await container.read(churchJoinCoordinatorProvider)->joinAsGuest(consents, u"riverside"_s);
//
// Holds the container it was made in; UI thread only.
#pragma once

#include "app/features/membership/application/church_join_providers.h"
#include "app/features/membership/domain/join_document.h"

#include "foundation/async/task.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace halvoren {

class ChurchJoinCoordinator {
 public:
  explicit ChurchJoinCoordinator(foundation::ProviderContainer& container) : container_(&container) {}

  QCoro::Task<> joinAsGuest(QList<ConsentChoice> consents, QString slug) const;

 private:
  foundation::ProviderContainer* container_;
};

extern const foundation::Provider<std::shared_ptr<ChurchJoinCoordinator>> churchJoinCoordinatorProvider;

}  // namespace halvoren
