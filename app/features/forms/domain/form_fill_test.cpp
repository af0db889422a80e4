// The fill view as the screens get it: defaults where the server is silent, who may be named as attendees,
// which answers start filled in, when a required field makes the form impossible to send, how numbers the
// member types are read, and how a reply's integers are decoded (3.9 reads 3; the text "3" is refused).
#include "app/features/forms/domain/form_fill.h"
#include "app/features/forms/domain/form_number_answer.h"

#include "foundation/json/json.h"
#include "halvoren_api/model/forms_models.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;

Json fillJson(Json fields, const Json& extra = Json::object()) {
  Json view{{"id", 5}, {"title", "Camp"}, {"formVersionNo", 2}, {"fields", std::move(fields)}};
  for (auto it = extra.begin(); it != extra.end(); ++it) view[it.key()] = it.value();
  return view;
}

FormFill fillOf(Json fields, const Json& extra = Json::object()) {
  return FormFill::fromResponse(api::FormFillViewResponse::fromJson(fillJson(std::move(fields), extra)));
}

Json field(const char* key, const char* type, bool required = false) {
  Json f{{"key", key}, {"type", type}, {"label", key}};
  if (required) f["required"] = true;
  return f;
}

TEST(FormFillTest, SilentServerFieldsTakeTheirDefaults) {
  const FormFill fill = fillOf(Json::array({field("name", "text")}));
  EXPECT_EQ(fill.attendeeScope, u"SELF"_s);
  EXPECT_FALSE(fill.allowsFamilyAttendees());
  EXPECT_TRUE(fill.fieldOptions.isEmpty());
  EXPECT_TRUE(fill.prefill.isEmpty());
  EXPECT_FALSE(fill.mySubmission.has_value()) << "never submitted: no badge, the form itself is shown";
  ASSERT_EQ(fill.fields.size(), 1);
  EXPECT_FALSE(fill.fields[0].required);
  EXPECT_TRUE(fill.fields[0].options.isEmpty());

  const FormFill rich = fillOf(
      Json::array({field("room", "choice_single")}),
      {{"fieldOptions", {{"room", Json::array({{{"value", "a"}, {"label", "A"}, {"available", true}}})}}},
       {"mySubmission", {{"id", 9}, {"submittedAt", "2027-01-02T10:00:00Z"}}}});
  const FormFieldOptionView option = rich.optionsFor(u"room"_s).value(0);
  EXPECT_TRUE(option.tags.isEmpty());
  EXPECT_TRUE(option.people.isEmpty());
  EXPECT_FALSE(option.seatsLow);
  EXPECT_FALSE(option.seatsLeft.has_value());
  ASSERT_TRUE(rich.mySubmission.has_value());
  EXPECT_EQ(rich.mySubmission->submittedAt, foundation::DateTime::utc(2027, 1, 2, 10));
}

TEST(FormFillTest, OnlyFamilyAndAnyoneAdmitAttendees) {
  const std::pair<const char*, bool> cases[] = {
      {"SELF", false}, {"FAMILY", true}, {"ANYONE", true}, {"family", false}, {"OTHERS", false}};
  for (const auto& [scope, admits] : cases) {
    EXPECT_EQ(fillOf(Json::array(), {{"attendeeScope", scope}}).allowsFamilyAttendees(), admits) << scope;
  }
}

TEST(FormFillTest, ARequiredFieldTheClientCannotFillBlocksTheForm) {
  const Json oneOption = {{"pick", Json::array({{{"value", "x"}, {"label", "X"}, {"available", false}}})}};
  const struct {
    const char* what;
    Json fields;
    Json extra;
    bool blocked;
  } cases[] = {
      {"unknown type, required", Json::array({field("sig", "signature", true)}), Json::object(), true},
      {"unknown type, optional", Json::array({field("sig", "signature")}), Json::object(), false},
      {"context choice without options", Json::array({field("pick", "context_choice", true)}), Json::object(),
       true},
      {"context choice with an empty list",
       Json::array({field("pick", "context_choice", true)}),
       {{"fieldOptions", {{"pick", Json::array()}}}},
       true},
      {"one unavailable option",
       Json::array({field("pick", "context_choice", true)}),
       {{"fieldOptions", oneOption}},
       false},
      {"optional context choice without options", Json::array({field("pick", "context_choice")}),
       Json::object(), false},
      {"every fillable type",
       Json::array({field("a", "text", true), field("b", "file", true), field("c", "city", true),
                    field("d", "checkbox", true)}),
       Json::object(), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fillOf(c.fields, c.extra).hasBlockedRequiredField(), c.blocked) << c.what;
}

TEST(FormFillTest, PrefillStartsFillableFieldsWithTheTextAsSent) {
  const FormFill fill = fillOf(
      Json::array({field("name", "text"), field("note", "textarea"), field("sig", "signature"),
                   field("city", "city")}),
      {{"prefill",
        {{"city", "Kazan"}, {"note", "   "}, {"sig", "Anna"}, {"ghost", "x"}, {"name", "  Anna Demina "}}}});
  const FormAnswers answers = fill.prefillAnswers();
  ASSERT_EQ(answers.size(), 2);
  EXPECT_EQ(answers.keyAt(0), u"name"_s) << "in the order of the fields";
  EXPECT_EQ(answers.valueAt(0), Json("  Anna Demina ")) << "blanks kept";
  EXPECT_EQ(answers.keyAt(1), u"city"_s);
  EXPECT_TRUE(fillOf(Json::array({field("name", "text")})).prefillAnswers().isEmpty());
}

TEST(FormFillTest, FieldOptionsKeepTheServersKeyOrder) {
  const Json options = {
      {"z", Json::array({{{"value", "1"}, {"label", "One"}, {"available", true}}})},
      {"a", Json::array({{{"value", "2"},
                          {"label", "Two"},
                          {"available", true},
                          {"seatsLeft", 2},
                          {"seatsLow", true},
                          {"tags", {"kids"}},
                          {"people", Json::array({{{"name", "Olga"}, {"role", "Host"}}})}}})}};
  const FormFill fill = fillOf(Json::array(), {{"fieldOptions", options}});
  ASSERT_EQ(fill.fieldOptions.size(), 2);
  EXPECT_EQ(fill.fieldOptions.keyAt(0), u"z"_s);
  const FormFieldOptionView two = fill.optionsFor(u"a"_s).value(0);
  EXPECT_EQ(two.seatsLeft, 2);
  EXPECT_TRUE(two.seatsLow);
  EXPECT_EQ(two.tags, QStringList{u"kids"_s});
  ASSERT_EQ(two.people.size(), 1);
  EXPECT_EQ(two.people[0].role, u"Host"_s);
}

TEST(FormFillTest, RepliesDecodeIntegersByTruncatingNumbersAndRefusingTexts) {
  const auto seatsOf = [](Json seats) {
    return fillOf(Json::array(), {{"fieldOptions",
                                   {{"k", Json::array({{{"value", "v"},
                                                        {"label", "V"},
                                                        {"available", true},
                                                        {"seatsLeft", std::move(seats)}}})}}}})
        .optionsFor(u"k"_s)
        .value(0)
        .seatsLeft;
  };
  EXPECT_EQ(seatsOf(3.9), 3);
  EXPECT_EQ(seatsOf(3), 3);
  EXPECT_ANY_THROW(seatsOf("3"));
}

TEST(FormNumberAnswerTest, TypedNumbersReadWithACommaOrAPoint) {
  const std::pair<const char*, std::optional<Json>> cases[] = {
      {"1,5", Json(1.5)},    {" 12 ", Json(12)}, {"-3", Json(-3)},        {"+0.25", Json(0.25)},
      {"7.", Json(7.0)},     {",5", Json(0.5)},  {"abc", std::nullopt},   {"1,2,3", std::nullopt},
      {"1e5", std::nullopt}, {"", std::nullopt}, {"1 000", std::nullopt}, {"inf", std::nullopt},
      {"--1", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    const std::optional<Json> read = formNumberAnswer(QString::fromUtf8(text));
    EXPECT_EQ(read, expected) << text;
    if (read && expected) {
      EXPECT_EQ(read->is_number_integer(), expected->is_number_integer()) << text;
    }
  }
}

}  // namespace
}  // namespace halvoren
