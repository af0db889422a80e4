// What the guest screens of a church (addressed by its slug) watch:
// - guestGroupsProvider(slug): the church's public groups for the slug's query, read from the first page on
//   every change of that query: at most 5 pages of 100 cards, in sortGroupCards order; a failed page fails
//   the whole list (GuestGroupsException), nothing is cached between reads;
// - isFullMemberOfShowcaseProvider(slug): whether the active workspace is that church and the user is more
//   than a guest there (a tapped card then opens the member's own group page, not the public card).
//
//   scope_.watch(guestGroupsProvider(slug), [this](const AsyncValue<QList<api::GroupPublicCard>>& v) { … });
//   container.invalidate(guestGroupsProvider(slug));          // the error body's retry
//   if (container.read(isFullMemberOfShowcaseProvider(slug))) openOwnGroup(card.id);
//
// Both auto-dispose. UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/family.h"
#include "foundation/di/future_provider.h"
#include "foundation/di/provider.h"
#include "halvoren_api/model/groups_models.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace halvoren {

inline constexpr int kGuestGroupsMaxPages = 5;

// The body of guestGroupsProvider(slug).
QCoro::Task<QList<api::GroupPublicCard>> guestGroups(foundation::Ref ref, QString slug);

extern const foundation::FutureFamily<QList<api::GroupPublicCard>, QString> guestGroupsProvider;

// The body of isFullMemberOfShowcaseProvider(slug): false without an active workspace, for another slug, and
// for a "GUEST" or "EXTERNAL_GUEST" membership; true for any other status, an absent one included.
bool isFullMemberOfShowcase(foundation::Ref& ref, const QString& slug);

extern const foundation::ProviderFamily<bool, QString> isFullMemberOfShowcaseProvider;

}  // namespace halvoren
