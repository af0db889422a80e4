// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/chat/application/manage/participant_capabilities_controller.h"
#include "app/features/chat/application/manage/manage_test_support.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;
using testing::ManageTestBase;

class ParticipantCapabilitiesControllerTest : public ManageTestBase {
 protected:
  static constexpr ParticipantKey kBoris{1, kOther};

  // Boris as the roster and the server's answers give him.
  static foundation::Json boris(const char* role, std::vector<const char*> effective,
                                std::vector<const char*> override = {}) {
    foundation::Json p = member(kOther, "Boris", role);
    p["effectiveCapabilities"] = effective;
    if (!override.empty()) p["capabilityOverride"] = override;
    return p;
  }
  void serveRoster(foundation::Json entry) {
    routes[u"GET /api/v1/chats/1/participants"_s] = [entry](auto&) {
      return ok(envelope(foundation::Json::array({member(kMe, "Ann", "OWNER"), entry})));
    };
  }
  std::shared_ptr<ParticipantCapabilitiesController> open() {
    watch(participantCapabilitiesControllerProvider(kBoris));
    return container->read(participantCapabilitiesControllerProvider(kBoris).notifier());
  }
  ParticipantCapabilitiesState state() {
    return container->read(participantCapabilitiesControllerProvider(kBoris));
  }
  static const inline QString kSave = u"PATCH /api/v1/chats/1/participants/8/capabilities"_s;
};

TEST_F(ParticipantCapabilitiesControllerTest, AnOwnersCapabilitiesAreNeverSwitched) {
  serveRoster(boris("OWNER", {"SEND_MESSAGE"}));
  auto editor = open();
  EXPECT_FALSE(finish(editor->toggle(u"REACT"_s)));
  EXPECT_FALSE(finish(editor->resetToDefault()));
  EXPECT_EQ(count(kSave), 0);
  EXPECT_FALSE(state().isBusy);
}

TEST_F(ParticipantCapabilitiesControllerTest, ASwitchSendsTheWholeSetAndShowsWhatTheServerStored) {
  serveRoster(boris("MEMBER", {"SEND_MESSAGE", "REACT"}));
  routes[kSave] = [](auto&) {
    return ok(envelope(
                  boris("MEMBER", {"SEND_MESSAGE", "REACT", "PIN_MESSAGE"}, {"SEND_MESSAGE", "PIN_MESSAGE"})))
        .withResponseDelay(1s);
  };
  auto editor = open();
  EXPECT_EQ(state().working, QSet<QString>({u"SEND_MESSAGE"_s, u"REACT"_s}));

  foundation::SharedFuture<bool> saving(editor->toggle(u"PIN_MESSAGE"_s));
  settle();
  EXPECT_TRUE(state().isBusy);
  EXPECT_EQ(state().working,
            QSet<QString>({u"SEND_MESSAGE"_s, u"REACT"_s, u"PIN_MESSAGE"_s}));  // moves at once
  EXPECT_FALSE(finish(editor->toggle(u"REACT"_s)));                             // one save at a time
  EXPECT_EQ(count(kSave), 1);

  advance(1s);
  ASSERT_TRUE(saving.isReady());
  EXPECT_TRUE(saving.result());
  EXPECT_EQ(lastBody(kSave), foundation::Json({{"capabilities", {"SEND_MESSAGE", "REACT", "PIN_MESSAGE"}}}));
  EXPECT_EQ(state().working, QSet<QString>({u"SEND_MESSAGE"_s, u"PIN_MESSAGE"_s}));  // the stored override
  EXPECT_FALSE(state().isBusy);
}

TEST_F(ParticipantCapabilitiesControllerTest, ARefusedSaveOrResetPutsBackTheSetShownBefore) {
  serveRoster(boris("MEMBER", {"SEND_MESSAGE"}, {"SEND_MESSAGE", "REACT"}));
  routes[kSave] = [](auto&) { return refusal(403, "MESSENGER.NOT_ADMIN_OR_OWNER"); };
  auto editor = open();
  const QSet<QString> before = state().working;
  EXPECT_EQ(before, QSet<QString>({u"SEND_MESSAGE"_s, u"REACT"_s}));
  EXPECT_FALSE(finish(editor->toggle(u"REACT"_s)));
  EXPECT_EQ(state().working, before);
  EXPECT_FALSE(finish(editor->resetToDefault()));
  EXPECT_EQ(lastBody(kSave), foundation::Json::object());  // no list: back to the role's defaults
  EXPECT_EQ(state().working, before);
  EXPECT_FALSE(state().isBusy);
}

TEST_F(ParticipantCapabilitiesControllerTest, SomeoneNoLongerInTheChatShowsNotParticipant) {
  routes[u"GET /api/v1/chats/1/participants"_s] = [](auto&) {
    return ok(envelope(foundation::Json::array({member(kMe, "Ann", "OWNER")})));
  };
  auto editor = open();
  ASSERT_NE(state().loadError, nullptr);
  EXPECT_EQ(state().loadError->reason(), ChatErrorReason::notParticipant);
  EXPECT_FALSE(state().isLoading);
  EXPECT_FALSE(finish(editor->toggle(u"REACT"_s)));
}

}  // namespace
}  // namespace halvoren
