// What the fill screens make of refusals and load failures, the already-submitted line and the form id of a
// path segment.

#include "app/features/forms/presentation/fill/already_submitted_body.h"
#include "app/features/forms/presentation/fill/form_fill_screens.h"
#include "app/features/forms/presentation/fill/form_submit_refusal.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/errors_strings.h"
#include "app/l10n/forms_fill_strings.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(FormFillTextsTest, EachRefusalHasItsTextAndWhatItMakesStale) {
  const FormsFillStrings en(lookupAppLocalizations(u"en"_s));
  struct Case {
    FormsErrorReason reason;
    std::optional<QString> message;
    QString text;
    FormRefusalEffect effect;
  };
  const std::vector<Case> cases = {
      {FormsErrorReason::notFound, u"gone"_s, u"Form not found"_s, FormRefusalEffect::formGone},
      {FormsErrorReason::notPublished, std::nullopt, u"The form is no longer accepting responses"_s,
       FormRefusalEffect::formGone},
      {FormsErrorReason::answersInvalid, u"Field age is too large"_s, u"Field age is too large"_s,
       FormRefusalEffect::none},
      {FormsErrorReason::answersInvalid, std::nullopt, u"Failed to submit. Please try again"_s,
       FormRefusalEffect::none},
      {FormsErrorReason::registrationClosed, u"closed"_s,
       u"Registration has just closed — the state has been refreshed."_s,
       FormRefusalEffect::registrationClosed},
      {FormsErrorReason::registrationFull, std::nullopt,
       u"Registration has just closed — the state has been refreshed."_s,
       FormRefusalEffect::registrationClosed},
      {FormsErrorReason::contextOptionUnavailable, u"full"_s,
       u"The option you picked just became unavailable — please choose another one"_s,
       FormRefusalEffect::reloadForm},
      {FormsErrorReason::staleConsent, std::nullopt,
       u"The consent document has been updated — please review the text and confirm your consent again."_s,
       FormRefusalEffect::reloadConsent},
      {FormsErrorReason::forbidden, std::nullopt, u"You don't have access to this form"_s,
       FormRefusalEffect::none},
      {FormsErrorReason::forbidden, u"Members only"_s, u"Members only"_s, FormRefusalEffect::none},
      {FormsErrorReason::unauthorized, std::nullopt, u"Failed to submit. Please try again"_s,
       FormRefusalEffect::none},
      {FormsErrorReason::unknown, u"  "_s, u"Failed to submit. Please try again"_s, FormRefusalEffect::none},
  };
  const ErrorsStrings errors(lookupAppLocalizations(u"en"_s));
  for (const Case& c : cases) {
    const FormsException e(c.reason, c.message);
    EXPECT_EQ(formSubmitRefusal(en, errors, e), (FormSubmitRefusal{c.text, c.effect}))
        << toString(c.reason).toStdString();
  }
  const FormsFillStrings ru(lookupAppLocalizations(u"ru"_s));
  const ErrorsStrings errorsRu(lookupAppLocalizations(u"ru"_s));
  EXPECT_EQ(formSubmitRefusal(ru, errorsRu,
                              FormsException(FormsErrorReason::contextOptionUnavailable, std::nullopt))
                .text,
            u"Выбранный вариант только что стал недоступен — выберите другой"_s);
}

// With no reply the banner says to check the connection, in the app's language; a server's words still win.
TEST(FormFillTextsTest, AFailureWithoutAReplyAsksToCheckTheConnection) {
  const auto noReply = [](foundation::HttpErrorKind kind) {
    return foundation::HttpException(kind, std::make_shared<foundation::RequestOptions>(), std::nullopt, {},
                                     u"No response data for 30000 ms"_s);
  };
  const FormsException timedOut(FormsErrorReason::unknown, std::nullopt,
                                noReply(foundation::HttpErrorKind::receiveTimeout));
  const FormsException refused(FormsErrorReason::unknown, std::nullopt,
                               noReply(foundation::HttpErrorKind::connectionError));
  const FormsException kept(FormsErrorReason::unknown, u"Too many submissions"_s,
                            noReply(foundation::HttpErrorKind::connectionError));
  for (const char* language : {"en", "ru"}) {
    const FormsFillStrings t(lookupAppLocalizations(QString::fromLatin1(language)));
    const ErrorsStrings errors(lookupAppLocalizations(QString::fromLatin1(language)));
    SCOPED_TRACE(language);
    EXPECT_EQ(formSubmitRefusal(t, errors, timedOut).text, errors.errorsCheckConnection());
    EXPECT_EQ(formSubmitRefusal(t, errors, refused).text, errors.errorsCheckConnection());
    EXPECT_EQ(formSubmitRefusal(t, errors, kept).text, u"Too many submissions"_s);
    EXPECT_EQ(formLoadErrorText(t, errors, std::make_exception_ptr(timedOut), u"x"_s),
              errors.errorsCheckConnection());
  }
  EXPECT_EQ(ErrorsStrings(lookupAppLocalizations(u"ru"_s)).errorsCheckConnection(),
            u"Проверьте подключение и попробуйте ещё раз."_s);
}

TEST(FormFillTextsTest, LoadFailuresNameGoneClosedAndForbiddenForms) {
  const FormsFillStrings en(lookupAppLocalizations(u"en"_s));
  const QString fallback = u"Failed to load forms"_s;
  const ErrorsStrings errors(lookupAppLocalizations(u"en"_s));
  const auto textOf = [&](std::exception_ptr e) {
    return formLoadErrorText(en, errors, std::move(e), fallback);
  };
  EXPECT_EQ(textOf(std::make_exception_ptr(FormsException(FormsErrorReason::notPublished, std::nullopt))),
            u"The form is no longer accepting responses"_s);
  EXPECT_EQ(textOf(std::make_exception_ptr(FormsException(FormsErrorReason::notFound, std::nullopt))),
            u"Form not found"_s);
  EXPECT_EQ(textOf(std::make_exception_ptr(FormsException(FormsErrorReason::forbidden, std::nullopt))),
            u"You don't have access to this form"_s);
  EXPECT_EQ(textOf(std::make_exception_ptr(FormsException(FormsErrorReason::unknown, u"x"_s))), fallback);
  EXPECT_EQ(textOf(std::make_exception_ptr(std::runtime_error("boom"))), fallback);
  EXPECT_EQ(textOf(nullptr), fallback);
}

TEST(FormFillTextsTest, TheSentLineLeavesOutABlankTitle) {
  EXPECT_EQ(alreadySubmittedLine(u"  Camp  "_s, u"Sent 3 May 2026"_s), u"Camp · Sent 3 May 2026"_s);
  EXPECT_EQ(alreadySubmittedLine(u"   "_s, u"Sent 3 May 2026"_s), u"Sent 3 May 2026"_s);
  const foundation::DateTime at = foundation::DateTime::parse(u"2026-05-03T12:00:00"_s);
  EXPECT_EQ(formatSubmittedAt(u"en"_s, at), u"3 May 2026"_s);
  EXPECT_EQ(formatSubmittedAt(u"ru"_s, at), u"3 мая 2026"_s);
}

TEST(FormFillTextsTest, OnlyAWholePositiveNumberIsAFormId) {
  EXPECT_EQ(formIdSegment(u"12"_s), std::optional<qint64>(12));
  for (const QString& bad :
       {u""_s, u"x"_s, u"-4"_s, u"0"_s, u"1.5"_s, u"+3"_s, u" 3"_s, u"99999999999999999999"_s})
    EXPECT_EQ(formIdSegment(bad), std::nullopt) << bad.toStdString();
}

}  // namespace
}  // namespace halvoren
