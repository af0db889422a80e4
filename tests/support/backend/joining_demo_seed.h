// Reads the demo data of joining (join documents, what the demo user signed, churches open to guests,
// invites, announcements and the churches' public pages) from data/demo_joining.json into the route families
// that serve them.
//
//   if (!loadJoiningDemoSeed(joins, invites, announcements, showcases)) return false;
//
// Test equipment; UI thread only.
#pragma once

namespace halvoren::testing {

class AnnouncementRoutes;
class ChurchShowcaseRoutes;
class InviteRoutes;
class JoinRoutes;

bool loadJoiningDemoSeed(JoinRoutes& joins, InviteRoutes& invites, AnnouncementRoutes& announcements,
                         ChurchShowcaseRoutes& showcases);

}  // namespace halvoren::testing
