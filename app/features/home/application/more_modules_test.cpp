#include "app/features/home/application/more_modules.h"

#include "app/features/home/application/home_shell_sources.h"
#include "foundation/async/microtask.h"
#include "foundation/di/provider_container.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

QStringList names(const QList<HomeModule>& modules) {
  QStringList out;
  for (const auto& m : modules) out << moduleIdName(m.id);
  return out;
}

ModuleFacts listed(QHash<QString, QString> access, bool guest = false) {
  MyWorkspaceMembership m;
  m.moduleAccess = std::move(access);
  return ModuleFacts{m, guest};
}

TEST(MoreModulesTest, AMemberSeesEveryModuleInRailOrder) {
  EXPECT_EQ(names(visibleMoreModules(listed({{u"EVENTS"_s, u"ALL"_s}}), true)),
            (QStringList{u"settings"_s, u"worship"_s, u"smallGroups"_s, u"ministries"_s, u"membership"_s,
                         u"idea"_s, u"forms"_s, u"calendar"_s, u"events"_s, u"tasks"_s}));
  EXPECT_FALSE(names(visibleMoreModules(listed({{u"EVENTS"_s, u"ALL"_s}}), false)).contains(u"membership"_s));
}

TEST(MoreModulesTest, AGuestSeesAtMostTheSixGuestModules) {
  EXPECT_EQ(
      names(visibleMoreModules(listed({{u"EVENTS"_s, u"ALL"_s}}, true), true)),
      (QStringList{u"settings"_s, u"worship"_s, u"smallGroups"_s, u"forms"_s, u"calendar"_s, u"events"_s}));
  // ...and only those the module rules show.
  EXPECT_EQ(names(visibleMoreModules(listed({{u"GROUPS"_s, u"MEMBERS"_s}, {u"FORMS"_s, u"DISABLED"_s}}, true),
                                     true)),
            (QStringList{u"settings"_s, u"worship"_s, u"calendar"_s}));
}

TEST(MoreModulesTest, BadgesFollowStageAndLiveCount) {
  const HomeModule groups = *openableHomeModule(ModuleId::smallGroups);
  const HomeModule songs = *openableHomeModule(ModuleId::worship);
  HomeModule offline = *openableHomeModule(ModuleId::settings);
  offline.badge = ModuleTileBadge::beta;  // a built-in tag on a module without a server code
  const struct {
    HomeModule module;
    ModuleStage stage;
    int count;
    ModuleTileBadge badge;
  } cases[] = {
      {groups, ModuleStage::ga, 3, ModuleTileBadge::counter},
      {groups, ModuleStage::beta, 3, ModuleTileBadge::beta},
      {groups, ModuleStage::ga, 0, ModuleTileBadge::none},
      {songs, ModuleStage::newRelease, 0, ModuleTileBadge::newRelease},
      {songs, ModuleStage::ga, 0, ModuleTileBadge::none},
      {offline, ModuleStage::ga, 0, ModuleTileBadge::beta},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(resolveModuleEntry(c.module, c.stage, c.count).badge, c.badge)
        << moduleIdName(c.module.id).toStdString() << " count " << c.count;
  }
}

TEST(MoreModulesTest, AComingSoonModuleIsListedDimmedWithTheSoonTagEvenWhenDisabled) {
  MyWorkspaceMembership m;
  m.moduleAccess = {{u"TASKS"_s, u"DISABLED"_s}};
  m.moduleStage = {{u"TASKS"_s, u"COMING_SOON"_s}};
  foundation::ProviderContainer container({
      myWorkspaceMembershipProvider.overrideWithValue(m),
      homeTasksAttentionCountProvider.overrideWithValue(HomeBadgeCount{4, true}),
  });
  auto sub = container.listen(moreModulesGridProvider, [](auto, auto) {});
  foundation::drainMicrotasks();
  const auto entries = container.read(moreModulesGridProvider);
  const auto it = std::find_if(entries.begin(), entries.end(),
                               [](const MoreModuleEntry& e) { return e.module.id == ModuleId::tasks; });
  ASSERT_NE(it, entries.end());
  EXPECT_EQ(it->badge, ModuleTileBadge::comingSoon);
  EXPECT_EQ(it->status, ModuleTileStatus::comingSoon);
  EXPECT_EQ(it->count, 4);
}

}  // namespace
}  // namespace halvoren
