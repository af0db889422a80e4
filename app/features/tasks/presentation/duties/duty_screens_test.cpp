// Which rotation screen each location builds, on the app's router and inside the tasks detail pane.
#include "app/features/tasks/presentation/duties/duty_screens.h"

#include "app/core/navigation/panes/pane_route_table.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/features/tasks/presentation/duties/duty_screens_test_support.h"
#include "app/features/tasks/presentation/duties/duty_template_card_screen.h"
#include "app/features/tasks/presentation/duties/duty_template_create_screen.h"
#include "app/features/tasks/presentation/duties/duty_templates_screen.h"

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class DutyScreensTest : public testing::DutyScreenTest {
 protected:
  DutyScreensTest() {
    show<QWidget>([](foundation::ProviderContainer&, QWidget* w) { return new QWidget(w); });
    registerDutyScreens(registry_);
  }
  // The screen the router's row `pattern` builds for `parameters` and `extra`, owned by the window.
  QWidget* build(const QString& pattern, QHash<QString, QString> parameters = {}, std::any extra = {}) {
    const AppScreenBuilder* builder = registry_.builder(pattern);
    if (!builder) return nullptr;
    foundation::RouteState state;
    state.pathParameters = std::move(parameters);
    state.extra = std::move(extra);
    QWidget* screen = (*builder)(*container_, state);
    if (screen) screen->setParent(window_.get());
    return screen;
  }

  AppScreenRegistry registry_;
};

TEST_F(DutyScreensTest, TheRouterRowsBuildTheRotationScreens) {
  EXPECT_NE(qobject_cast<DutyTemplatesScreen*>(build(u"/tasks/duty"_s)), nullptr);
  auto* card = qobject_cast<DutyTemplateCardScreen*>(
      build(u"/tasks/duty/:templateId"_s, {{u"templateId"_s, u"21"_s}}));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->templateId(), 21);
  for (const QString& bad : {u"abc"_s, u"0"_s, u"-3"_s, u""_s}) {
    EXPECT_EQ(build(u"/tasks/duty/:templateId"_s, {{u"templateId"_s, bad}}), nullptr) << bad.toStdString();
    EXPECT_EQ(build(u"/tasks/duty/:templateId/edit"_s, {{u"templateId"_s, bad}}), nullptr)
        << bad.toStdString();
  }
  auto* edit = qobject_cast<DutyTemplateCreateScreen*>(
      build(u"/tasks/duty/:templateId/edit"_s, {{u"templateId"_s, u"22"_s}}));
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->parentRoute(), u"/tasks/duty/22"_s);
}

TEST_F(DutyScreensTest, TheCreateRowStartsFromADraftExtraOrTheDefault) {
  DutyDraft draft;
  draft.title = u"Sound desk"_s;
  draft.rotationMode = u"FIXED"_s;
  draft.fixedAssigneeId = 12;
  const std::any extra = std::make_shared<const DutyDraft>(draft);
  EXPECT_TRUE(registry_.extraIs(QString::fromLatin1(kDutyDraftExtraType), extra));
  EXPECT_FALSE(registry_.extraIs(QString::fromLatin1(kDutyDraftExtraType), std::any(u"text"_s)));
  auto* form = qobject_cast<DutyTemplateCreateScreen*>(build(u"/tasks/duty/create"_s, {}, extra));
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->rotationMode(), u"FIXED"_s);
  EXPECT_EQ(form->fixedAssigneeId(), 12);
  EXPECT_TRUE(form->canSubmit());
  EXPECT_EQ(form->parentRoute(), u"/tasks/duty"_s);
  // Another extra counts as none: the default draft.
  auto* plain = qobject_cast<DutyTemplateCreateScreen*>(build(u"/tasks/duty/create"_s, {}, std::any(u"x"_s)));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->rotationMode(), u"ROUND_ROBIN"_s);
  EXPECT_TRUE(plain->pool().isEmpty());
  EXPECT_FALSE(plain->canSubmit());
}

TEST_F(DutyScreensTest, ThePaneOpensTheRotationScreensBeforeTheTaskRoutes) {
  auto overrides = data_.overrides(writes_, pickers_);
  overrides.push_back(appRouterProvider.overrideWithValue(router_));
  overrides.push_back(tasksPaneRoutesProvider.overrideWith(buildTasksPaneRoutesWithDuties));
  foundation::ProviderContainer container(std::move(overrides));
  const PaneRouteList routes = container.read(tasksPaneRoutesProvider);
  ASSERT_NE(routes, nullptr);
  const auto open = [&](const QString& location) {
    QWidget* screen = buildPaneRoute(*routes, location, {});
    if (screen) screen->setParent(window_.get());
    return screen;
  };
  auto* card = qobject_cast<DutyTemplateCardScreen*>(open(u"/tasks/duty/21"_s));
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->templateId(), 21);
  EXPECT_NE(qobject_cast<DutyTemplatesScreen*>(open(u"/tasks/duty"_s)), nullptr);
  EXPECT_NE(qobject_cast<DutyTemplateCreateScreen*>(open(u"/tasks/duty/21/edit"_s)), nullptr);
  // The create form and a bad id stay out of the pane; the tasks feature's own rows follow.
  EXPECT_EQ(open(u"/tasks/duty/create"_s), nullptr);
  EXPECT_EQ(open(u"/tasks/duty/x1"_s), nullptr);
  EXPECT_EQ(open(u"/tasks/projects"_s), nullptr);
  const auto last = std::find_if(routes->begin(), routes->end(),
                                 [](const PaneRoute& r) { return r.pattern == u"/tasks/:taskId"_s; });
  EXPECT_NE(last, routes->end());
  qDeleteAll(window_->findChildren<DutyTemplateCardScreen*>(Qt::FindDirectChildrenOnly));
  qDeleteAll(window_->findChildren<DutyTemplatesScreen*>(Qt::FindDirectChildrenOnly));
  qDeleteAll(window_->findChildren<DutyTemplateCreateScreen*>(Qt::FindDirectChildrenOnly));
}

}  // namespace
}  // namespace halvoren
