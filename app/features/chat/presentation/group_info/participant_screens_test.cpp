// ctest-label: realtime (the local database answers from its own thread)
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/testing/focus_trail_testing.h"
#include "app/core/ui/toolbars/auth_top_bar_check_button.h"
#include "app/features/chat/domain/chat_capabilities.h"
#include "app/features/chat/presentation/forward/chat_target_contacts.h"
#include "app/features/chat/presentation/forward/contact_picker_recorder_testing.h"
#include "app/features/chat/presentation/group_info/add_participants_screen.h"
#include "app/features/chat/presentation/group_info/chat_info_screen_test_support.h"
#include "app/features/chat/presentation/group_info/participant_capabilities_screen.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

// The capabilities screen of Boris (user 8) in chat 1, whose owner is the signed-in user.
class CapabilitiesScreenTest : public testing::ChatInfoScreenTestBase {
 protected:
  static const inline QString kSave = u"PATCH /api/v1/chats/1/participants/8/capabilities"_s;
  void serveBoris(const char* role, std::vector<const char*> effective,
                  std::vector<const char*> override = {}) {
    foundation::Json boris = member(kOther, "Boris", role);
    boris["effectiveCapabilities"] = effective;
    if (!override.empty()) boris["capabilityOverride"] = override;
    roster(foundation::Json::array({member(kMe, "Ann", "OWNER"), boris}));
  }
  void open() { show(new ParticipantCapabilitiesScreen(screenContainer(), 1, kOther, &window)); }
  HalvorenSwitch* toggleOf(const QString& capability) {
    return find<HalvorenSwitch>(u"capability-"_s + capability + u"-switch"_s);
  }
};

TEST_F(CapabilitiesScreenTest, ASwitchSavesTheWholeSetAndFollowsWhatTheServerStored) {
  serveBoris("MEMBER", {"SEND_MESSAGE", "REACT"});
  routes[kSave] = [](auto&) {
    foundation::Json saved = member(kOther, "Boris", "MEMBER");
    saved["effectiveCapabilities"] = {"SEND_MESSAGE", "REACT", "PIN_MESSAGE"};
    saved["capabilityOverride"] = {"SEND_MESSAGE", "REACT", "PIN_MESSAGE"};
    return ok(envelope(saved)).withResponseDelay(1s);
  };
  open();
  ASSERT_NE(toggleOf(u"PIN_MESSAGE"_s), nullptr);
  EXPECT_TRUE(toggleOf(u"REACT"_s)->isOn());
  EXPECT_FALSE(toggleOf(u"PIN_MESSAGE"_s)->isOn());
  EXPECT_EQ(find(u"capabilities-reset"_s), nullptr) << "no override of his own yet";

  toggleOf(u"PIN_MESSAGE"_s)->tap();
  uiSettle();
  // The switch moves at once; while the save runs no other switch can be moved.
  EXPECT_TRUE(toggleOf(u"PIN_MESSAGE"_s)->isOn());
  EXPECT_FALSE(toggleOf(u"REACT"_s)->isEnabled());
  toggleOf(u"REACT"_s)->tap();
  EXPECT_EQ(count(kSave), 1);

  advance(1s);
  uiSettle();
  EXPECT_EQ(lastBody(kSave), foundation::Json({{"capabilities", {"SEND_MESSAGE", "REACT", "PIN_MESSAGE"}}}));
  EXPECT_TRUE(toggleOf(u"PIN_MESSAGE"_s)->isOn());
  EXPECT_TRUE(toggleOf(u"REACT"_s)->isEnabled());
  EXPECT_NE(find(u"capabilities-reset"_s), nullptr) << "the override he has now can be reset";
  EXPECT_EQ(shownToast(), QString());
}

// The list is built again at each change of the set (the save starting, the server's answer): a switch
// flipped by keyboard keeps the keyboard, and a reader hears that switch and no control on its way out.
TEST_F(CapabilitiesScreenTest, ASwitchFlippedByKeyboardKeepsTheKeyboardAsTheListIsBuiltAgain) {
  serveBoris("MEMBER", {"SEND_MESSAGE", "REACT"});
  routes[kSave] = [](auto&) {
    foundation::Json saved = member(kOther, "Boris", "MEMBER");
    saved["effectiveCapabilities"] = {"SEND_MESSAGE", "REACT", "PIN_MESSAGE"};
    saved["capabilityOverride"] = {"SEND_MESSAGE", "REACT", "PIN_MESSAGE"};
    return ok(envelope(saved)).withResponseDelay(1s);
  };
  open();
  QApplication::setActiveWindow(&window);
  ASSERT_NE(toggleOf(u"PIN_MESSAGE"_s), nullptr);
  toggleOf(u"PIN_MESSAGE"_s)->setFocus(Qt::TabFocusReason);
  const testing::FocusTrail trail;

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  uiSettle();
  advance(1s);
  uiSettle();
  ASSERT_EQ(count(kSave), 1);
  QWidget* focused = QApplication::focusWidget();
  EXPECT_EQ(focused, toggleOf(u"PIN_MESSAGE"_s))
      << "the keyboard is on " << (focused ? focused->objectName().toStdString() : "nothing") << "; heard "
      << trail.heard().join(u" | "_s).toStdString();
  EXPECT_TRUE(toggleOf(u"PIN_MESSAGE"_s)->isOn());
  EXPECT_TRUE(trail.allNamed()) << "heard on the way: " << trail.heard().join(u" | "_s).toStdString();
}

TEST_F(CapabilitiesScreenTest, ARefusedSwitchGoesBackAndSaysSo) {
  serveBoris("MEMBER", {"SEND_MESSAGE"});
  routes[kSave] = [](auto&) { return refusal(403, "MESSENGER.NOT_ADMIN_OR_OWNER"); };
  open();
  ASSERT_NE(toggleOf(u"REACT"_s), nullptr);
  toggleOf(u"REACT"_s)->tap();
  uiSettle();
  EXPECT_EQ(count(kSave), 1);
  EXPECT_FALSE(toggleOf(u"REACT"_s)->isOn());
  EXPECT_EQ(shownToast(), u"Couldn't change permissions. Please try again."_s);
}

TEST_F(CapabilitiesScreenTest, AnOwnersCapabilitiesCannotBeSwitched) {
  serveBoris("OWNER", {"SEND_MESSAGE", "REACT"}, {"SEND_MESSAGE"});
  open();
  for (const QString& capability : ChatCapability::all) {
    SCOPED_TRACE(capability.toStdString());
    HalvorenSwitch* toggle = toggleOf(capability);
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->isEnabled());
    toggle->tap();
  }
  EXPECT_EQ(find(u"capabilities-reset"_s), nullptr) << "an owner has nothing to reset";
  EXPECT_EQ(count(kSave), 0);
}

// Adding contacts to group chat 1: Vera (user 9) is in the group already.
class AddParticipantsScreenTest : public testing::ChatInfoScreenTestBase {
 protected:
  static const inline QString kAdd = u"POST /api/v1/chats/1/participants"_s;
  void SetUp() override {
    ChatInfoScreenTestBase::SetUp();
    routes[u"GET /api/v1/chats/1"_s] = [](auto&) { return ok(envelope(chatObject(1, "GROUP"))); };
    roster(foundation::Json::array({member(kMe, "Ann", "OWNER"), member(9, "Vera", "MEMBER")}));
  }
  static Contact person(qint64 id, std::optional<qint64> userId, const QString& name) {
    Contact c;
    c.id = id;
    c.userId = userId;
    c.displayName = name;
    return c;
  }
  AddParticipantsScreen* openWithContacts(std::optional<ContactPickerBuilder> contactPicker = std::nullopt) {
    auto list = overrides();
    list.push_back(appRouterProvider.overrideWithValue(router));
    if (contactPicker) list.push_back(contactPickerBuilderProvider.overrideWithValue(*contactPicker));
    list.push_back(chatTargetContactsProvider.overrideWithValue(foundation::AsyncValue<QList<Contact>>::data(
        {person(1, 9, u"Vera"_s), person(2, 51, u"Helen"_s), person(3, std::nullopt, u"No account"_s),
         person(4, 52, u"Igor"_s)})));
    container = std::make_unique<foundation::ProviderContainer>(std::move(list));
    return show(new AddParticipantsScreen(*container, 1, &window));
  }
  int adds() const { return count(kAdd); }
};

TEST_F(AddParticipantsScreenTest, OnlyContactsWithAnAccountOutsideTheGroupAreOffered) {
  openWithContacts();
  EXPECT_EQ(find(u"pick-9"_s), nullptr) << "already in the group";
  EXPECT_NE(find(u"pick-51"_s), nullptr);
  EXPECT_NE(find(u"pick-52"_s), nullptr);
}

TEST_F(AddParticipantsScreenTest, AddingTheChosenPeopleSendsOneRequestAndLeaves) {
  routes[kAdd] = [](auto&) { return ok(envelope({{"addedUserIds", {51, 52}}})).withResponseDelay(1s); };
  router->go(u"/chat/1"_s);
  foundation::spawn(router->push(u"/chat/2"_s), u"[Test]"_s);  // the screen's own page, to leave
  AddParticipantsScreen* screen = openWithContacts();
  screen->submitButton()->tap();
  EXPECT_EQ(adds(), 0) << "nobody chosen";
  screen->toggle(52);
  screen->toggle(51);
  screen->toggle(52);
  screen->toggle(52);
  EXPECT_EQ(screen->selection(), QSet<qint64>({51, 52}));

  screen->submitButton()->tap();
  uiSettle();
  EXPECT_EQ(adds(), 1);
  // A second tap while the first runs sends nothing.
  screen->submitButton()->tap();
  uiSettle();
  EXPECT_EQ(adds(), 1);

  advance(1s);
  uiSettle();
  EXPECT_EQ(adds(), 1);
  EXPECT_EQ(lastBody(kAdd).value("userIds", foundation::Json::array()), foundation::Json::array({51, 52}));
  EXPECT_EQ(router->location(), u"/chat/1"_s) << "the screen is left after a success";
}

TEST_F(AddParticipantsScreenTest, WithTheAddressBooksPickerTheGroupsPeopleAreExcludedAndTheChoiceSent) {
  routes[kAdd] = [](auto&) { return ok(envelope({{"addedUserIds", {51, 52}}})); };
  testing::ContactPickerRecorder picker;
  AddParticipantsScreen* screen = openWithContacts(picker.builder());
  uiSettle();
  ASSERT_EQ(picker.built, 1);
  EXPECT_EQ(screen->picker(), nullptr);
  ASSERT_TRUE(picker.options->selectedUserIds);
  EXPECT_EQ(picker.options->searchHint, u"Search contacts"_s);
  EXPECT_EQ(picker.options->emptyText, u"No contacts to add"_s);
  ASSERT_FALSE(picker.exclusions.isEmpty());
  EXPECT_EQ(picker.exclusions.constLast(), (QSet<qint64>{kMe, 9})) << "the group's people cannot be added";

  picker.options->onToggle(person(4, 52, u"Igor"_s));
  picker.options->onToggle(person(2, 51, u"Helen"_s));
  ASSERT_FALSE(picker.selections.isEmpty());
  EXPECT_EQ(picker.selections.constLast(), (QList<qint64>{52, 51})) << "in the order chosen";
  screen->submitButton()->tap();
  uiSettle();
  EXPECT_EQ(adds(), 1);
  EXPECT_EQ(lastBody(kAdd).value("userIds", foundation::Json::array()), foundation::Json::array({51, 52}));
}

TEST_F(AddParticipantsScreenTest, ARefusalIsToldAndKeepsTheSelection) {
  routes[kAdd] = [](auto&) { return refusal(403, "MESSENGER.NOT_ADMIN_OR_OWNER"); };
  AddParticipantsScreen* screen = openWithContacts();
  screen->toggle(51);
  screen->submitButton()->tap();
  uiSettle();
  EXPECT_EQ(adds(), 1);
  EXPECT_EQ(shownToast(), u"Only admins can do this."_s);
  EXPECT_EQ(screen->selection(), QSet<qint64>({51}));
}

}  // namespace
}  // namespace halvoren
