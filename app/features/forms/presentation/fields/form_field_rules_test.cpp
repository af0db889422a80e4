// The small rules of the field controls as tables: the pills rule, date texts, file sizes,
// upload refusals, unavailable options and unnamed children, in both languages where they are texts.
#include "app/features/forms/presentation/fields/form_field_rules.h"

#include "app/l10n/forms_fields_strings.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/http/http_exception.h"
#include "foundation/http/response_data.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using foundation::Json;

std::exception_ptr formsUploadRefusal(const char* body) {
  foundation::HttpResponse reply;
  reply.statusCode = 400;
  reply.data = foundation::ResponseData(Json::parse(body));
  return std::make_exception_ptr(
      foundation::HttpException(foundation::HttpErrorKind::badResponse, nullptr, reply));
}

TEST(FormFieldRulesTest, PillsForAtMostEightOptionsOfAtMostTwentyFourCharacters) {
  const QString longest(24, u'x');
  const QString tooLong(25, u'x');
  struct Case {
    QList<QString> options;
    bool pills;
  };
  const Case cases[] = {
      {{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s, u"G"_s, longest}, true},
      {{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"F"_s, u"G"_s, u"H"_s, u"I"_s}, false},
      {{u"A"_s, tooLong}, false},
      {{}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(formOptionsRenderAsPills(c.options), c.pills) << c.options.size();
}

TEST(FormFieldRulesTest, DatesGoOnTheWireAsYearMonthDayAndRestoreFromIsoTexts) {
  EXPECT_EQ(formDateWire(QDate(2024, 3, 5)), u"2024-03-05"_s);
  EXPECT_EQ(parseFormDate(u"2024-03-05"_s), QDate(2024, 3, 5));
  EXPECT_EQ(parseFormDate(u"2024-03-05T23:30:00Z"_s), QDate(2024, 3, 5)) << "its own calendar fields";
  EXPECT_EQ(parseFormDate(u"tomorrow"_s), std::nullopt);
  EXPECT_EQ(parseFormDate(u""_s), std::nullopt);
}

TEST(FormFieldRulesTest, FileSizesInBothLanguages) {
  const FormsFieldsStrings en = lookupAppLocalizations(u"en"_s);
  const FormsFieldsStrings ru = lookupAppLocalizations(u"ru"_s);
  struct Case {
    qint64 bytes;
    QString english;
    QString russian;
  };
  const Case cases[] = {
      {500, u"500 B"_s, u"500 Б"_s},     {1024, u"1 KB"_s, u"1 КБ"_s},
      {1536, u"1.5 KB"_s, u"1.5 КБ"_s},  {150'000, u"146 KB"_s, u"146 КБ"_s},
      {1'048'576, u"1 MB"_s, u"1 МБ"_s}, {5LL * 1024 * 1024 * 1024 * 1024, u"5120 GB"_s, u"5120 ГБ"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formFileSizeText(en, c.bytes), c.english) << c.bytes;
    EXPECT_EQ(formFileSizeText(ru, c.bytes), c.russian) << c.bytes;
  }
}

TEST(FormFieldRulesTest, EachUploadRefusalHasItsOwnText) {
  const FormsFieldsStrings en = lookupAppLocalizations(u"en"_s);
  const FormsFieldsStrings ru = lookupAppLocalizations(u"ru"_s);
  struct Case {
    const char* what;
    std::exception_ptr error;
    QString english;
    QString russian;
  };
  const Case cases[] = {
      {"too large", formsUploadRefusal(R"({"error":{"code":"UPLOADS.FILE_TOO_LARGE"}})"),
       u"The file is too large to upload"_s, u"Файл слишком большой для загрузки"_s},
      {"pool",
       formsUploadRefusal(
           R"({"error":{"code":"UPLOADS.STORAGE_QUOTA_EXCEEDED","payload":{"reason":"POOL_EXHAUSTED"}}})"),
       u"Community storage is full — file uploads are unavailable"_s,
       u"Хранилище общины заполнено — отправка файлов недоступна"_s},
      {"burst",
       formsUploadRefusal(
           R"({"error":{"code":"UPLOADS.STORAGE_QUOTA_EXCEEDED","payload":{"reason":"BURST_FROZEN"}}})"),
       u"You are over your personal storage norm and the community is low on space. Free up space: Profile → Data and Storage"_s,
       u"Вы превысили личную норму хранилища, а место в общине заканчивается. Освободите место: Профиль → Данные и память"_s},
      {"global cap",
       formsUploadRefusal(
           R"({"error":{"code":"UPLOADS.STORAGE_QUOTA_EXCEEDED","payload":{"reason":"GLOBAL_CAP"}}})"),
       u"Personal storage limit reached. Free up space: Profile → Data and Storage"_s,
       u"Достигнут личный лимит хранилища. Освободите место: Профиль → Данные и память"_s},
      {"quota without reason", formsUploadRefusal(R"({"error":{"code":"UPLOADS.STORAGE_QUOTA_EXCEEDED"}})"),
       u"Not enough storage space"_s, u"Недостаточно места в хранилище"_s},
      {"other refusal", formsUploadRefusal(R"({"error":{"code":"UPLOADS.NOPE"}})"),
       u"Could not upload the file"_s, u"Не удалось загрузить файл"_s},
      {"network", std::make_exception_ptr(std::runtime_error("offline")), u"Could not upload the file"_s,
       u"Не удалось загрузить файл"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formUploadErrorText(en, c.error), c.english) << c.what;
    EXPECT_EQ(formUploadErrorText(ru, c.error), c.russian) << c.what;
  }
}

TEST(FormFieldRulesTest, UnavailableReasonsAndChildNames) {
  const FormsFieldsStrings en = lookupAppLocalizations(u"en"_s);
  const FormsFieldsStrings ru = lookupAppLocalizations(u"ru"_s);
  struct Case {
    std::optional<QString> reason;
    QString english;
    QString russian;
  };
  const Case cases[] = {
      {u"NO_SEATS"_s, u"No seats left"_s, u"Мест нет"_s},
      {u"REGISTRATION_CLOSED"_s, u"Registration is closed"_s, u"Запись закрыта"_s},
      {u"NOT_OPEN_YET"_s, u"Registration has not opened yet"_s, u"Запись ещё не открыта"_s},
      {u"NOT_YET_OPEN"_s, u"Unavailable"_s, u"Недоступно"_s},
      {std::nullopt, u"Unavailable"_s, u"Недоступно"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formOptionUnavailableText(en, c.reason), c.english);
    EXPECT_EQ(formOptionUnavailableText(ru, c.reason), c.russian);
  }
  EXPECT_EQ(formAttendeeName(en, u"Anna"_s, u"Petrova"_s), u"Anna Petrova"_s);
  EXPECT_EQ(formAttendeeName(en, std::nullopt, u"Petrova"_s), u"Petrova"_s);
  EXPECT_EQ(formAttendeeName(en, u"  "_s, std::nullopt), u"Child"_s);
  EXPECT_EQ(formAttendeeName(ru, u""_s, u""_s), u"Ребёнок"_s);
}

}  // namespace
}  // namespace halvoren
