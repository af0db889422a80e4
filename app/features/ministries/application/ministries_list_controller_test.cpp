// ctest-label: realtime (the local database answers from its own thread)
// The ministries list: loading while not signed in with a workspace, the table first and then the server's
// list, a failed sync shown only while no ministry is on screen (and an outage never shown), the badge count,
// and a pin shown at once, put back when the server refuses it.
#include "app/features/ministries/application/ministries_list_controller.h"

#include "app/core/offline/list_sync_status.h"
#include "app/features/ministries/application/ministries_application_test_support.h"
#include "app/features/ministries/domain/ministries_exception.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::Json;
using testing::ministryReplyJson;
using testing::teamPageReply;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class MinistriesListControllerTest : public testing::MinistriesServerFixture {
 protected:
  void listen() {
    keep.push_back(container->listen(
        ministriesListControllerProvider,
        [this](const auto&, const foundation::AsyncValue<QList<Ministry>>& next) {
          if (const QList<Ministry>* list = next.valueOrNull()) history.append(describe(*list));
        },
        true));
    keep.push_back(container->listen(ministriesBadgeCountProvider, [](const auto&...) {}));
  }
  foundation::AsyncValue<QList<Ministry>> value() {
    return container->read(ministriesListControllerProvider);
  }
  std::shared_ptr<MinistriesListController> controller() {
    return container->read(ministriesListControllerProvider.notifier());
  }
  QString shown() {
    const auto v = value();
    if (!v.hasValue() || v.hasError()) return u"<none>"_s;
    return describe(*v.valueOrNull());
  }
  // "Zeta* Alpha beta": names in order, a star for a pin.
  static QString describe(const QList<Ministry>& list) {
    QStringList parts;
    for (const Ministry& m : list) parts.append(m.name + (m.isPinned ? u"*"_s : QString()));
    return parts.join(u' ');
  }
  bool setPinned(const Ministry& m, bool pinned) {
    return run([&]() -> QCoro::Task<bool> { co_return co_await controller()->setPinned(m, pinned); });
  }
  Ministry shownNamed(const QString& name) {
    const foundation::AsyncValue<QList<Ministry>> shownNow = value();
    for (const Ministry& m : *shownNow.valueOrNull()) {
      if (m.name == name) return m;
    }
    ADD_FAILURE() << "no " << name.toStdString();
    return {};
  }
  SyncStatus status() { return container->read(listSyncStatusProvider(u"ministries"_s)); }

  QStringList history;
};

TEST_F(MinistriesListControllerTest, WithoutAWorkspaceTheListStaysLoadingAsksNothingAndCannotPin) {
  for (AuthState session :
       {AuthState::unauthenticated(), AuthState::authenticatedNoWorkspace(), AuthState::sessionResolving()}) {
    start(session);
    listen();
    foundation::testing::settleUi();
    clock.advance(5s);
    foundation::testing::settleUi();
    EXPECT_TRUE(value().isLoading());
    EXPECT_FALSE(value().hasValue());
    EXPECT_EQ(container->read(ministriesBadgeCountProvider), 0);
    EXPECT_FALSE(setPinned(Ministry{.id = 1}, true));
    EXPECT_TRUE(transport->requests().isEmpty());
    keep.clear();
    container.reset();
  }
}

TEST_F(MinistriesListControllerTest, ShowsTheServersMinistriesInTableOrderAndCountsThem) {
  route(QString::fromUtf16(kList),
        teamPageReply(Json::array({ministryReplyJson(1, u"beta"_s), ministryReplyJson(2, u"Zeta"_s, true),
                                   ministryReplyJson(3, u"Alpha"_s)})));
  start(AuthState::authenticated(u"1"_s));
  listen();
  ASSERT_TRUE(waitFor([&] { return shown() == u"Zeta* Alpha beta"_s; })) << shown().toStdString();
  EXPECT_EQ(container->read(ministriesBadgeCountProvider), 3);
  EXPECT_EQ(hitsOf(QString::fromUtf16(kList)), 1);
}

TEST_F(MinistriesListControllerTest, AFailedSyncWithAnEmptyTableIsTheErrorButAnOutageIsAnEmptyList) {
  struct Case {
    const char* what;
    foundation::FakeReply reply;
    std::optional<MinistriesErrorReason> reason;
  };
  const Case cases[] = {
      {"a disabled module", errorReply(403, "MINISTRY.MODULE_DISABLED"),
       MinistriesErrorReason::moduleDisabled},
      {"a reply that cannot be read", foundation::FakeReply::json(200, {{"success", true}, {"data", "x"}}),
       MinistriesErrorReason::unknown},
      {"no connection", foundation::FakeReply::fail(foundation::HttpErrorKind::connectionError, u"down"_s),
       std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    route(QString::fromUtf16(kList), c.reply);
    hits.clear();
    start(AuthState::authenticated(u"1"_s));
    listen();
    ASSERT_TRUE(waitFor([&] { return hitsOf(QString::fromUtf16(kList)) >= 1 && !value().isLoading(); }));
    if (c.reason) {
      ASSERT_TRUE(waitFor([&] { return value().hasError(); }));
      try {
        std::rethrow_exception(value().error());
      } catch (const MinistriesException& e) {
        EXPECT_EQ(e.reason(), *c.reason);
      } catch (...) {
        ADD_FAILURE() << "the error is not the ministries failure";
      }
      EXPECT_NE(status().phase, SyncPhase::offline) << "a server fault is no outage";
    } else {
      ASSERT_TRUE(waitFor([&] { return status().phase == SyncPhase::offline; }));
      EXPECT_FALSE(value().hasError());
      EXPECT_EQ(shown(), u""_s);
    }
    keep.clear();
    container.reset();
    settleDatabase();
  }
}

TEST_F(MinistriesListControllerTest, ARefusedPinIsShownAtOnceThenPutBack) {
  route(QString::fromUtf16(kList),
        teamPageReply(Json::array({ministryReplyJson(1, u"Alpha"_s), ministryReplyJson(2, u"Beta"_s),
                                   ministryReplyJson(3, u"Gamma"_s, true)})));
  route(u"POST /api/v1/ministries/1/pin"_s, errorReply(403, nullptr, "Not yours"));
  start(AuthState::authenticated(u"1"_s));
  listen();
  ASSERT_TRUE(waitFor([&] { return shown() == u"Gamma* Alpha Beta"_s; })) << shown().toStdString();
  const int syncs = hitsOf(QString::fromUtf16(kList));
  history.clear();

  EXPECT_FALSE(setPinned(shownNamed(u"Alpha"_s), true));
  EXPECT_EQ(hitsOf(u"POST /api/v1/ministries/1/pin"_s), 1);
  // Pinned at once in the interim order (pinned first, then by descending id), then back unpinned.
  ASSERT_GE(history.size(), 2);
  EXPECT_EQ(history[0], u"Gamma* Alpha* Beta"_s);
  EXPECT_EQ(history[1], u"Gamma* Beta Alpha"_s);
  EXPECT_EQ(shown(), u"Gamma* Beta Alpha"_s);
  foundation::testing::settleUi();
  EXPECT_EQ(hitsOf(QString::fromUtf16(kList)), syncs) << "a refusal starts no sync";
}

TEST_F(MinistriesListControllerTest, AnAcceptedPinSyncsAndTheTableOrderReturns) {
  route(QString::fromUtf16(kList),
        teamPageReply(Json::array({ministryReplyJson(1, u"Alpha"_s), ministryReplyJson(2, u"Beta"_s)})));
  route(u"POST /api/v1/ministries/2/pin"_s, testing::envelopeReply(nullptr));
  start(AuthState::authenticated(u"1"_s));
  listen();
  ASSERT_TRUE(waitFor([&] { return shown() == u"Alpha Beta"_s; })) << shown().toStdString();
  const int syncs = hitsOf(QString::fromUtf16(kList));
  history.clear();
  route(
      QString::fromUtf16(kList),
      teamPageReply(Json::array({ministryReplyJson(1, u"Alpha"_s), ministryReplyJson(2, u"Beta"_s, true)})));

  EXPECT_TRUE(setPinned(shownNamed(u"Beta"_s), true));
  ASSERT_FALSE(history.isEmpty());
  EXPECT_EQ(history[0], u"Beta* Alpha"_s);
  ASSERT_TRUE(waitFor([&] { return hitsOf(QString::fromUtf16(kList)) == syncs + 1; }));
  EXPECT_TRUE(waitFor([&] { return shown() == u"Beta* Alpha"_s; }));

  // Unpinning puts the interim order by descending id until the table answers again.
  route(u"DELETE /api/v1/ministries/2/pin"_s, testing::envelopeReply(nullptr));
  route(QString::fromUtf16(kList),
        teamPageReply(Json::array({ministryReplyJson(1, u"Alpha"_s), ministryReplyJson(2, u"Beta"_s)})));
  history.clear();
  EXPECT_TRUE(setPinned(shownNamed(u"Beta"_s), false));
  ASSERT_FALSE(history.isEmpty());
  EXPECT_EQ(history[0], u"Beta Alpha"_s);
  EXPECT_TRUE(waitFor([&] { return shown() == u"Alpha Beta"_s; })) << shown().toStdString();
}

}  // namespace
}  // namespace halvoren
