// Reads the demo data of joining (join documents, what the demo user signed, churches open to guests,
// invites and announcements) from data/demo_joining.json into the route families that serve them.
//
//   if (!loadJoiningDemoSeed(joins, invites, announcements)) return false;
//
// Test equipment; UI thread only.
#pragma once

namespace halvoren::testing {

class AnnouncementRoutes;
class InviteRoutes;
class JoinRoutes;

bool loadJoiningDemoSeed(JoinRoutes& joins, InviteRoutes& invites, AnnouncementRoutes& announcements);

}  // namespace halvoren::testing
