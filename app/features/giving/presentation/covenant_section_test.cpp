// The church page's covenant section: when it shows nothing, what its row says, the confirmed check, the tap
// that opens the wizard, and how it follows the session.
#include "app/features/giving/presentation/covenant_section.h"
#include "app/features/giving/presentation/covenant_body_text.h"
#include "app/features/giving/presentation/covenant_confirmed_check.h"

#include "app/core/api/api_providers.h"
#include "app/core/api/api_test_support.h"
#include "app/core/auth/auth_state_controller.h"
#include "app/core/navigation/app_router.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/giving/application/commitment_providers.h"
#include "app/features/membership/application/my_workspaces_providers.h"

#include "foundation/async/error.h"
#include "foundation/router/router.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

#include <memory>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

using Campaigns = QList<CommitmentCampaignSummary>;

// The row the section is given to build: what it was made with.
class CovenantTestRow : public QWidget {
 public:
  CovenantTestRow(const QString& title, const QString& subtitle, QWidget* trailing,
                  std::function<void()> onTap, QWidget* parent)
      : QWidget(parent), title(title), subtitle(subtitle), trailing(trailing), onTap(std::move(onTap)) {
    if (trailing) trailing->setParent(this);
  }
  QString title;
  QString subtitle;
  QWidget* trailing;
  std::function<void()> onTap;
};

QWidget* covenantTestRow(char32_t, const QString& title, const QString& subtitle, QWidget* trailing,
                         std::function<void()> onTap, QWidget* parent) {
  return new CovenantTestRow(title, subtitle, trailing, std::move(onTap), parent);
}

QCoro::Task<Campaigns> covenantListAfter(foundation::FakeClock* clock) {
  co_await clock->delay(1h);
  co_return Campaigns();
}

QCoro::Task<Campaigns> covenantListFails(foundation::Ref) {
  throw foundation::StateError(u"offline"_s);
  co_return Campaigns();
}

QCoro::Task<QString> covenantSlugFails(foundation::Ref) {
  throw foundation::StateError(u"No active workspace"_s);
  co_return QString();
}

CommitmentCampaignSummary covenantSummary(const char* state, const char* title = "Church covenant") {
  return CommitmentCampaignSummary{1, QString::fromUtf8(title), QString::fromUtf8(state), 2, 5};
}

class CovenantSectionTest : public testing::ApiClientFixture {
 protected:
  CovenantSectionTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~CovenantSectionTest() override {
    window_.reset();
    container_.reset();
    foundation::testing::settleUi(clock);
    clearApplicationTheme();
  }

  // The section for "grace" inside a shown window, over these overrides and a router at "/c/grace".
  CovenantSection* show(std::vector<foundation::Override> overrides) {
    std::vector<foundation::Route> routes;
    for (const QString& pattern : {u"/c/:slug"_s, u"/c/:slug/covenant"_s})
      routes.push_back(
          foundation::Route::screen(pattern, [](const foundation::RouteState&) { return new QWidget; }));
    router_ = std::make_shared<foundation::Router>(foundation::Router::Options{routes, {}, u"/c/grace"_s});
    overrides.push_back(appRouterProvider.overrideWithValue(router_));
    overrides.push_back(apiClientProvider.overrideWithValue(client));
    container_ = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    window_ = std::make_unique<QWidget>();
    window_->setLocale(QLocale(QLocale::English));
    window_->resize(400, 200);
    auto* section = new CovenantSection(*container_, u"grace"_s, covenantTestRow, window_.get());
    window_->show();
    settle();
    return section;
  }
  void settle() { foundation::testing::settleUi(clock); }
  static CovenantTestRow* rowOf(CovenantSection* section) {
    return dynamic_cast<CovenantTestRow*>(section->row());
  }

  std::shared_ptr<foundation::Router> router_;
  std::unique_ptr<foundation::ProviderContainer> container_;
  std::unique_ptr<QWidget> window_;
};

TEST_F(CovenantSectionTest, ShowsNothingUntilTheCurrentChurchHasCampaigns) {
  const Campaigns one = {covenantSummary("IN_PROGRESS")};
  const struct {
    const char* label;
    std::vector<foundation::Override> overrides;
  } cases[] = {
      {"another church is current",
       {currentWorkspaceSlugProvider.overrideWithValue(u"hope"_s),
        myCommitmentCampaignsProvider.overrideWithValue(one)}},
      {"no current church",
       {currentWorkspaceSlugProvider.overrideWith(covenantSlugFails),
        myCommitmentCampaignsProvider.overrideWithValue(one)}},
      {"the list loads",
       {currentWorkspaceSlugProvider.overrideWithValue(u"grace"_s),
        myCommitmentCampaignsProvider.overrideWith(
            [this](foundation::Ref) { return covenantListAfter(&clock); })}},
      {"the list failed",
       {currentWorkspaceSlugProvider.overrideWithValue(u"grace"_s),
        myCommitmentCampaignsProvider.overrideWith(covenantListFails)}},
      {"no campaigns",
       {currentWorkspaceSlugProvider.overrideWithValue(u"grace"_s),
        myCommitmentCampaignsProvider.overrideWithValue(Campaigns())}},
  };
  for (const auto& c : cases) {
    CovenantSection* section = show(c.overrides);
    EXPECT_FALSE(section->isVisible()) << c.label;
    EXPECT_EQ(section->row(), nullptr) << c.label;
  }
  // The list that was still loading ends, so that nothing waits past the test.
  clock.advance(2h);
  settle();
}

TEST_F(CovenantSectionTest, OneCampaignShowsItsTitleAndState) {
  CovenantSection* section = show({currentWorkspaceSlugProvider.overrideWithValue(u"grace"_s),
                                   myCommitmentCampaignsProvider.overrideWithValue(
                                       Campaigns{covenantSummary("DECLINED", "Volunteer pledge")})});
  ASSERT_TRUE(section->isVisible());
  CovenantTestRow* row = rowOf(section);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->objectName(), u"showcase-covenant-row"_s);
  EXPECT_EQ(row->title, u"Volunteer pledge"_s);
  EXPECT_EQ(row->subtitle, u"You declined · Start over"_s);
  EXPECT_EQ(row->trailing, nullptr);
  EXPECT_EQ(section->findChild<CovenantConfirmedCheck*>(), nullptr);
}

TEST_F(CovenantSectionTest, EveryCampaignConfirmedCarriesTheCheck) {
  CovenantSection* section = show({currentWorkspaceSlugProvider.overrideWithValue(u"grace"_s),
                                   myCommitmentCampaignsProvider.overrideWithValue(Campaigns{
                                       covenantSummary("CONFIRMED"), covenantSummary("CONFIRMED")})});
  CovenantTestRow* row = rowOf(section);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->title, u"Confirmed documents"_s);
  EXPECT_EQ(row->subtitle, u"2 documents"_s);
  ASSERT_NE(row->trailing, nullptr);
  EXPECT_EQ(row->trailing->objectName(), u"showcase-covenant-confirmed-check"_s);
}

TEST_F(CovenantSectionTest, ATapOpensTheWizardAboveTheChurchPage) {
  CovenantSection* section =
      show({currentWorkspaceSlugProvider.overrideWithValue(u"grace"_s),
            myCommitmentCampaignsProvider.overrideWithValue(Campaigns{covenantSummary("IN_PROGRESS")})});
  ASSERT_NE(rowOf(section), nullptr);
  rowOf(section)->onTap();
  settle();
  EXPECT_EQ(router_->location(), u"/c/grace/covenant"_s);
}

TEST_F(CovenantSectionTest, FollowsTheSessionThroughTheCampaignList) {
  transport->setResponder([](const foundation::TransportRequest&) {
    return FakeReply::json(200, {{"success", true},
                                 {"data", Json::array({{{"campaignId", 1},
                                                        {"title", "Church covenant"},
                                                        {"campaignStatus", "OPEN"},
                                                        {"myState", "IN_PROGRESS"},
                                                        {"agreedCount", 2},
                                                        {"totalItems", 5}}})},
                                 {"error", nullptr},
                                 {"meta", {{"requestId", "r"}}}});
  });
  CovenantSection* section = show({currentWorkspaceSlugProvider.overrideWithValue(u"grace"_s)});
  EXPECT_FALSE(section->isVisible()) << "signed out: no campaigns";
  container_->read(authStateControllerProvider.notifier())->setState(AuthState::authenticated(u"1"_s));
  settle();
  ASSERT_TRUE(section->isVisible());
  EXPECT_EQ(rowOf(section)->subtitle, u"2 of 5 · Continue"_s);
  container_->read(authStateControllerProvider.notifier())->setState(AuthState::unauthenticated());
  settle();
  EXPECT_FALSE(section->isVisible());
  EXPECT_EQ(section->row(), nullptr);
}

TEST_F(CovenantSectionTest, ABodyTextOfBlankLinesShowsNothing) {
  window_ = std::make_unique<QWidget>();
  auto* empty = new CovenantBodyText(u"\n  \n"_s, std::nullopt, window_.get());
  auto* full = new CovenantBodyText(u"One\ntwo\n\n> Quoted"_s, std::nullopt, window_.get());
  EXPECT_TRUE(empty->blocks().isEmpty());
  EXPECT_EQ(empty->sizeHint().height(), 0);
  ASSERT_EQ(full->blocks().size(), 2);
  EXPECT_TRUE(full->blocks()[1].isQuote);
  // Two lines of 20 pixels, the 12-pixel gap, one line of 20 pixels.
  EXPECT_EQ(full->heightForWidth(400), 72);
}

}  // namespace
}  // namespace halvoren
