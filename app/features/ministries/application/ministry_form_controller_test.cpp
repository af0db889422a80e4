// ctest-label: realtime (the local database answers from its own thread)
#include "app/features/ministries/application/ministry_form_controller.h"

#include "app/features/ministries/application/ministries_http_test_support.h"
#include "app/features/ministries/application/ministries_list_controller.h"

#include "app/core/storage/db/db_test_support.h"

#include "foundation/testing/settle_ui.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::Json;

const QString kList = u"GET /api/v1/ministries"_s;
const QString kCreate = u"POST /api/v1/ministries"_s;
const QString kUpdate = u"PATCH /api/v1/ministries/12"_s;
const QString kSetParent = u"PUT /api/v1/ministries/12/parent"_s;
const QString kDetach = u"DELETE /api/v1/ministries/12/parent"_s;
const QString kArchive = u"DELETE /api/v1/ministries/12"_s;

class MinistryFormControllerTest : public testing::MinistriesHttpFixture {
 protected:
  void SetUp() override {
    MinistriesHttpFixture::SetUp();
    answer(kList, okPage(Json::array()));
  }

  std::shared_ptr<MinistryFormController> open(MinistryPtr seed) {
    key = MinistryFormKey{std::move(seed)};
    keepAlive = container->listen(ministryFormControllerProvider(key), [](const auto&, const auto&) {});
    return container->read(ministryFormControllerProvider(key).notifier());
  }
  // Keeps the ministries list watched, as the list screen does, so that an invalidation syncs it again.
  void watchList() {
    listAlive = container->listen(ministriesListControllerProvider, [](const auto&, const auto&) {});
    testing::settleDatabase(*db, *clock);  // the sync reads where a capped listing stopped first
    ASSERT_FALSE(requestsTo(kList).isEmpty());
  }
  qsizetype listSyncs() {
    testing::settleDatabase(*db, *clock);
    return requestsTo(kList).size();
  }
  MinistryPtr submit(const std::shared_ptr<MinistryFormController>& c) {
    return foundation::testing::runAsync(*clock, [c]() -> QCoro::Task<MinistryPtr> {
      co_return co_await c->submit(u"fallback"_s, u"name required"_s, u"subtree"_s, u"too deep"_s);
    });
  }
  bool archive(const std::shared_ptr<MinistryFormController>& c) {
    return foundation::testing::runAsync(
        *clock, [c]() -> QCoro::Task<bool> { co_return co_await c->archive(u"fallback"_s); });
  }
  // Ministry 12 under ministry 5, described.
  MinistryPtr childOfFive() { return ministry(12, u"Choir"_s, {{"parentId", 5}, {"description", "Sings"}}); }

  MinistryFormKey key;
  foundation::Subscription keepAlive;
  foundation::Subscription listAlive;
};

TEST_F(MinistryFormControllerTest, StartsFromANewMinistryOrFromTheMinistry) {
  EXPECT_EQ(toString(open(nullptr)->state()),
            u"MinistryFormState(name: , description: , autoCreateChat: true, attendanceEnabled: true, "
            "parentId: null, submitting: false, nameError: null, submitError: null)"_s);
  const MinistryFormState edited =
      open(ministry(12, u"Choir"_s, {{"parentId", 5}, {"attendanceEnabled", false}}))->state();
  EXPECT_EQ(toString(edited),
            u"MinistryFormState(name: Choir, description: , autoCreateChat: true, "
            "attendanceEnabled: false, parentId: 5, submitting: false, nameError: null, "
            "submitError: null)"_s);
}

TEST_F(MinistryFormControllerTest, KeysAreTheSameMinistryObjectNotAnEqualOne) {
  const MinistryPtr a = ministry(5, u"Beta"_s);
  const MinistryPtr copy = std::make_shared<const Ministry>(*a);
  EXPECT_EQ(MinistryFormKey{a}, MinistryFormKey{a});
  EXPECT_FALSE(MinistryFormKey{a} == MinistryFormKey{copy});
  EXPECT_EQ(MinistryFormKey{}, MinistryFormKey{});
}

TEST_F(MinistryFormControllerTest, ABlankNameShowsTheScreensTextAndSendsNothingUntilTyped) {
  auto form = open(nullptr);
  form->setName(u"   "_s);
  EXPECT_EQ(submit(form), nullptr);
  EXPECT_EQ(form->state().nameError, u"name required"_s);
  EXPECT_FALSE(form->state().submitting);
  EXPECT_TRUE(requestsTo(kCreate).isEmpty());
  form->setName(u"   x"_s);
  EXPECT_EQ(form->state().nameError, std::nullopt);
}

TEST_F(MinistryFormControllerTest, CreateSendsTheTrimmedDraftWithItsParentAndAttendanceOn) {
  watchList();
  const qsizetype before = listSyncs();
  answer(kCreate, ok(ministryJson(30, u"Youth"_s, {{"parentId", 5}})));
  auto form = open(nullptr);
  form->setName(u"  Youth  "_s);
  form->setDescription(u"  Teens on Fridays "_s);
  form->setAutoCreateChat(false);
  form->setParent(5);
  const MinistryPtr saved = submit(form);
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->id, 30);
  EXPECT_EQ(bodyOf(kCreate), Json({{"name", "Youth"},
                                   {"description", "Teens on Fridays"},
                                   {"parentId", 5},
                                   {"attendanceEnabled", true},
                                   {"autoCreateChat", false}}));
  // The field keeps what was typed.
  EXPECT_EQ(form->state().name, u"  Youth  "_s);
  EXPECT_FALSE(form->state().submitting);
  EXPECT_EQ(listSyncs(), before + 1) << "the list is read again after a create";
}

TEST_F(MinistryFormControllerTest, CreateWithoutParentOrDescriptionLeavesBothOut) {
  answer(kCreate, ok(ministryJson(30, u"Youth"_s)));
  auto form = open(nullptr);
  form->setName(u"Youth"_s);
  form->setDescription(u"   "_s);
  ASSERT_NE(submit(form), nullptr);
  EXPECT_EQ(bodyOf(kCreate),
            Json({{"name", "Youth"}, {"attendanceEnabled", true}, {"autoCreateChat", true}}));
}

TEST_F(MinistryFormControllerTest, EditMovesTheMinistryOnlyWhenItsParentChanged) {
  struct Case {
    const char* name;
    Json seedParent;  // null: a top-level ministry
    std::optional<qint64> chosen;
    QStringList calls;
  };
  const std::vector<Case> cases = {
      {"top level stays top level", nullptr, std::nullopt, {kUpdate}},
      {"same parent", 5, 5, {kUpdate}},
      {"top level moved under 8", nullptr, 8, {kUpdate, kSetParent}},
      {"moved from 5 to 8", 5, 8, {kUpdate, kSetParent}},
      {"parent removed", 5, std::nullopt, {kUpdate, kDetach}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const qsizetype mark = transport->requests().size();
    script.clear();
    answer(kUpdate, ok(ministryJson(12, u"Choir"_s, {{"parentId", c.seedParent}})));
    answer(kSetParent, ok(ministryJson(12, u"Choir"_s, {{"parentId", 8}, {"memberCount", 99}})));
    answer(kDetach, ok(ministryJson(12, u"Choir"_s, {{"memberCount", 98}})));
    Json seedExtra = Json::object();
    if (!c.seedParent.is_null()) seedExtra["parentId"] = c.seedParent;
    auto form = open(ministry(12, u"Choir"_s, seedExtra));
    form->setParent(c.chosen);
    const MinistryPtr saved = submit(form);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(sentRequests(mark), c.calls);
    // The ministry of the last call is the saved one.
    const qint64 expectedCount = c.calls.size() == 1 ? 3 : (c.calls.last() == kSetParent ? 99 : 98);
    EXPECT_EQ(saved->memberCount, expectedCount);
    if (c.calls.contains(kSetParent)) {
      EXPECT_EQ(Json::parse(requestsTo(kSetParent).last().body.value_or(QByteArray()).toStdString()),
                Json({{"parentId", 8}}));
    }
  }
}

// A description the ministry had and the user emptied goes as the empty text, which clears it; left out, the
// old text would come back after a Save that reported success.
TEST_F(MinistryFormControllerTest, EditSendsNameAttendanceAndAnEmptiedDescriptionAsEmptyText) {
  struct Case {
    const char* name;
    MinistryPtr seed;
    QString typed;
    Json body;
  };
  const Case cases[] = {
      {"described, emptied",
       childOfFive(),
       u"  "_s,
       {{"name", "Choir 2"}, {"description", ""}, {"attendanceEnabled", false}}},
      {"described, changed",
       childOfFive(),
       u" Sings loud "_s,
       {{"name", "Choir 2"}, {"description", "Sings loud"}, {"attendanceEnabled", false}}},
      {"never described",
       ministry(12, u"Choir"_s),
       u""_s,
       {{"name", "Choir 2"}, {"attendanceEnabled", false}}},
  };
  for (const Case& c : cases) {
    answer(kUpdate, ok(ministryJson(12, u"Choir"_s)));
    auto form = open(c.seed);
    form->setName(u" Choir 2 "_s);
    form->setDescription(c.typed);
    form->setAttendanceEnabled(false);
    ASSERT_NE(submit(form), nullptr) << c.name;
    EXPECT_EQ(Json::parse(requestsTo(kUpdate).last().body.value_or(QByteArray()).toStdString()), c.body)
        << c.name;
  }
}

TEST_F(MinistryFormControllerTest, RefusalsShowTheTreeTextsOrTheServersMessageOrTheFallback) {
  struct Case {
    const char* name;
    int status;
    const char* code;
    std::optional<const char*> message;
    QString shown;
  };
  const std::vector<Case> cases = {
      {"a cycle, whatever the server says", 409, "MINISTRY.PARENT_CYCLE", "Cycle!", u"subtree"_s},
      {"too deep", 409, "MINISTRY.TREE_TOO_DEEP", "Deep!", u"too deep"_s},
      {"an archived parent", 409, "MINISTRY.PARENT_ARCHIVED", "The parent is archived",
       u"The parent is archived"_s},
      {"a refusal without a message", 409, "SOMETHING.ELSE", std::nullopt, u"fallback"_s},
      {"forbidden", 403, "FORBIDDEN", "Not yours", u"Not yours"_s},
  };
  watchList();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script.clear();
    answer(kList, okPage(Json::array()));
    answer(kCreate, refused(c.status, c.code, c.message));
    const qsizetype before = listSyncs();
    auto form = open(nullptr);
    form->setName(u"Youth"_s);
    form->setParent(5);
    EXPECT_EQ(submit(form), nullptr);
    EXPECT_EQ(form->state().submitError, c.shown);
    EXPECT_EQ(form->state().nameError, std::nullopt);
    EXPECT_FALSE(form->state().submitting);
    EXPECT_EQ(listSyncs(), before) << "a refusal leaves the list alone";
    keepAlive = {};
    foundation::testing::settleUi(*clock);
  }
}

TEST_F(MinistryFormControllerTest, ARefusedMoveAfterASavedUpdateShowsTheErrorAndLeavesTheList) {
  watchList();
  const qsizetype before = listSyncs();
  answer(kUpdate, ok(ministryJson(12, u"Choir"_s, {{"parentId", 5}})));
  answer(kSetParent, refused(409, "MINISTRY.PARENT_CYCLE", "Cycle"));
  auto form = open(childOfFive());
  form->setParent(40);
  EXPECT_EQ(submit(form), nullptr);
  EXPECT_EQ(sentRequests().filter(u"/ministries/12"_s), QStringList({kUpdate, kSetParent}));
  EXPECT_EQ(form->state().submitError, u"subtree"_s);
  EXPECT_EQ(listSyncs(), before);
}

TEST_F(MinistryFormControllerTest, AfterARefusalOnlyTheChatSwitchKeepsTheError) {
  struct Case {
    const char* name;
    std::function<void(MinistryFormController&)> edit;
    bool errorStays;
  };
  const std::vector<Case> cases = {
      {"chat switch", [](MinistryFormController& f) { f.setAutoCreateChat(false); }, true},
      {"attendance", [](MinistryFormController& f) { f.setAttendanceEnabled(false); }, false},
      {"description", [](MinistryFormController& f) { f.setDescription(u"x"_s); }, false},
      {"another parent", [](MinistryFormController& f) { f.setParent(9); }, false},
      {"no parent", [](MinistryFormController& f) { f.setParent(std::nullopt); }, false},
      {"name", [](MinistryFormController& f) { f.setName(u"Youth!"_s); }, false},
  };
  answer(kCreate, refused(409, "MINISTRY.PARENT_ARCHIVED", "Archived parent"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto form = open(nullptr);
    form->setName(u"Youth"_s);
    form->setParent(5);
    ASSERT_EQ(submit(form), nullptr);
    ASSERT_TRUE(form->state().submitError);
    c.edit(*form);
    EXPECT_EQ(form->state().submitError.has_value(), c.errorStays);
    keepAlive = {};
    foundation::testing::settleUi(*clock);
  }
}

TEST_F(MinistryFormControllerTest, ArchiveWithoutAMinistryDoesNothing) {
  auto form = open(nullptr);
  const MinistryFormState before = form->state();
  EXPECT_FALSE(archive(form));
  EXPECT_EQ(form->state(), before);
  EXPECT_TRUE(transport->requests().isEmpty());
}

TEST_F(MinistryFormControllerTest, ArchiveReportsSuccessOrTheRefusalsText) {
  struct Case {
    const char* name;
    foundation::FakeReply reply;
    bool archived;
    std::optional<QString> shown;
  };
  const std::vector<Case> cases = {
      {"archived", ok(nullptr), true, std::nullopt},
      {"refused with a message", refused(403, "FORBIDDEN", "Only admins"), false, u"Only admins"_s},
      {"refused without one", refused(404, "MINISTRY.NOT_FOUND", std::nullopt), false, u"fallback"_s},
  };
  watchList();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    script.clear();
    answer(kList, okPage(Json::array()));
    answer(kArchive, c.reply);
    const qsizetype before = listSyncs();
    auto form = open(childOfFive());
    EXPECT_EQ(archive(form), c.archived);
    EXPECT_EQ(form->state().submitError, c.shown);
    EXPECT_FALSE(form->state().submitting);
    EXPECT_EQ(listSyncs(), before + (c.archived ? 1 : 0));
    keepAlive = {};
    foundation::testing::settleUi(*clock);
  }
}

}  // namespace
}  // namespace halvoren
