// How the member's submission list writes statuses and stored answers, in both languages.

#include "app/features/forms/presentation/hub/form_answer_text.h"
#include "app/features/forms/presentation/hub/form_submission_status_chip.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/forms_hub_strings.h"
#include "app/l10n/forms_strings.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(FormsHubTextsTest, StatusesByNameAndAnyOtherAsSent) {
  struct Case {
    const char* status;
    const char* language;
    QString label;
    StatusChipTone tone;
  };
  const std::vector<Case> cases = {
      {"NEW", "en", u"New"_s, StatusChipTone::neutral},
      {"IN_PROGRESS", "en", u"In progress"_s, StatusChipTone::neutral},
      {"DONE", "en", u"Processed"_s, StatusChipTone::accent},
      {"DONE", "ru", u"Обработана"_s, StatusChipTone::accent},
      {"NEW", "ru", u"Новая"_s, StatusChipTone::neutral},
      {"ARCHIVED", "en", u"ARCHIVED"_s, StatusChipTone::neutral},
  };
  for (const Case& c : cases) {
    const FormsHubStrings texts(lookupAppLocalizations(QString::fromLatin1(c.language)));
    const QString status = QString::fromLatin1(c.status);
    EXPECT_EQ(formSubmissionStatusLabel(texts, status), c.label) << c.status << " " << c.language;
    EXPECT_EQ(formSubmissionStatusTone(status), c.tone) << c.status;
  }
}

TEST(FormsHubTextsTest, AnswersAsTheListWritesThem) {
  struct Case {
    const char* json;
    const char* language;
    QString shown;
  };
  const std::vector<Case> cases = {
      {"null", "en", u"—"_s},
      {"[5]", "en", u"1 file"_s},
      {"[5,6,7]", "en", u"3 files"_s},
      {"[5]", "ru", u"1 файл"_s},
      {"[5,6,7]", "ru", u"3 файла"_s},
      {"[1,2,3,4,5]", "ru", u"5 файлов"_s},
      {R"(["Tea","Coffee"])", "en", u"Tea, Coffee"_s},
      {"[]", "en", QString()},
      {"true", "en", u"✓"_s},
      {"false", "en", u"—"_s},
      {R"({"value":"Kazan","region":"Tatarstan"})", "en", u"Kazan"_s},
      {R"({"city":"Kazan"})", "en", u"{\"city\":\"Kazan\"}"_s},
      {R"("Anna")", "en", u"Anna"_s},
      {"12", "en", u"12"_s},
      {"1.5", "en", u"1.5"_s},
  };
  for (const Case& c : cases) {
    const FormsStrings texts(lookupAppLocalizations(QString::fromLatin1(c.language)));
    EXPECT_EQ(formAnswerText(texts, foundation::Json::parse(c.json)), c.shown) << c.json << " " << c.language;
  }
}

}  // namespace
}  // namespace halvoren
