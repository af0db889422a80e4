// The forms' controllers and read providers over a scripted server in virtual time: the submission history
// page by page (a refresh and a further page never mix), the submit controller's states, and one fetch of
// a fill view for every screen naming the same form.
#include "app/features/forms/application/form_providers.h"
#include "app/features/forms/application/form_submit_controller.h"
#include "app/features/forms/application/my_form_submissions_controller.h"

#include "foundation/async/fake_clock.h"
#include "foundation/di/provider_container.h"
#include "foundation/http/fake_http_transport.h"
#include "foundation/http/http_client.h"
#include "foundation/testing/run_async.h"
#include "foundation/testing/settle_ui.h"
#include "halvoren_api/api/forms_api.h"

#include <gtest/gtest.h>

#include <memory>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

Json formsEnvelope(Json data) {
  return {{"success", true}, {"data", std::move(data)}, {"error", nullptr}, {"meta", {{"requestId", "r"}}}};
}

// Page `page` of `total` pages of 20, ids page*100 + i; `tag` marks the replies of one load apart.
FakeReply historyPage(int page, int total, int tag = 0) {
  Json items = Json::array();
  for (int i = 0; i < 20; ++i) {
    items.push_back({{"id", page * 100 + i + tag},
                     {"formId", 5},
                     {"formTitle", "Camp"},
                     {"formVersionNo", 1},
                     {"personId", 3},
                     {"status", "DONE"},
                     {"answers", Json::object()},
                     {"createdAt", "2027-01-01T10:00:00Z"},
                     {"updatedAt", "2027-01-01T10:00:00Z"}});
  }
  Json body = formsEnvelope(items);
  body["pagination"] = {{"page", page}, {"size", 20}, {"totalElements", total * 20}, {"totalPages", total}};
  return FakeReply::json(200, body);
}

FakeReply formsRefused(int status, const char* code) {
  return FakeReply::json(
      status, {{"success", false}, {"data", nullptr}, {"error", {{"code", code}, {"message", "no"}}}});
}

class FormsControllersTest : public ::testing::Test {
 protected:
  FormsControllersTest() {
    auto client = std::make_shared<foundation::HttpClient>(
        foundation::BaseOptions{.baseUrl = u"https://api.example.com"_s}, transport_);
    container_ = std::make_unique<foundation::ProviderContainer>(std::vector<foundation::Override>{
        formsRepositoryProvider.overrideWithValue(
            std::make_shared<FormsRepository>(std::make_shared<api::FormsApi>(client))),
    });
  }

  void settle() { foundation::testing::settleUi(clock_); }
  void advance(foundation::Duration d) {
    clock_.advance(d);
    settle();
  }
  void watchHistory() {
    history_ = container_->listen(myFormSubmissionsControllerProvider, [](const auto&, const auto&) {});
  }
  std::shared_ptr<MyFormSubmissionsController> history() {
    return container_->read(myFormSubmissionsControllerProvider.notifier());
  }
  // A copy: the value read is a temporary, so a pointer into it would dangle.
  std::optional<MyFormSubmissionsState> historyState() {
    const auto value = container_->read(myFormSubmissionsControllerProvider);
    if (const MyFormSubmissionsState* state = value.valueOrNull()) return *state;
    return std::nullopt;
  }
  void run(QCoro::Task<> task) { foundation::testing::runTask(clock_, std::move(task)); }

  foundation::FakeClock clock_;
  std::shared_ptr<foundation::FakeHttpTransport> transport_ =
      std::make_shared<foundation::FakeHttpTransport>(clock_);
  std::unique_ptr<foundation::ProviderContainer> container_;
  foundation::Subscription history_;
};

TEST_F(FormsControllersTest, TheHistoryLoadsPageAfterPageUntilTheLast) {
  transport_->enqueue(historyPage(0, 3));
  watchHistory();
  settle();
  ASSERT_TRUE(historyState().has_value());
  EXPECT_EQ(historyState()->items.size(), 20);
  EXPECT_EQ(historyState()->nextPage, 1);
  EXPECT_TRUE(historyState()->hasMore);

  transport_->enqueue(historyPage(1, 3));
  run(history()->loadMore());
  transport_->enqueue(historyPage(2, 3));
  run(history()->loadMore());
  EXPECT_EQ(historyState()->items.size(), 60);
  EXPECT_EQ(historyState()->items[59].id, 219);
  EXPECT_EQ(historyState()->nextPage, 3);
  EXPECT_FALSE(historyState()->hasMore);
  run(history()->loadMore());
  EXPECT_EQ(transport_->requests().size(), 3) << "nothing after the last page";

  transport_->enqueue(historyPage(0, 3, 50));
  run(history()->refresh());
  EXPECT_EQ(historyState()->items.size(), 20) << "a refresh shows only the first page again";
  EXPECT_EQ(historyState()->items[0].id, 50);
  EXPECT_EQ(historyState()->nextPage, 1);
}

TEST_F(FormsControllersTest, AFailedPageKeepsTheListAndMarksItForTheRetryRow) {
  transport_->enqueue(historyPage(0, 3));
  watchHistory();
  settle();
  transport_->enqueue(formsRefused(500, "INTERNAL"));
  run(history()->loadMore());
  EXPECT_EQ(historyState()->items.size(), 20);
  EXPECT_EQ(historyState()->nextPage, 1);
  EXPECT_FALSE(historyState()->isLoadingMore);
  EXPECT_TRUE(historyState()->loadMoreFailed) << "the list shows its retry row";
  transport_->enqueue(historyPage(1, 3));
  run(history()->loadMore());
  EXPECT_EQ(transport_->requests().last().url.query(), u"page=1&size=20"_s) << "the same page tried again";
  EXPECT_EQ(historyState()->items.size(), 40);
  EXPECT_FALSE(historyState()->loadMoreFailed);
}

TEST_F(FormsControllersTest, LoadMoreWaitsForAFirstPageThatLoadedWell) {
  transport_->enqueue(std::move(historyPage(0, 3)).withResponseDelay(5s));
  watchHistory();
  settle();
  run(history()->loadMore());
  EXPECT_EQ(transport_->requests().size(), 1) << "while the first page loads";
  advance(5s);

  transport_->enqueue(formsRefused(500, "INTERNAL"));
  container_->invalidate(myFormSubmissionsControllerProvider);
  settle();
  EXPECT_TRUE(container_->read(myFormSubmissionsControllerProvider).hasError());
  run(history()->loadMore());
  EXPECT_EQ(transport_->requests().size(), 2) << "after the first page failed";
}

TEST_F(FormsControllersTest, ARefreshAndAFurtherPageNeverMix) {
  transport_->enqueue(historyPage(0, 3));
  watchHistory();
  settle();

  // A further page that lands after a refresh started belongs to the list the refresh replaces.
  transport_->enqueue(std::move(historyPage(1, 3)).withResponseDelay(5s));
  transport_->enqueue(std::move(historyPage(0, 3, 50)).withResponseDelay(1s));
  QCoro::Task<> more = history()->loadMore();
  QCoro::Task<> refresh = history()->refresh();
  advance(1s);
  EXPECT_EQ(historyState()->items[0].id, 50);
  advance(4s);
  run(std::move(more));
  run(std::move(refresh));
  EXPECT_EQ(historyState()->items.size(), 20) << "the old second page was dropped";
  EXPECT_EQ(historyState()->nextPage, 1);
  EXPECT_FALSE(historyState()->isLoadingMore);

  // And a further page asked for while a refresh runs is not appended to the refreshed list either.
  transport_->enqueue(std::move(historyPage(0, 3, 70)).withResponseDelay(1s));
  transport_->enqueue(std::move(historyPage(1, 3)).withResponseDelay(5s));
  QCoro::Task<> second = history()->refresh();
  QCoro::Task<> later = history()->loadMore();
  advance(5s);
  run(std::move(second));
  run(std::move(later));
  EXPECT_EQ(historyState()->items.size(), 20);
  EXPECT_EQ(historyState()->items[0].id, 70);
  EXPECT_EQ(historyState()->nextPage, 1);

  transport_->enqueue(historyPage(1, 3, 70));
  run(history()->loadMore());
  EXPECT_EQ(historyState()->items.size(), 40) << "paging goes on from the refreshed list";
}

TEST_F(FormsControllersTest, ASubmitFailureIsTheStateAndIsRethrownUntilASuccess) {
  foundation::Subscription watch =
      container_->listen(formSubmitControllerProvider(5), [](const auto&, const auto&) {});
  settle();
  auto submit = container_->read(formSubmitControllerProvider(5).notifier());
  EXPECT_TRUE(container_->read(formSubmitControllerProvider(5)).hasValue());

  transport_->enqueue(std::move(formsRefused(409, "EVENTS.SESSION_FULL")).withResponseDelay(1s));
  QCoro::Task<> refused = submit->submit(FormAnswers());
  settle();
  EXPECT_TRUE(container_->read(formSubmitControllerProvider(5)).isLoading());
  advance(1s);
  try {
    foundation::testing::runTask(clock_, std::move(refused));
    ADD_FAILURE() << "the refusal was not rethrown";
  } catch (const FormsException& e) {
    EXPECT_EQ(e.reason(), FormsErrorReason::contextOptionUnavailable);
  }
  const auto failed = container_->read(formSubmitControllerProvider(5));
  ASSERT_TRUE(failed.hasError());
  EXPECT_FALSE(failed.isLoading());

  transport_->enqueue(FakeReply::bytes(200, {}));
  run(submit->submit(FormAnswers()));
  EXPECT_FALSE(container_->read(formSubmitControllerProvider(5)).hasError());
  EXPECT_FALSE(container_->read(formSubmitControllerProvider(5)).isLoading());
}

TEST_F(FormsControllersTest, AStoredSubmissionWhoseReplyIsUnreadableEndsDoneAndIsSentOnce) {
  foundation::Subscription watch =
      container_->listen(formSubmitControllerProvider(5), [](const auto&, const auto&) {});
  settle();
  transport_->enqueue(FakeReply::json(200, formsEnvelope({{"id", "not a number"}})));
  run(container_->read(formSubmitControllerProvider(5).notifier())->submit(FormAnswers()));
  const auto state = container_->read(formSubmitControllerProvider(5));
  EXPECT_FALSE(state.hasError()) << "the server stored it: no failure to report";
  EXPECT_FALSE(state.isLoading());
  EXPECT_EQ(transport_->requests().size(), 1);
}

TEST_F(FormsControllersTest, ScreensNamingOneFormShareOneFetch) {
  transport_->setResponder([](const foundation::TransportRequest& r) {
    const qint64 id = r.url.path().section(u'/', -2, -2).toLongLong();
    return FakeReply::json(
        200, formsEnvelope({{"id", id}, {"title", "F"}, {"formVersionNo", 1}, {"fields", Json::array()}}));
  });
  std::vector<foundation::Subscription> screens;
  for (qint64 id : {5, 5, 6}) {
    screens.push_back(container_->listen(formFillViewProvider(id), [](const auto&, const auto&) {}));
  }
  settle();
  EXPECT_EQ(transport_->requests().size(), 2);
  EXPECT_TRUE(container_->read(formFillViewProvider(5)).hasValue());
  screens.clear();
  settle();
  EXPECT_FALSE(container_->exists(formFillViewProvider(5))) << "dropped when no screen watches it";
}

}  // namespace
}  // namespace halvoren
