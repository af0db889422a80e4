#include "app/features/chat/presentation/compose_bar/media_error_message.h"

#include "app/features/chat/presentation/compose_bar/attachment_file_read.h"
#include "app/l10n/locale_resolution.h"

#include "foundation/http/http_exception.h"
#include "foundation/http/response_data.h"
#include "foundation/json/json.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

std::exception_ptr mediaRefusal(const char* body) {
  foundation::HttpResponse reply;
  reply.statusCode = 400;
  reply.data = foundation::ResponseData(foundation::Json::parse(body));
  return std::make_exception_ptr(
      foundation::HttpException(foundation::HttpErrorKind::badResponse, nullptr, reply));
}

TEST(MediaErrorMessageTest, EachRefusalHasItsOwnText) {
  struct Case {
    const char* what;
    std::exception_ptr error;
    QString english;
    QString russian;
  };
  const Case cases[] = {
      {"file too large", mediaRefusal(R"({"error":{"code":"UPLOADS.FILE_TOO_LARGE"}})"),
       u"The video is too large to send."_s, u"Видео слишком большое для отправки."_s},
      {"refused here for its size", std::make_exception_ptr(AttachmentTooLarge(u"big"_s)),
       u"The video is too large to send."_s, u"Видео слишком большое для отправки."_s},
      {"community pool exhausted",
       mediaRefusal(
           R"({"error":{"code":"UPLOADS.STORAGE_QUOTA_EXCEEDED","payload":{"reason":"POOL_EXHAUSTED"}}})"),
       u"Community storage is full — file uploads are unavailable"_s,
       u"Хранилище общины заполнено — отправка файлов недоступна"_s},
      {"burst frozen",
       mediaRefusal(
           R"({"error":{"code":"UPLOADS.STORAGE_QUOTA_EXCEEDED","payload":{"reason":"BURST_FROZEN"}}})"),
       u"You are over your personal storage norm and the community is low on space. Free up space: Profile → Data and Storage"_s,
       u"Вы превысили личную норму хранилища, а место в общине заканчивается. Освободите место: Профиль → Данные и память"_s},
      {"personal cap",
       mediaRefusal(
           R"({"error":{"code":"UPLOADS.STORAGE_QUOTA_EXCEEDED","payload":{"reason":"PERSONAL_CAP"}}})"),
       u"Personal storage limit reached. Free up space: Profile → Data and Storage"_s,
       u"Достигнут личный лимит хранилища. Освободите место: Профиль → Данные и память"_s},
      {"global cap reads as the personal limit",
       mediaRefusal(
           R"({"error":{"code":"UPLOADS.STORAGE_QUOTA_EXCEEDED","payload":{"reason":"GLOBAL_CAP"}}})"),
       u"Personal storage limit reached. Free up space: Profile → Data and Storage"_s,
       u"Достигнут личный лимит хранилища. Освободите место: Профиль → Данные и память"_s},
      {"a quota refusal without a reason",
       mediaRefusal(R"({"error":{"code":"UPLOADS.STORAGE_QUOTA_EXCEEDED"}})"), u"Not enough storage space"_s,
       u"Недостаточно места в хранилище"_s},
      {"another server refusal", mediaRefusal(R"({"error":{"code":"CHAT.NOT_ALLOWED"}})"),
       u"Couldn't send the attachment. Please try again."_s,
       u"Не удалось отправить вложение. Попробуйте ещё раз."_s},
      {"a local failure", std::make_exception_ptr(std::runtime_error("disk")),
       u"Couldn't send the attachment. Please try again."_s,
       u"Не удалось отправить вложение. Попробуйте ещё раз."_s},
  };
  const ChatComposeBarStrings english = lookupAppLocalizations(u"en"_s);
  const ChatComposeBarStrings russian = lookupAppLocalizations(u"ru"_s);
  for (const Case& c : cases) {
    EXPECT_EQ(mediaErrorMessage(c.error, english), c.english) << c.what;
    EXPECT_EQ(mediaErrorMessage(c.error, russian), c.russian) << c.what;
  }
}

}  // namespace
}  // namespace halvoren
