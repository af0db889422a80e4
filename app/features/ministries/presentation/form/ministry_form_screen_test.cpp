// ctest-label: realtime (the local database answers from its own thread)
// The ministry form on a scripted server: what each mode shows and to whom, the parents the picker offers,
// choosing, clearing and keeping a parent, the texts of a blank name and a refusal, archiving.
#include "app/features/ministries/presentation/form/ministry_form_screen.h"

#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/features/ministries/application/ministries_http_test_support.h"
#include "app/features/ministries/application/ministries_list_controller.h"
#include "app/features/ministries/application/ministry_form_controller.h"
#include "app/features/ministries/application/ministry_providers.h"

#include "foundation/async/shared_future.h"
#include "foundation/testing/settle_ui.h"
#include "foundation/testing/widget_keys.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::Json;

QList<Ministry> ministriesOf(const QList<MinistryPtr>& list) {
  QList<Ministry> values;
  for (const MinistryPtr& m : list) values.append(*m);
  return values;
}

QList<qint64> idsOf(const QList<Ministry>& list) {
  QList<qint64> ids;
  for (const Ministry& m : list) ids.append(m.id);
  return ids;
}

class MinistryParentsTest : public testing::MinistriesHttpFixture {};

TEST_F(MinistryParentsTest, TheParentsOfferedLeaveOutTheMinistryItsSubtreeAndArchivedOnes) {
  // A (1) ← B (2) ← C (3); D (4) archived; "alpha" (5) and "Zeta" (6) at the top; E (7) under Zeta; a cycle
  // X (8) ↔ Y (9).
  const QList<Ministry> all = ministriesOf({
      ministry(1, u"A-team"_s),
      ministry(2, u"B-team"_s, {{"parentId", 1}}),
      ministry(3, u"C-team"_s, {{"parentId", 2}}),
      ministry(4, u"D-team"_s, {{"archivedAt", "2025-02-01T10:00:00.000Z"}}),
      ministry(6, u"Zeta"_s),
      ministry(5, u"alpha"_s),
      ministry(7, u"E-team"_s, {{"parentId", 6}}),
      ministry(8, u"X-team"_s, {{"parentId", 9}}),
      ministry(9, u"Y-team"_s, {{"parentId", 8}}),
  });
  struct Case {
    const char* name;
    std::optional<qint64> edited;
    QList<qint64> offered;
  };
  const std::vector<Case> cases = {
      {"a new ministry: all but the archived one, by lower-cased name",
       std::nullopt,
       {1, 5, 2, 3, 7, 8, 9, 6}},
      {"editing the root A: neither A, its child B nor its grandchild C", 1, {5, 7, 8, 9, 6}},
      {"editing B: its parent A stays, its child C goes", 2, {1, 5, 7, 8, 9, 6}},
      {"editing a leaf", 3, {1, 5, 2, 7, 8, 9, 6}},
      {"editing X on a cycle: the walk ends at X again", 8, {1, 5, 2, 3, 7, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<Ministry> edited;
    for (const Ministry& m : all) {
      if (c.edited && m.id == *c.edited) edited = m;
    }
    EXPECT_EQ(idsOf(eligibleMinistryParents(all, edited ? &*edited : nullptr)), c.offered);
  }
}

class MinistryFormScreenTest : public testing::MinistriesHttpFixture {
 protected:
  MinistryFormScreenTest() { setApplicationTheme(HalvorenTheme::light()); }
  std::vector<foundation::Override> overrides() override {
    auto list = testing::MinistriesHttpFixture::overrides();
    std::vector<foundation::Route> routes;
    for (const QString& pattern : {u"/home"_s, u"/ministries/:ministryId/edit"_s, u"/ministries/create"_s})
      routes.push_back(
          foundation::Route::screen(pattern, [](const foundation::RouteState&) { return new QWidget; }));
    router = std::make_shared<foundation::Router>(foundation::Router::Options{routes, {}, u"/home"_s});
    list.push_back(appRouterProvider.overrideWithValue(router));
    list.push_back(canManageMinistriesProvider.overrideWith([this](foundation::Ref&) { return canManage; }));
    return list;
  }
  void SetUp() override {
    MinistriesHttpFixture::SetUp();
    // The workspace's tree: Music (5) ← Choir (12) ← Kids choir (13); Youth (20); Old (21) archived.
    answer(u"GET /api/v1/ministries"_s,
           okPage(Json::array({ministryJson(5, u"Music"_s), ministryJson(12, u"Choir"_s, {{"parentId", 5}}),
                               ministryJson(13, u"Kids choir"_s, {{"parentId", 12}}),
                               ministryJson(20, u"Youth"_s),
                               ministryJson(21, u"Old"_s, {{"archivedAt", "2025-02-01T10:00:00.000Z"}})})));
  }
  ~MinistryFormScreenTest() override {
    window_.reset();
    foundation::testing::settleUi(*clock);
    clearApplicationTheme();
  }

  MinistryFormScreen* open(MinistryPtr ministry, bool withClose = false) {
    window_ = std::make_unique<QWidget>();
    window_->resize(420, 1200);
    std::function<void()> close;
    if (withClose) close = [this] { ++closeCount_; };
    screen_ = new MinistryFormScreen(*container, std::move(ministry), close, window_.get());
    screen_->setGeometry(window_->rect());
    window_->show();
    // The list comes from the table once the first sync has written it, on the database's own thread.
    EXPECT_TRUE(foundation::testing::spinUntil([this] { return listLoaded(); }, std::chrono::seconds(20)));
    settle();
    return screen_;
  }
  bool listLoaded() const {
    const auto list = container->read(ministriesListControllerProvider);
    return list.valueOrNull() && !list.valueOrNull()->isEmpty();
  }
  void settle() { foundation::testing::settleUi(*clock); }
  QWidget* find(const QString& key) const { return foundation::testing::findShownKey(*window_, key); }
  void click(const QString& key) {
    foundation::testing::clickCentre(find(key), key);
    settle();
  }
  QString textOf(const QString& key) const {
    auto* label = qobject_cast<KitLabel*>(find(key));
    return label ? label->text() : u"<none>"_s;
  }
  const MinistryFormState& state() const {
    return container->read(ministryFormControllerProvider(MinistryFormKey{screen_->ministry()}).notifier())
        ->state();
  }
  // The keys of the picker's rows, top to bottom.
  QStringList pickerRows() const {
    QStringList keys;
    QWidget* list = find(u"ministry-parent-list"_s);
    if (!list) return keys;
    QList<QWidget*> rows;
    for (QWidget* w : list->findChildren<QWidget*>()) {
      if (w->isVisible() && w->objectName().startsWith(u"ministry-parent-"_s) &&
          w->objectName() != u"ministry-parent-check"_s)
        rows.append(w);
    }
    std::sort(rows.begin(), rows.end(), [](QWidget* a, QWidget* b) {
      return a->mapTo(a->window(), QPoint()).y() < b->mapTo(b->window(), QPoint()).y();
    });
    for (QWidget* w : rows) keys.append(w->objectName());
    return keys;
  }
  MinistryPtr choir(const char* role = "ADMIN") {
    return ministry(12, u"Choir"_s, {{"parentId", 5}, {"viewerRole", role}, {"description", "Sings"}});
  }

  bool canManage = true;
  std::shared_ptr<foundation::Router> router;
  std::unique_ptr<QWidget> window_;
  MinistryFormScreen* screen_ = nullptr;
  int closeCount_ = 0;
};

TEST_F(MinistryFormScreenTest, TheCreateFormHasTheParentRowTheChatSwitchAndTheNote) {
  canManage = false;
  open(nullptr);
  EXPECT_EQ(textOf(u"ministry-form-parent-value"_s), u"No parent ministry"_s);
  EXPECT_NE(find(u"ministry-form-autochat"_s), nullptr);
  EXPECT_EQ(textOf(u"ministry-form-attendance-note"_s), u"Attendance is on by default."_s);
  EXPECT_EQ(find(u"ministry-form-attendance"_s), nullptr);
  EXPECT_EQ(find(u"ministry-form-archive"_s), nullptr);
  click(u"ministry-form-autochat-switch"_s);
  EXPECT_FALSE(state().autoCreateChat);
}

TEST_F(MinistryFormScreenTest, TheEditFormShowsTheParentToManagersAndArchiveToAdministrators) {
  struct Case {
    const char* role;
    bool canManage;
    bool parentRow;
    bool archiveRow;
  };
  const std::vector<Case> cases = {
      {"ADMIN", true, true, true},
      {"ADMIN", false, false, true},
      {"LEADER", true, true, false},
      {"RESPONSIBLE", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.role) + (c.canManage ? " managing" : " not managing"));
    canManage = c.canManage;
    container->invalidate(canManageMinistriesProvider);
    open(choir(c.role));
    EXPECT_EQ(find(u"ministry-form-parent"_s) != nullptr, c.parentRow);
    EXPECT_EQ(find(u"ministry-form-archive"_s) != nullptr, c.archiveRow);
    EXPECT_NE(find(u"ministry-form-attendance"_s), nullptr);
    EXPECT_EQ(find(u"ministry-form-autochat"_s), nullptr);
    if (c.parentRow) {
      EXPECT_EQ(textOf(u"ministry-form-parent-value"_s), u"Music"_s);
    }
  }
}

TEST_F(MinistryFormScreenTest, AParentTheListDoesNotHoldReadsADash) {
  open(ministry(12, u"Choir"_s, {{"parentId", 999}}));
  EXPECT_EQ(textOf(u"ministry-form-parent-value"_s), u"—"_s);
}

TEST_F(MinistryFormScreenTest, ThePickerOffersNoParentFirstThenTheEligibleByName) {
  open(choir());
  click(u"ministry-form-parent"_s);
  // Not Choir itself, nor Kids choir below it, nor the archived Old.
  EXPECT_EQ(pickerRows(),
            QStringList({u"ministry-parent-none"_s, u"ministry-parent-5"_s, u"ministry-parent-20"_s}));
  EXPECT_NE(find(u"ministry-parent-5"_s)->findChild<QWidget*>(u"ministry-parent-check"_s), nullptr)
      << "the current parent is checked";
}

TEST_F(MinistryFormScreenTest, ChoosingSavingDismissingAndClearingTheParent) {
  open(choir());
  click(u"ministry-form-parent"_s);
  click(u"ministry-parent-20"_s);
  EXPECT_NE(find(u"ministry-parent-list"_s), nullptr) << "a tap selects and the sheet stays open";
  EXPECT_EQ(state().parentId, 5) << "nothing reaches the form before Save";
  click(u"ministry-parent-save"_s);
  EXPECT_EQ(state().parentId, 20);
  EXPECT_EQ(textOf(u"ministry-form-parent-value"_s), u"Youth"_s);

  click(u"ministry-form-parent"_s);
  click(u"ministry-parent-none"_s);
  QTest::keyClick(find(u"ministry-parent-list"_s), Qt::Key_Escape);
  settle();
  EXPECT_EQ(find(u"ministry-parent-list"_s), nullptr);
  EXPECT_EQ(state().parentId, 20) << "a dismissed sheet keeps the parent";

  click(u"ministry-form-parent"_s);
  click(u"ministry-parent-none"_s);
  click(u"ministry-parent-save"_s);
  EXPECT_EQ(state().parentId, std::nullopt);
  EXPECT_EQ(textOf(u"ministry-form-parent-value"_s), u"No parent ministry"_s);
}

TEST_F(MinistryFormScreenTest, ABlankNameIsRefusedUnderTheField) {
  open(nullptr, /*withClose=*/true);
  auto* field = qobject_cast<HalvorenTextField*>(find(u"ministry-form-name"_s));
  ASSERT_NE(field, nullptr);
  QTest::keyClicks(field->input()->editor(), u"   "_s);
  settle();
  click(u"ministry-form-save"_s);
  EXPECT_EQ(state().nameError, u"Enter the ministry name"_s);
  EXPECT_TRUE(requestsTo(u"POST /api/v1/ministries"_s).isEmpty());
  EXPECT_EQ(closeCount_, 0);
}

TEST_F(MinistryFormScreenTest, ACycleRefusalShowsItsOwnTextAndACreateClosesThePane) {
  answer(u"POST /api/v1/ministries"_s, refused(409, "MINISTRY.PARENT_CYCLE", "cycle"));
  open(nullptr, /*withClose=*/true);
  auto* field = qobject_cast<HalvorenTextField*>(find(u"ministry-form-name"_s));
  ASSERT_NE(field, nullptr);
  QTest::keyClicks(field->input()->editor(), u"Band"_s);
  settle();
  foundation::testing::runAsync(*clock, [this]() -> QCoro::Task<> { co_await screen_->submit(); });
  settle();
  EXPECT_EQ(textOf(u"ministry-form-submit-error"_s),
            u"A ministry from its own subtree can't be the parent"_s);
  EXPECT_EQ(closeCount_, 0);
  script[u"POST /api/v1/ministries"_s] = {ok(ministryJson(30, u"Band"_s))};
  foundation::testing::runAsync(*clock, [this]() -> QCoro::Task<> { co_await screen_->submit(); });
  settle();
  EXPECT_EQ(closeCount_, 1);
}

TEST_F(MinistryFormScreenTest, ASavedEditPopsWithTheSavedMinistry) {
  answer(u"PATCH /api/v1/ministries/12"_s, ok(ministryJson(12, u"Renamed"_s, {{"parentId", 5}})));
  const MinistryPtr edited = choir();
  foundation::SharedFuture<std::any> result(router->push(u"/ministries/12/edit"_s, edited));
  settle();
  open(edited);
  foundation::testing::runAsync(*clock, [this]() -> QCoro::Task<> { co_await screen_->submit(); });
  settle();
  ASSERT_TRUE(result.isReady());
  const std::any value = result.result();
  const auto* saved = std::any_cast<MinistryPtr>(&value);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ((*saved)->name, u"Renamed"_s);
  EXPECT_TRUE(requestsTo(u"PUT /api/v1/ministries/12/parent"_s).isEmpty()) << "the parent did not change";
}

TEST_F(MinistryFormScreenTest, ArchivingAsksFirstAndThenGoesHome) {
  answer(u"DELETE /api/v1/ministries/12"_s, ok(nullptr));
  const MinistryPtr edited = choir();
  foundation::SharedFuture<std::any> result(router->push(u"/ministries/12/edit"_s, edited));
  settle();
  open(edited);
  click(u"ministry-form-archive"_s);
  click(u"halvoren-dialog-secondary"_s);
  EXPECT_TRUE(requestsTo(u"DELETE /api/v1/ministries/12"_s).isEmpty()) << "Cancel sends nothing";
  click(u"ministry-form-archive"_s);
  click(u"ministry-form-archive-confirm"_s);
  EXPECT_EQ(requestsTo(u"DELETE /api/v1/ministries/12"_s).size(), 1);
  EXPECT_EQ(router->location(), u"/home"_s);
  EXPECT_EQ(router->pages().size(), 1);
}

}  // namespace
}  // namespace halvoren
