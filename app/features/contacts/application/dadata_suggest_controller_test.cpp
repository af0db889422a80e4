// The address suggestion controller on the fake clock, over a repository whose answers the test releases:
// the 3-character threshold, the 300 ms pause that leaves one query per burst, trimmed queries, answers of
// superseded queries dropped, failures that clear the list quietly, and dismiss.
#include "app/features/contacts/application/dadata_suggest_controller.h"

#include "foundation/async/completer.h"
#include "foundation/async/debug_print.h"
#include "foundation/async/fake_clock.h"
#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

api::DaDataAddressSuggestion suggestedAddress(const QString& value) {
  api::DaDataAddressSuggestion s;
  s.value = value;
  return s;
}

// Records each query and answers it when the test says so.
class ScriptedSuggestions : public DaDataSuggestRepository {
 public:
  QCoro::Task<QList<api::DaDataAddressSuggestion>> suggestAddress(QString query) override {
    queries.append(query);
    foundation::Completer<QList<api::DaDataAddressSuggestion>> answer;
    answers.append(answer);
    co_return co_await answer.future();
  }
  QStringList queries;
  QList<foundation::Completer<QList<api::DaDataAddressSuggestion>>> answers;
};

class DaDataSuggestControllerTest : public ::testing::Test {
 protected:
  // Queries left unanswered would keep their coroutines waiting past the test.
  void TearDown() override {
    for (auto& answer : repository->answers) answer.tryComplete({});
    settle();
  }
  void type(const QString& text) { controller.onAddressQueryChanged(text); }
  void settle() { foundation::testing::settleUi(); }
  const DaDataSuggestState& state() const { return controller.state(); }

  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  std::shared_ptr<ScriptedSuggestions> repository = std::make_shared<ScriptedSuggestions>();
  DaDataSuggestController controller{repository, clock};
};

TEST_F(DaDataSuggestControllerTest, AShortTextClearsAtOnceAndALongOneIsAskedAfterThePause) {
  struct Case {
    QString text;
    bool loading;
    bool asked;
  };
  const Case cases[] = {
      {u"Мо"_s, false, false},
      {u"  Мо  "_s, false, false},
      {u"Мос"_s, true, true},
      {u"   Mos   "_s, true, true},
  };
  for (const Case& c : cases) {
    repository->queries.clear();
    controller.dismiss();
    type(c.text);
    EXPECT_EQ(state().activeTarget, DaDataSuggestTarget::address) << c.text.toStdString();
    EXPECT_EQ(state().isLoading, c.loading) << c.text.toStdString();
    EXPECT_TRUE(state().addresses.isEmpty());
    clock->advance(299ms);
    settle();
    EXPECT_TRUE(repository->queries.isEmpty()) << "asked before the pause: " << c.text.toStdString();
    clock->advance(1ms);
    settle();
    EXPECT_EQ(repository->queries, c.asked ? QStringList{c.text.trimmed()} : QStringList{})
        << c.text.toStdString();
  }
}

TEST_F(DaDataSuggestControllerTest, QuickTypingSendsOneQueryForTheLastText) {
  const QString word = u"Moscow"_s;
  for (qsizetype n = 1; n <= word.size(); ++n) {
    type(word.left(n));
    clock->advance(299ms);
    settle();
  }
  type(u" Moscow  "_s);
  EXPECT_TRUE(repository->queries.isEmpty());
  clock->advance(300ms);
  settle();
  EXPECT_EQ(repository->queries, QStringList{u"Moscow"_s});
  EXPECT_TRUE(state().isLoading);
  repository->answers[0].complete({suggestedAddress(u"г Москва"_s)});
  settle();
  EXPECT_FALSE(state().isLoading);
  ASSERT_EQ(state().addresses.size(), 1);
  EXPECT_EQ(state().addresses[0].value, u"г Москва"_s);
}

TEST_F(DaDataSuggestControllerTest, OnlyTheAnswerOfTheLatestQueryIsApplied) {
  struct Case {
    const char* what;
    bool olderFirst;
  };
  for (const Case& c : {Case{"the older answer arrives first", true}, Case{"it arrives last", false}}) {
    controller.dismiss();
    repository->queries.clear();
    repository->answers.clear();
    type(u"Тверская"_s);
    clock->advance(300ms);
    type(u"Тверская 1"_s);
    clock->advance(300ms);
    settle();
    ASSERT_EQ(repository->queries, (QStringList{u"Тверская"_s, u"Тверская 1"_s})) << c.what;
    auto older = repository->answers[0];
    auto newer = repository->answers[1];
    if (c.olderFirst) {
      older.complete({suggestedAddress(u"old"_s)});
      settle();
      EXPECT_TRUE(state().addresses.isEmpty()) << c.what;
      EXPECT_TRUE(state().isLoading) << c.what;
      newer.complete({suggestedAddress(u"new"_s)});
    } else {
      newer.complete({suggestedAddress(u"new"_s)});
      settle();
      older.complete({suggestedAddress(u"old"_s)});
    }
    settle();
    ASSERT_EQ(state().addresses.size(), 1) << c.what;
    EXPECT_EQ(state().addresses[0].value, u"new"_s) << c.what;
    EXPECT_FALSE(state().isLoading) << c.what;
  }
}

TEST_F(DaDataSuggestControllerTest, AFailureClearsTheListQuietlyAndIsPrinted) {
  type(u"Невский"_s);
  clock->advance(300ms);
  settle();
  repository->answers[0].complete({suggestedAddress(u"Невский пр-кт"_s)});
  settle();
  ASSERT_EQ(state().addresses.size(), 1);

  foundation::DebugPrintCapture capture;
  type(u"Невский 2"_s);
  EXPECT_EQ(state().addresses.size(), 1) << "the previous suggestions stay while the next one waits";
  clock->advance(300ms);
  settle();
  repository->answers[1].completeError(std::make_exception_ptr(std::runtime_error("timed out")));
  settle();
  EXPECT_TRUE(state().addresses.isEmpty());
  EXPECT_FALSE(state().isLoading);
  EXPECT_EQ(state().activeTarget, DaDataSuggestTarget::address);
  ASSERT_EQ(capture.lines().size(), 1);
  EXPECT_TRUE(capture.lines()[0].startsWith(u"[DaDataSuggest] DaDataSuggestTarget.address query failed: "_s))
      << capture.lines()[0].toStdString();
}

TEST_F(DaDataSuggestControllerTest, DismissCancelsTheWaitingQueryAndDropsTheOneInFlight) {
  type(u"Арбат"_s);
  controller.dismiss();
  EXPECT_EQ(state(), DaDataSuggestState{});
  clock->advance(1s);
  settle();
  EXPECT_TRUE(repository->queries.isEmpty()) << "a dismissed text is never asked";

  type(u"Арбат"_s);
  clock->advance(300ms);
  settle();
  ASSERT_EQ(repository->queries.size(), 1);
  controller.dismiss();
  repository->answers[0].complete({suggestedAddress(u"ул Арбат"_s)});
  settle();
  EXPECT_EQ(state(), DaDataSuggestState{}) << "a late answer brings the list back after a choice";

  // Shortening the text below three characters drops the answer in flight too.
  type(u"Арбат"_s);
  clock->advance(300ms);
  settle();
  type(u"Ар"_s);
  repository->answers[1].complete({suggestedAddress(u"ул Арбат"_s)});
  settle();
  EXPECT_TRUE(state().addresses.isEmpty());
  EXPECT_FALSE(state().isLoading);
}

TEST(DaDataSuggestStateTest, TextForms) {
  DaDataSuggestState state;
  EXPECT_EQ(toString(state),
            u"DaDataSuggestState(activeTarget: null, parties: 0, addresses: 0, isLoading: false)"_s);
  state.activeTarget = DaDataSuggestTarget::address;
  state.addresses = {suggestedAddress(u"a"_s), suggestedAddress(u"b"_s)};
  state.isLoading = true;
  EXPECT_EQ(toString(state),
            u"DaDataSuggestState(activeTarget: DaDataSuggestTarget.address, parties: 0, "
            u"addresses: 2, isLoading: true)"_s);
}

}  // namespace
}  // namespace halvoren
