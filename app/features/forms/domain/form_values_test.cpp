// City answers (from a suggestion, typed, restored, written), file drafts' equality, the loadable address of
// a form's images (and when the user's token may go with it), and the text forms of the forms' failures.
#include "app/features/forms/domain/form_city_answer.h"
#include "app/features/forms/domain/form_file_draft.h"
#include "app/features/forms/domain/form_image_url.h"
#include "app/features/forms/domain/forms_exception.h"
#include "app/features/forms/domain/public_form.h"

#include "foundation/json/json.h"
#include "halvoren_api/model/address_suggestions_models.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using foundation::Json;
using namespace Qt::StringLiterals;

TEST(FormCityAnswerTest, ASuggestionKeepsItsValueAndCleansItsParts) {
  const FormCityAnswer answer =
      FormCityAnswer::fromSuggestion(api::DaDataCitySuggestion::fromJson({{"value", " г Казань "},
                                                                          {"city", "Казань"},
                                                                          {"region", "   "},
                                                                          {"country", " Россия "},
                                                                          {"fiasId", ""}}));
  EXPECT_EQ(answer.value, u" г Казань "_s);
  EXPECT_EQ(answer.city, u"Казань"_s);
  EXPECT_FALSE(answer.region.has_value());
  EXPECT_EQ(answer.country, u"Россия"_s);
  EXPECT_FALSE(answer.fiasId.has_value());
  EXPECT_EQ(answer.toWire().dump(), R"({"value":" г Казань ","city":"Казань","country":"Россия"})");
}

TEST(FormCityAnswerTest, ParseRestoresOnlyAMapWithAValue) {
  const struct {
    Json raw;
    std::optional<FormCityAnswer> expected;
  } cases[] = {
      {{{"value", "Kazan"}, {"city", 5}, {"region", " Tatarstan "}},
       FormCityAnswer{u"Kazan"_s, std::nullopt, std::nullopt, u"Tatarstan"_s, std::nullopt, std::nullopt}},
      {{{"value", "   "}}, std::nullopt},
      {{{"city", "Kazan"}}, std::nullopt},
      {"Kazan", std::nullopt},
      {Json::array({"Kazan"}), std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(FormCityAnswer::parse(c.raw), c.expected) << c.raw.dump();
  EXPECT_EQ(FormCityAnswer::parse(nullptr), std::nullopt);
  EXPECT_EQ(FormCityAnswer{u"Home"_s}.toWire().dump(), R"({"value":"Home"})") << "typed by hand";
}

TEST(FormCityAnswerTest, DetailsLeaveOutWhatTheValueAlreadyNames) {
  const auto details = [](const char* value, std::optional<QString> area, std::optional<QString> region,
                          std::optional<QString> country) {
    return FormCityAnswer{QString::fromUtf8(value), std::nullopt, area, region, country, std::nullopt}
        .details();
  };
  EXPECT_EQ(details("Сергиев Посад", u"Сергиево-Посадский р-н"_s, u"Московская обл"_s, u"Россия"_s),
            u"Сергиево-Посадский р-н, Московская обл, Россия"_s);
  EXPECT_EQ(details("Москва", std::nullopt, u"Москва"_s, u"Россия"_s), u"Россия"_s);
  EXPECT_EQ(details("Berlin, Germany", std::nullopt, u"Berlin"_s, u"Germany"_s), QString());
  EXPECT_EQ(details("berlin", std::nullopt, u"Berlin"_s, std::nullopt), u"Berlin"_s) << "case-sensitive";
  EXPECT_EQ(details("X", std::nullopt, std::nullopt, std::nullopt), QString());
}

TEST(FormFileDraftTest, EqualityFollowsTheUploadNotTheFile) {
  const FormFileDraft a{u"id1"_s, u"scan.pdf"_s, 1536, u"/tmp/scan.pdf"_s, FormFileUploadStatus::uploading,
                        0.5,      std::nullopt};
  FormFileDraft renamed = a;
  renamed.name = u"other.pdf"_s;
  EXPECT_EQ(a, renamed);
  EXPECT_EQ(qHash(a), qHash(renamed));
  const FormFileDraft done = a.copyWith(FormFileUploadStatus::done, 1.0, 77);
  EXPECT_NE(a, done);
  EXPECT_EQ(done.mediaUploadId, 77);
  EXPECT_EQ(done.name, a.name);
  EXPECT_EQ(a.copyWith(FormFileUploadStatus::failed).progress, 0.5) << "progress unchanged";
}

TEST(FormImageUrlTest, ReferencesBecomeAddressesAndForeignOnesGetNoToken) {
  const MediaUrlBases bases{u"https://api.halvoren.test/"_s, u"https://cdn.halvoren.test"_s};
  const struct {
    std::optional<QString> raw;
    std::optional<FormImageAddress> expected;
  } cases[] = {
      {std::nullopt, std::nullopt},
      {u"   "_s, std::nullopt},
      {u" /media/b.png "_s, FormImageAddress{u"https://api.halvoren.test/media/b.png"_s, true}},
      {u"media/b.png"_s, FormImageAddress{u"https://api.halvoren.test/media/b.png"_s, true}},
      {u"https://cdn.halvoren.test/f/b.png"_s,
       FormImageAddress{u"https://cdn.halvoren.test/f/b.png"_s, true}},
      {u"https://images.other.org/b.png"_s, FormImageAddress{u"https://images.other.org/b.png"_s, false}},
      {u"https://api.halvoren.test.other.org/b.png"_s,
       FormImageAddress{u"https://api.halvoren.test.other.org/b.png"_s, false}},
      {u"http://images.other.org/b.png"_s, std::nullopt},
      {u"http://api.halvoren.test/b.png"_s, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formImageAddress(c.raw, bases), c.expected) << c.raw.value_or(u"(none)"_s).toStdString();
  }
  EXPECT_EQ(formBannerUrl(u"b.png"_s, bases), formBannerUrl(u"/b.png"_s, bases));

  const MediaUrlBases local{u"http://127.0.0.1:4010"_s, u"http://127.0.0.1:4010/content"_s};
  EXPECT_EQ(formImageAddress(u"http://127.0.0.1:4010/api/v1/public/forms/21/banner"_s, local),
            (FormImageAddress{u"http://127.0.0.1:4010/api/v1/public/forms/21/banner"_s, true}))
      << "plain http to the configured local backend";
}

TEST(FormsExceptionTest, TextFormsNameTheReason) {
  EXPECT_EQ(FormsException(FormsErrorReason::contextOptionUnavailable, u"full"_s).toString(),
            u"FormsException(FormsErrorReason.contextOptionUnavailable): full"_s);
  EXPECT_EQ(FormsException(FormsErrorReason::unknown, std::nullopt).toString(),
            u"FormsException(FormsErrorReason.unknown): "_s);
  EXPECT_EQ(PublicFormException(PublicFormErrorReason::showcaseGone, std::nullopt).toString(),
            u"PublicFormException(PublicFormErrorReason.showcaseGone): "_s);
}

}  // namespace
}  // namespace halvoren
