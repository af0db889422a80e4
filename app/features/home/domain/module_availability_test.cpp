#include "app/features/home/domain/module_availability.h"
#include "app/features/home/domain/home_module.h"

#include "foundation/async/microtask.h"
#include "foundation/di/provider_container.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

ModuleFacts factsWith(QHash<QString, QString> access, QHash<QString, QString> stage = {},
                      bool guest = false) {
  MyWorkspaceMembership membership;
  membership.moduleAccess = std::move(access);
  membership.moduleStage = std::move(stage);
  return ModuleFacts{membership, guest};
}

TEST(ModuleIdTest, NamesRoundTripAndAreCaseSensitive) {
  for (ModuleId id : allModuleIds()) EXPECT_EQ(moduleIdFromName(moduleIdName(id)), id);
  EXPECT_EQ(moduleIdFromName(u"smallGroups"_s), ModuleId::smallGroups);
  EXPECT_EQ(moduleIdFromName(u"Tasks"_s), std::nullopt);
  EXPECT_EQ(backendModuleFor(ModuleId::worship), u"SONGS"_s);
  EXPECT_EQ(backendModuleFor(ModuleId::membership), u"PEOPLE"_s);
  EXPECT_EQ(backendModuleFor(ModuleId::settings), std::nullopt);
}

TEST(ModuleAvailabilityTest, DisabledModuleIsPresentButNeitherAvailableNorVisible) {
  const auto facts = factsWith({{u"TASKS"_s, u"DISABLED"_s}});
  EXPECT_FALSE(isModuleAvailable(facts, ModuleId::tasks));
  EXPECT_FALSE(isModuleVisibleInGrid(facts, ModuleId::tasks));
  EXPECT_TRUE(isWireModulePresent(facts, u"TASKS"_s));
}

TEST(ModuleAvailabilityTest, MembersOnlyModuleIsClosedToGuests) {
  const auto member = factsWith({{u"GROUPS"_s, u"MEMBERS"_s}});
  auto guest = member;
  guest.guest = true;
  EXPECT_TRUE(isModuleAvailable(member, ModuleId::smallGroups));
  EXPECT_TRUE(isModuleVisibleInGrid(member, ModuleId::smallGroups));
  EXPECT_FALSE(isModuleAvailable(guest, ModuleId::smallGroups));
  EXPECT_FALSE(isModuleVisibleInGrid(guest, ModuleId::smallGroups));
}

TEST(ModuleAvailabilityTest, ComingSoonModuleIsVisibleEvenWhenDisabled) {
  const auto facts = factsWith({{u"SONGS"_s, u"DISABLED"_s}}, {{u"SONGS"_s, u"COMING_SOON"_s}});
  EXPECT_FALSE(isModuleAvailable(facts, ModuleId::worship));
  EXPECT_TRUE(isModuleVisibleInGrid(facts, ModuleId::worship));
  EXPECT_EQ(moduleStage(facts, ModuleId::worship), ModuleStage::comingSoon);
}

TEST(ModuleAvailabilityTest, StagesCompareExactly) {
  const struct {
    const char* wire;
    ModuleStage stage;
  } cases[] = {{"COMING_SOON", ModuleStage::comingSoon},
               {"BETA", ModuleStage::beta},
               {"NEW", ModuleStage::newRelease},
               {"beta", ModuleStage::ga},
               {"GA", ModuleStage::ga}};
  for (const auto& c : cases) {
    const auto facts = factsWith({}, {{u"GROUPS"_s, QString::fromLatin1(c.wire)}});
    EXPECT_EQ(moduleStage(facts, ModuleId::smallGroups), c.stage) << c.wire;
  }
}

TEST(ModuleAvailabilityTest, EmptyModuleListAndUnknownMembership) {
  const ModuleFacts empty = factsWith({});
  const ModuleFacts unknown;  // loading, failed or not wired
  for (const auto& facts : {empty, unknown}) {
    for (ModuleId id : allModuleIds()) {
      EXPECT_TRUE(isModuleAvailable(facts, id));
      EXPECT_EQ(moduleStage(facts, id), ModuleStage::ga);
      EXPECT_EQ(isModuleVisibleInGrid(facts, id), id != ModuleId::events) << moduleIdName(id).toStdString();
    }
  }
  EXPECT_FALSE(isWireModulePresent(unknown, u"TASKS"_s));
}

TEST(ModuleAvailabilityTest, ModulesWithoutServerCodeIgnoreTheMap) {
  const auto facts = factsWith({{u"SETTINGS"_s, u"DISABLED"_s}}, {{u"SETTINGS"_s, u"BETA"_s}});
  for (ModuleId id : {ModuleId::settings, ModuleId::announcements, ModuleId::prayers, ModuleId::bible,
                      ModuleId::analytics}) {
    EXPECT_TRUE(isModuleAvailable(facts, id));
    EXPECT_EQ(moduleStage(facts, id), ModuleStage::ga);
  }
}

TEST(HomeModuleTest, OpenableModulesExcludeHiddenAndUnavailableRows) {
  EXPECT_EQ(openableHomeModule(ModuleId::giving), std::nullopt);
  EXPECT_EQ(openableHomeModule(ModuleId::analytics), std::nullopt);
  ASSERT_TRUE(openableHomeModule(ModuleId::calendar));
  ASSERT_TRUE(openableHomeModule(ModuleId::tasks));
  EXPECT_EQ(openableHomeModule(ModuleId::tasks)->counter, ModuleCounter::attention);
  QStringList visible;
  for (const auto& m : homeModuleCatalogue()) {
    if (!m.hidden) visible << moduleIdName(m.id);
  }
  EXPECT_EQ(visible,
            (QStringList{u"settings"_s, u"worship"_s, u"smallGroups"_s, u"ministries"_s, u"membership"_s,
                         u"idea"_s, u"forms"_s, u"calendar"_s, u"events"_s, u"tasks"_s}));
}

TEST(WorkspaceMembershipTest, DecodesPermissionsPayloadSkippingMalformedEntries) {
  const auto data = foundation::Json::parse(R"({
    "permissions": ["workspace:member:read", 5],
    "membershipStatus": "EXTERNAL_GUEST",
    "modules": [
      {"module": "TASKS", "access": "DISABLED", "stage": "BETA"},
      {"module": "SONGS", "access": 3, "stage": "NEW"},
      {"module": 7, "access": "DISABLED"},
      "junk"
    ]})");
  const auto m = MyWorkspaceMembership::fromPermissionsPayload(data);
  EXPECT_EQ(m.permissions, (QSet<QString>{u"workspace:member:read"_s}));
  EXPECT_TRUE(m.isGuest());
  EXPECT_EQ(m.moduleAccess, (QHash<QString, QString>{{u"TASKS"_s, u"DISABLED"_s}}));
  EXPECT_EQ(m.moduleStage, (QHash<QString, QString>{{u"TASKS"_s, u"BETA"_s}, {u"SONGS"_s, u"NEW"_s}}));
  EXPECT_EQ(MyWorkspaceMembership::fromPermissionsPayload(foundation::Json::array()),
            MyWorkspaceMembership{});
}

TEST(ModuleProvidersTest, FollowTheMembershipAndTreatAMissingSourceAsAllAvailable) {
  {
    foundation::ProviderContainer container;
    EXPECT_TRUE(container.read(isModuleAvailableProvider(ModuleId::tasks)));
    EXPECT_FALSE(container.read(isGuestInActiveWorkspaceProvider));
    EXPECT_TRUE(container.read(chatsTabAvailableProvider));
  }
  MyWorkspaceMembership membership;
  membership.membershipStatus = u"GUEST"_s;
  membership.moduleAccess = {{u"MESSENGER"_s, u"MEMBERS"_s}, {u"CONTACT"_s, u"DISABLED"_s}};
  foundation::ProviderContainer container({myWorkspaceMembershipProvider.overrideWithValue(membership)});
  auto sub = container.listen(chatsTabAvailableProvider, [](auto, auto) {});
  foundation::drainMicrotasks();
  EXPECT_TRUE(container.read(isGuestInActiveWorkspaceProvider));
  EXPECT_FALSE(container.read(chatsTabAvailableProvider));
  EXPECT_FALSE(container.read(contactsTabAvailableProvider));
  EXPECT_TRUE(container.read(isWireModulePresentProvider(u"CONTACT"_s)));
}

}  // namespace
}  // namespace halvoren
