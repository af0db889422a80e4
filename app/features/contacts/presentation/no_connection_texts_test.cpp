// Every contacts screen says the same when the server could not be reached — whatever the transport wrote
// (a refused connection, a time-out, a failed TLS handshake): the create and edit forms, the introduction
// requests' actions, the shared contact and the QR scan. Each failure goes through its feature's mapper as
// the HTTP client raises it.

#include "app/features/contacts/data/contact_intro_exception.h"
#include "app/features/contacts/data/contacts_exception.h"
#include "app/features/contacts/data/scan_token_exception.h"
#include "app/features/contacts/presentation/contact_intros_screen.h"
#include "app/features/contacts/presentation/create_contact_screen.h"
#include "app/features/contacts/presentation/scan_error_text.h"
#include "app/features/contacts/presentation/shared_contact_screen.h"

#include "foundation/http/http_exception.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

struct NoReply {
  const char* name;
  foundation::HttpErrorKind kind;
  QString transportText;
};

const std::vector<NoReply> kNoReplies = {
    {"refused", foundation::HttpErrorKind::connectionError, u"Connection refused"_s},
    {"timeout", foundation::HttpErrorKind::receiveTimeout, u"No response data for 30000 ms"_s},
    {"tls", foundation::HttpErrorKind::badCertificate, u"SSL handshake failed"_s},
};

struct Screen {
  const char* name;
  std::function<QString(const foundation::HttpException&, const QWidget*)> text;
};

const std::vector<Screen> kScreens = {
    {"create contact",
     [](const foundation::HttpException& e, const QWidget* w) {
       return contactFormFailure(std::make_exception_ptr(ContactsException::fromHttp(e)), false, w).text;
     }},
    {"edit contact",
     [](const foundation::HttpException& e, const QWidget* w) {
       return contactFormFailure(std::make_exception_ptr(ContactsException::fromHttp(e)), true, w).text;
     }},
    {"introduction request",
     [](const foundation::HttpException& e, const QWidget* w) {
       return inboundIntroActionError(ContactIntroException::fromHttp(e), w);
     }},
    {"shared contact",
     [](const foundation::HttpException& e, const QWidget* w) {
       return sharedContactErrorText(ContactIntroException::fromHttp(e), w);
     }},
    {"qr scan", [](const foundation::HttpException& e,
                   const QWidget* w) { return scanTokenErrorText(ScanTokenException::fromHttp(e), w); }},
};

TEST(ContactsNoConnectionTextsTest, AFailureWithoutAReplySaysThereIsNoConnectionOnEveryScreen) {
  const std::vector<std::pair<const char*, QString>> languages = {
      {"en", u"Check your connection and try again."_s},
      {"ru", u"Проверьте подключение и попробуйте ещё раз."_s}};
  for (const auto& [language, connection] : languages) {
    QWidget context;
    context.setLocale(QLocale(QString::fromLatin1(language)));
    for (const Screen& screen : kScreens) {
      for (const NoReply& failure : kNoReplies) {
        SCOPED_TRACE(std::string(language) + " " + screen.name + " " + failure.name);
        const foundation::HttpException raised(failure.kind, nullptr, std::nullopt, nullptr,
                                               failure.transportText);
        const QString text = screen.text(raised, &context);
        EXPECT_EQ(text, connection);
        EXPECT_FALSE(text.contains(failure.transportText));
      }
    }
  }
}

}  // namespace
}  // namespace halvoren
