// ctest-label: realtime (the local database answers from its own thread)
// The form's pane routes and router screens: the create location is never a group id, and a sub-screen
// opened without its group in the pane falls back to the group's entry screen.
#include "app/features/groups/presentation/form/groups_form_screens.h"

#include "app/core/navigation/route_table/app_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/groups/presentation/form/group_form_screen.h"
#include "app/features/groups/presentation/form/group_form_test_support.h"
#include "app/features/groups/presentation/form/manage_leaders_screen.h"

#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class GroupsFormScreensTest : public testing::GroupFormFixture {
 protected:
  GroupsFormScreensTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~GroupsFormScreensTest() override {
    foundation::testing::settleUi(*clock);
    clearApplicationTheme();
  }
  std::vector<foundation::Override> overrides() override {
    auto list = testing::GroupFormFixture::overrides();
    auto registry = std::make_shared<AppScreenRegistry>();
    registerGroupsFormScreens(*registry);
    registry->add(AppScreenRegistry::variantKey(u"/groups/:groupId"_s,
                                                QString::fromLatin1(RouteScreenVariants::kGroupEntry)),
                  [](foundation::ProviderContainer&, const foundation::RouteState& s) -> QWidget* {
                    auto* entry = new QWidget;
                    entry->setObjectName(u"entry-"_s + s.pathParameters.value(u"groupId"_s));
                    return entry;
                  });
    this->registry = registry;
    list.push_back(
        appScreenRegistryProvider.overrideWithValue(std::shared_ptr<const AppScreenRegistry>(registry)));
    return list;
  }
  // What the form's pane routes build for `location` and `extra`, kept alive by the test.
  QWidget* pane(const QString& location, std::any extra = {}) {
    std::vector<PaneRoute> routes;
    appendGroupsFormPaneRoutes(routes, container.get());
    QWidget* built = buildPaneRoute(routes, location, extra);
    if (built) built_.emplace_back(built);
    return built;
  }

  std::shared_ptr<AppScreenRegistry> registry;
  std::vector<std::unique_ptr<QWidget>> built_;
};

TEST_F(GroupsFormScreensTest, PaneRoutesBuildTheFormTheLeadersOrTheEntryScreen) {
  const SmallGroupPtr group42 = group(42, u"Alpha"_s);
  const struct {
    QString location;
    std::any extra;
    QString screen;
  } cases[] = {
      {u"/groups/create"_s, {}, u"group-form"_s},
      {u"/groups/create"_s, group42, u"group-form"_s},
      {u"/groups/42/edit"_s, group42, u"group-form"_s},
      {u"/groups/42/leaders"_s, group42, u"manage-leaders"_s},
      {u"/groups/42/edit"_s, {}, u"entry-42"_s},
      {u"/groups/42/leaders"_s, QString(u"not a group"_s), u"entry-42"_s},
  };
  for (const auto& c : cases) {
    QWidget* built = pane(c.location, c.extra);
    ASSERT_NE(built, nullptr) << c.location.toStdString();
    EXPECT_EQ(built->objectName(), c.screen) << c.location.toStdString();
  }
  auto* created = qobject_cast<GroupFormScreen*>(pane(u"/groups/create"_s, group42));
  ASSERT_NE(created, nullptr);
  EXPECT_FALSE(created->isEditing()) << "the create location never edits a group";
  EXPECT_EQ(pane(u"/groups/42/history"_s), nullptr);
}

TEST_F(GroupsFormScreensTest, RouterScreensNeedTheirGroup) {
  const AppScreenBuilder* edit = registry->builder(u"/groups/:groupId/edit"_s);
  ASSERT_NE(edit, nullptr);
  foundation::RouteState without;
  EXPECT_EQ((*edit)(*container, without), nullptr);
  foundation::RouteState with;
  with.extra = group(42, u"Alpha"_s);
  std::unique_ptr<QWidget> form((*edit)(*container, with));
  ASSERT_NE(qobject_cast<GroupFormScreen*>(form.get()), nullptr);
  EXPECT_TRUE(static_cast<GroupFormScreen*>(form.get())->isEditing());
  ASSERT_TRUE(registry->hasScreen(u"/groups/create"_s));
  ASSERT_TRUE(registry->hasScreen(u"/groups/:groupId/leaders"_s));
}

}  // namespace
}  // namespace halvoren
