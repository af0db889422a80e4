// AnnouncementsController: the announcements the signed-in user must acknowledge before using the client, in
// the server's order (the first is the one on screen). It loads when first read and again whenever the
// signed-in user changes or the platform channel says one was published; acknowledgeFirst() drops the first
// at once and then tells the server. The router sends a signed-in user to the gate while the list is not
// empty.
//
//   scope_.watch(announcementsControllerProvider, [this](const AsyncValue<QList<...>>& v) { render(v); });
//   co_await container.read(announcementsControllerProvider.notifier())->acknowledgeFirst();
//
// An HTTP failure of the load gives the empty list (the gate stays closed until the next load); a failed
// acknowledgement is dropped (the server offers the entry again next time). Kept alive; UI thread only.
#pragma once

#include "app/features/membership/application/announcements_providers.h"

#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/provider.h"
#include "foundation/reactive/stream.h"
#include "foundation/realtime/centrifugo_events.h"

#include "halvoren_api/model/workspaces_models.h"

#include <QtCore/QList>

#include <memory>

namespace halvoren {

using PendingAnnouncements = QList<api::PendingAnnouncementResponse>;

// The publications of the "platform-events" channel, each with the value read from its frame (tests give
// their own stream).
extern const foundation::Provider<foundation::Stream<foundation::CentrifugoPublication>>
    announcementPublicationsProvider;

class AnnouncementsController : public foundation::AsyncNotifier<PendingAnnouncements> {
 public:
  explicit AnnouncementsController(foundation::Ref& ref);

  QCoro::Task<PendingAnnouncements> build() override;
  QCoro::Task<> acknowledgeFirst();

 private:
  std::shared_ptr<AnnouncementsRepository> repo_;
};

extern const foundation::AsyncNotifierProvider<AnnouncementsController> announcementsControllerProvider;

// True while the last loaded list (kept while reloading) is not empty; what the router's gate reads.
bool announcementsPending(foundation::Ref& ref);

// True while a signed-in member with a workspace has announcements to acknowledge or has them still loading:
// what holds the return to the page they signed in from (authReturnHeldProvider), so that the announcement
// the router shows on their landing comes first and the page after it. Not for a member without a
// workspace, whose onboarding the gate does not cover: their return would wait for an announcement never
// shown.
bool authReturnWaitsForAnnouncements(foundation::Ref& ref);

}  // namespace halvoren
