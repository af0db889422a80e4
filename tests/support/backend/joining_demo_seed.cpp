#include "tests/support/backend/joining_demo_seed.h"

#include "tests/support/backend/announcement_routes.h"
#include "tests/support/backend/church_showcase_routes.h"
#include "tests/support/backend/invite_routes.h"
#include "tests/support/backend/join_routes.h"

#include "foundation/json/json.h"

#include <QtCore/QFile>

#include <cstdio>

namespace halvoren::testing {

bool loadJoiningDemoSeed(JoinRoutes& joins, InviteRoutes& invites, AnnouncementRoutes& announcements,
                         ChurchShowcaseRoutes& showcases) {
  QFile file(QStringLiteral(HALVOREN_TEST_BACKEND_DATA_DIR "/demo_joining.json"));
  if (!file.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "[test-backend] cannot read demo_joining.json\n");
    return false;
  }
  foundation::Json seed;
  try {
    seed = foundation::parseJson(file.readAll());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[test-backend] demo_joining.json: %s\n", e.what());
    return false;
  }
  joins.load(seed);
  invites.load(seed);
  announcements.load(seed);
  showcases.load(seed);
  return true;
}

}  // namespace halvoren::testing
