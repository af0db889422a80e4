#include "app/features/tasks/data/task_op_requests.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::Json;

TEST(TaskPatchBodyTest, CarriesOnlyThePatchedKeysAndNullsOnlyWhereAFieldMayBeEmpty) {
  struct Case {
    const char* name;
    const char* patch;
    const char* body;
  };
  const Case cases[] = {
      {"title only", R"({"title":"Chairs"})", R"({"title":"Chairs"})"},
      {"due date cleared", R"({"dueAt":null})", R"({"dueAt":null})"},
      {"due date in another zone", R"({"dueAt":"2025-03-01T12:30:00+03:00"})",
       R"({"dueAt":"2025-03-01T09:30:00.000Z"})"},
      {"due date that does not parse", R"({"dueAt":"x"})", "{}"},
      {"due date of another type", R"({"dueAt":5})", "{}"},
      {"moved to a project", R"({"projectId":30})", R"({"projectId":30})"},
      {"taken out of its project", R"({"projectId":null})", R"({"projectId":null})"},
      {"project of another type", R"({"projectId":"30"})", "{}"},
      {"description cleared", R"({"description":null})", R"({"description":null})"},
      {"description emptied", R"({"description":""})", R"({"description":""})"},
      {"scope cleared", R"({"scopeId":null})", R"({"scopeId":null})"},
      {"scope id with a fraction", R"({"scopeId":1.5})", "{}"},
      {"fields that always have a value are never nulled",
       R"({"title":null,"priority":null,"scopeType":null,"isConfidential":null,"needsAcceptance":null})",
       "{}"},
      {"texts that are no wire value", R"({"priority":"URGENT","scopeType":"PARISH"})", "{}"},
      {"keys an edit cannot send", R"({"stageId":4,"parentTaskId":2,"colour":"red"})", "{}"},
      {"every key, in the request's order",
       R"({"needsAcceptance":true,"isConfidential":false,"scopeId":8,"scopeType":"GROUP","projectId":null,)"
       R"("dueAt":null,"priority":"HIGH","description":"Bring two","title":"Chairs"})",
       R"({"title":"Chairs","description":"Bring two","priority":"HIGH","dueAt":null,"projectId":null,)"
       R"("scopeType":"GROUP","scopeId":8,"isConfidential":false,"needsAcceptance":true})"},
      {"not an object", "[1]", "{}"},
  };
  for (const Case& c : cases) {
    const Json body = TaskOpRequests::patchBody(Json::parse(c.patch));
    EXPECT_EQ(body.dump(), Json::parse(c.body).dump()) << c.name;
  }
}

}  // namespace
}  // namespace halvoren
