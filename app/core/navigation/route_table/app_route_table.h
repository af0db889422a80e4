// appRouteTable: the app's whole location scheme as one ordered route table — every row with its guard and
// fallback, its page kind, and its screen taken from the AppScreenRegistry by the row's full pattern.
//
//   // start-up, after the features registered their screens:
//   ProviderContainer container({appScreenRegistryProvider.overrideWithValue(registry),
//                                appRouteTableFromRegistryOverride()});
//   container.read(appRouterProvider);          // builds the router on this table
//
// Order is part of the contract: literal rows precede the parameter rows they would otherwise lose to
// ("/tasks/my" before "/tasks/:taskId", "/chat/draft" before "/chat/:chatId"). Guards check ids with a
// failing-soft parse and extras through registry->extraIs(typeName, extra), so an extra of another type
// counts as absent. A row whose screen is not registered keeps its guard but has no builder, which the router
// shows as its error page; so does a registered builder that returns nullptr. The variant rows
// ("/groups/:groupId", "/ministries/:ministryId") look their screens up under AppScreenRegistry::variantKey.
// The table's builders hold the container by pointer: the container outlives the router that holds them.
// UI thread only.
#pragma once

#include "app/core/navigation/app_router.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "foundation/di/provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/router/route.h"

#include <QtCore/QStringList>

#include <memory>
#include <vector>

namespace halvoren {

// Extra type names the guards ask the registry about; features register their types under these names.
namespace RouteExtraTypes {
inline constexpr auto kOtpScreenArgs = "OtpScreenArgs";
inline constexpr auto kPasswordLoginArgs = "PasswordLoginArgs";
inline constexpr auto kResetWaitArgs = "ResetWaitArgs";
inline constexpr auto kResetConfirmArgs = "ResetConfirmArgs";
inline constexpr auto kProfileSetupArgs = "ProfileSetupArgs";
inline constexpr auto kRegistrationOutcomeArgs = "RegistrationOutcomeArgs";
inline constexpr auto kSong = "Song";
inline constexpr auto kSmallGroup = "SmallGroup";
inline constexpr auto kMinistry = "Ministry";
// A MinistryDirectoryCard whose viewerIsMember is false.
inline constexpr auto kNonMemberMinistryDirectoryCard = "NonMemberMinistryDirectoryCard";
inline constexpr auto kContact = "Contact";
inline constexpr auto kPersonRef = "PersonRef";
inline constexpr auto kContactSharedContent = "ContactSharedContent";
inline constexpr auto kChatArgs = "ChatArgs";
inline constexpr auto kMediaViewerArgs = "MediaViewerArgs";
inline constexpr auto kAvatarViewerArgs = "AvatarViewerArgs";
inline constexpr auto kFilePreviewArgs = "FilePreviewArgs";
inline constexpr auto kCourseDetailArgs = "CourseDetailArgs";
inline constexpr auto kBoardItem = "BoardItem";
inline constexpr auto kIdea = "Idea";
}  // namespace RouteExtraTypes

// The screens of the rows that choose between several (AppScreenRegistry::variantKey of the row's pattern).
namespace RouteScreenVariants {
inline constexpr auto kGroupDetail = "detail";     // "/groups/:groupId" with a SmallGroup extra
inline constexpr auto kGroupEntry = "entry";       // "/groups/:groupId" otherwise (loads by id)
inline constexpr auto kMinistryDetail = "detail";  // "/ministries/:ministryId" with a Ministry extra
inline constexpr auto kMinistryPublic = "public";  // with a card of a ministry the viewer is not in
inline constexpr auto kMinistryLoader = "loader";  // otherwise (loads by id)
}  // namespace RouteScreenVariants

// Whether a shared payload waits for the share dispatcher ("/share" falls back to "/home" without one). The
// share intake overrides it; until it exists nothing ever waits. Read at each navigation to "/share".
extern const foundation::Provider<bool> sharePayloadWaitingProvider;

// Every row in table order, screens from `registry`.
std::vector<foundation::Route> appRouteTable(foundation::ProviderContainer& container,
                                             std::shared_ptr<const AppScreenRegistry> registry);

// appRouteTable on the registry of appScreenRegistryProvider.
AppRouteTable appRouteTableFromRegistry(foundation::ProviderContainer& container);

// The override of appRouteTableProvider that start-up passes to the container (with the registry's override).
foundation::Override appRouteTableFromRegistryOverride();

// The full pattern of every row that shows a screen, in table order (child rows as "/c/:slug/questions/ask");
// redirect-only rows are left out. Variant rows appear under their variant keys.
QStringList appRouteScreenKeys();

}  // namespace halvoren
