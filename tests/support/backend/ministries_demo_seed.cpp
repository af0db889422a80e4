#include "tests/support/backend/ministries_demo_seed.h"

#include "tests/support/backend/team_demo_seed.h"

#include "foundation/async/clock.h"
#include "tests/support/backend/backend_call.h"

#include <QtCore/QFile>

#include <algorithm>
#include <cstdio>

namespace halvoren::testing {

using namespace Qt::StringLiterals;
using foundation::DateTime;
using foundation::Json;

namespace {

// Chats of the seed take their ids from here, clear of the chat seed's and the groups seed's.
constexpr qint64 kMinistrySeedChatIdBase = 2001;

}  // namespace

bool loadMinistriesDemoSeed(MinistriesStore& store, WorkspaceMemberRoutes& members) {
  QFile file(QStringLiteral(HALVOREN_TEST_BACKEND_DATA_DIR "/demo_ministries.json"));
  Json data;
  try {
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot be read");
    data = foundation::parseJson(file.readAll());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[test-backend] demo_ministries.json: %s\n", e.what());
    return false;
  }
  BackendState& state = store.state();
  ChatStore& chats = store.chats();
  seedTeamManagers(data.value("managers", Json::object()), members);

  const qint64 runtimeChatId = chats.nextChatId;
  chats.nextChatId = std::max(chats.nextChatId, kMinistrySeedChatIdBase);
  const DateTime now = state.clock.now();
  for (const Json& seed : data.value("ministries", Json::array())) {
    BackendMinistry m;
    seedTeamFields(m, seed, state);
    m.parentId = jsonInt(seed, "parentId");
    m.attendanceEnabled = jsonBool(seed, "attendanceEnabled").value_or(false);
    m.isCrossChurch = jsonBool(seed, "isCrossChurch").value_or(false);
    addSeededTeam(store, store.ministries, store.nextMinistryId, std::move(m),
                  seed.value("chat", Json::object()), now, std::chrono::minutes(30));
  }
  chats.nextChatId = runtimeChatId;
  return !store.ministries.empty();
}

}  // namespace halvoren::testing
