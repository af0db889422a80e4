#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/daos/kv/kv_providers.h"
#include "app/features/tasks/application/duty_templates_controller.h"
#include "app/features/tasks/application/task_presets_controller.h"
#include "app/features/tasks/application/task_templates_providers.h"
#include "app/features/tasks/application/tasks_application_test_support.h"
#include "app/features/tasks/data/tasks_exception.h"

#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::FakeReply;
using foundation::Json;
using foundation::testing::runAsync;
using namespace Qt::StringLiterals;

Json templateJson(qint64 id, const char* title, bool recurring) {
  Json t = {{"id", id},
            {"workspaceId", 7},
            {"title", title},
            {"priority", "NORMAL"},
            {"scopeType", "NONE"},
            {"needsAcceptance", false},
            {"recurrence", nullptr},
            {"rotationMode", "FIXED"},
            {"lastRotationIdx", 0},
            {"executors", Json::array()},
            {"active", true},
            {"createdAt", "2026-01-01T09:00:00.000Z"},
            {"updatedAt", "2026-01-01T09:00:00.000Z"}};
  if (recurring) t["recurrence"] = {{"preset", "DAILY"}, {"atTime", "09:00"}};
  return t;
}

// A list reply: the first page of templates.
FakeReply page(Json templates) {
  return FakeReply::json(200, {{"success", true},
                               {"data", std::move(templates)},
                               {"pagination", {{"hasMore", false}}},
                               {"error", nullptr},
                               {"meta", {{"requestId", "r"}}}});
}

class TaskTemplatesTest : public testing::TasksApplicationTest {
 protected:
  static inline const QString listPath = u"GET /api/v1/tasks/templates"_s;

  QList<TaskPreset> presets() {
    container->invalidate(taskPresetsProvider);
    return runAsync([this]() -> QCoro::Task<QList<TaskPreset>> {
      co_return co_await container->future(taskPresetsProvider);
    });
  }
  std::optional<QString> cached(const QString& workspaceId) {
    return runAsync([kv = container->read(kvDaoProvider), workspaceId]() {
      return kv->getString(taskPresetsCacheKey(workspaceId));
    });
  }
};

TEST_F(TaskTemplatesTest, PresetsComeFromTheServerElseFromThisWorkspacesCache) {
  answer(listPath, page(Json::array({templateJson(1, "Chairs", false), templateJson(2, "Duty", true)})));
  const auto fresh = presets();
  ASSERT_EQ(fresh.size(), 1) << "a template with a recurrence is no preset";
  EXPECT_EQ(fresh.first().title, u"Chairs"_s);
  EXPECT_EQ(QUrlQuery(transport->requests().last().url).queryItemValue(u"kind"_s), u"PRESET"_s);
  EXPECT_EQ(cached(u"7"_s), TaskPreset::encodeList(fresh));

  // The server is down: the cache answers.
  EXPECT_EQ(presets(), fresh);

  // Another workspace has no cache of its own: the failure shows.
  setSession(AuthState::authenticated(u"8"_s));
  EXPECT_THROW(presets(), TasksException);

  // A damaged cache counts as none.
  runAsync([kv = container->read(kvDaoProvider)]() {
    return kv->setString(taskPresetsCacheKey(u"8"_s), u"{}"_s);
  });
  EXPECT_THROW(presets(), TasksException);

  setSession(AuthState::unauthenticated());
  const int sent = transport->requests().size();
  EXPECT_TRUE(presets().isEmpty());
  EXPECT_EQ(transport->requests().size(), sent);
}

TEST_F(TaskTemplatesTest, APresetPatchHoldsOnlyWhatChangedAndNullClears) {
  const TaskPreset shown{.id = 4,
                         .title = u"Chairs"_s,
                         .description = u"Hall"_s,
                         .projectId = 3,
                         .checklist = {u"a"_s, u"b"_s},
                         .tagIds = {1, 2}};
  auto draftOf = [](const TaskPreset& p) {
    return TaskPresetDraft{p.title,           p.description, p.priority,        p.dueOffsetMinutes,
                           p.fixedAssigneeId, p.projectId,   p.needsAcceptance, p.checklist,
                           p.tagIds};
  };
  struct Case {
    const char* name;
    std::function<void(TaskPresetDraft&)> edit;
    const char* patch;
  };
  const Case cases[] = {
      {"nothing", [](TaskPresetDraft&) {}, "{}"},
      {"tag order",
       [](TaskPresetDraft& d) {
         d.tagIds = {2, 1};
       },
       "{}"},
      {"title with spaces around it", [](TaskPresetDraft& d) { d.title = u"  Chairs "_s; }, "{}"},
      {"empty title", [](TaskPresetDraft& d) { d.title = u"  "_s; }, "{}"},
      {"checklist order",
       [](TaskPresetDraft& d) {
         d.checklist = {u"b"_s, u"a"_s};
       },
       R"({"checklist":["b","a"]})"},
      {"description cleared", [](TaskPresetDraft& d) { d.description.reset(); }, R"({"description":""})"},
      {"project cleared", [](TaskPresetDraft& d) { d.projectId.reset(); }, R"({"projectId":null})"},
      {"a tag swapped",
       [](TaskPresetDraft& d) {
         d.tagIds = {1, 5};
       },
       R"({"tagIds":[1,5]})"},
      {"several, in order",
       [](TaskPresetDraft& d) {
         d.needsAcceptance = true;
         d.title = u"Tables"_s;
         d.dueOffsetMinutes = 1440;
         d.priority = u"HIGH"_s;
       },
       R"({"title":"Tables","priority":"HIGH","dueOffsetMinutes":1440,"needsAcceptance":true})"},
  };
  for (const Case& c : cases) {
    TaskPresetDraft draft = draftOf(shown);
    c.edit(draft);
    EXPECT_EQ(foundation::dumpJson(TaskPresetsController::buildPresetPatch(shown, draft)),
              QByteArray(c.patch))
        << c.name;
  }

  // An update without changes sends nothing; one with changes sends the patch as it is.
  auto controller = container->read(taskPresetsControllerProvider);
  runAsync([controller, shown, draft = draftOf(shown)]() { return controller->update(4, shown, draft); });
  EXPECT_TRUE(transport->requests().isEmpty());
  answer(u"PATCH /api/v1/tasks/templates/4"_s, ok(templateJson(4, "Chairs", false)));
  TaskPresetDraft cleared = draftOf(shown);
  cleared.projectId.reset();
  runAsync([controller, shown, cleared]() { return controller->update(4, shown, cleared); });
  ASSERT_EQ(transport->requests().size(), 1);
  EXPECT_EQ(bodyOf(0), Json::parse(R"({"projectId":null})"));
}

TEST_F(TaskTemplatesTest, CreatingAPresetSendsOnlyWhatIsSet) {
  answer(u"POST /api/v1/tasks/templates"_s, ok(templateJson(9, "Chairs", false)));
  auto controller = container->read(taskPresetsControllerProvider);
  const qint64 id = runAsync([controller]() {
    return controller->create(
        TaskPresetDraft{.title = u" Chairs "_s, .description = u"  "_s, .dueOffsetMinutes = 90});
  });
  EXPECT_EQ(id, 9);
  EXPECT_EQ(bodyOf(0), Json::parse(R"({"title":"Chairs","dueOffsetMinutes":90})"));
}

TEST_F(TaskTemplatesTest, ADutyIsCreatedWithTheFieldsOfItsRotationOnly) {
  struct Case {
    const char* name;
    DutyDraft draft;
    const char* body;
  };
  const Case cases[] = {
      {"fixed, in a group",
       {.title = u"  Coffee "_s,
        .recurrence = {.preset = u"DAILY"_s, .atTime = u"09:00"_s, .interval = 3},
        .rotationMode = u"FIXED"_s,
        .priority = u"HIGH"_s,
        .executorUserIds = {1, 2},
        .fixedAssigneeId = 5,
        .scopeType = u"GROUP"_s,
        .scopeId = 8},
       R"({"title":"Coffee","priority":"HIGH","scopeType":"GROUP","scopeId":8,"needsAcceptance":false,)"
       R"("recurrence":{"preset":"DAILY","atTime":"09:00"},"rotationMode":"FIXED","fixedAssigneeId":5})"},
      {"round robin, no scope",
       {.title = u"Coffee"_s, .executorUserIds = {1, 2}, .fixedAssigneeId = 5, .scopeId = 8},
       R"({"title":"Coffee","priority":"NORMAL","scopeType":"NONE","needsAcceptance":false,)"
       R"("recurrence":{"preset":"WEEKLY","byWeekday":[7],"atTime":"09:00"},"rotationMode":"ROUND_ROBIN",)"
       R"("executorUserIds":[1,2]})"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DutyTemplatesController::createRequest(c.draft).toJson(), Json::parse(c.body)) << c.name;
  }
}

TEST_F(TaskTemplatesTest, DutiesNeedASessionAndATemplateWithRecurrence) {
  answer(listPath, page(Json::array({templateJson(1, "Chairs", false), templateJson(2, "Coffee", true)})));
  auto duties = runAsync([this]() -> QCoro::Task<QList<DutyTemplate>> {
    co_return co_await container->future(dutyTemplatesProvider);
  });
  ASSERT_EQ(duties.size(), 1);
  EXPECT_EQ(duties.first().id, 2);

  // A reply without an envelope: a record is an error, a list is empty.
  answer(u"GET /api/v1/tasks/templates/3"_s, FakeReply::bytes(200, {}));
  try {
    runAsync([this]() -> QCoro::Task<DutyTemplate> {
      co_return co_await container->future(dutyTemplateProvider(3));
    });
    ADD_FAILURE() << "no error";
  } catch (const TasksException& e) {
    EXPECT_EQ(e.message(), u"Empty envelope from the task templates API"_s);
  }

  setSession(AuthState::unauthenticated());
  const int sent = transport->requests().size();
  duties = runAsync([this]() -> QCoro::Task<QList<DutyTemplate>> {
    co_return co_await container->future(dutyTemplatesProvider);
  });
  EXPECT_TRUE(duties.isEmpty());
  try {
    runAsync([this]() -> QCoro::Task<DutyTemplate> {
      co_return co_await container->future(dutyTemplateProvider(2));
    });
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.message(), u"Not authenticated"_s);
  }
  EXPECT_EQ(transport->requests().size(), sent);
}

}  // namespace
}  // namespace halvoren
