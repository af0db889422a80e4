// The words and dates of the public form stages: the registration gate by state, an event brief's dates and
// the programme row's subtitle, the other forms offered after sending one, and the consents sent on joining.

#include "app/features/forms/presentation/public_fill/public_form_consent_step.h"
#include "app/features/forms/presentation/public_fill/public_form_next_steps.h"
#include "app/features/forms/presentation/public_fill/public_form_stage_views.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/forms_fill_strings.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

FormsFillStrings publicTexts(const char* language) {
  return FormsFillStrings(lookupAppLocalizations(QString::fromLatin1(language)));
}

foundation::DateTime localAt(const char* text) {
  return foundation::DateTime::parse(QString::fromLatin1(text));
}

PublicFormEventBriefView brief(const char* start, const char* end, const char* venue = nullptr) {
  PublicFormEventBriefView b;
  b.title = u"Summer Conference"_s;
  if (start) b.startsAt = localAt(start);
  if (end) b.endsAt = localAt(end);
  if (venue) b.venue = QString::fromUtf8(venue);
  return b;
}

TEST(PublicFormTextsTest, BriefDatesByTheShapeOfTheRange) {
  struct Case {
    const char* start;
    const char* end;
    const char* language;
    std::optional<QString> expected;
  };
  const std::vector<Case> cases = {
      {nullptr, nullptr, "en", std::nullopt},
      {"2026-05-12T10:00:00", nullptr, "en", u"12 May, 10:00"_s},
      {"2026-05-12T10:00:00", "2026-05-12T18:00:00", "en", u"12 May, 10:00"_s},
      {"2026-05-12T10:00:00", "2026-05-14T18:00:00", "en", u"12–14 May"_s},
      {"2026-05-30T10:00:00", "2026-06-02T18:00:00", "en", u"30 May – 2 June"_s},
      {"2026-05-12T10:00:00", "2026-05-14T18:00:00", "ru", u"12–14 мая"_s},
      {"2026-12-30T10:00:00", "2027-01-02T18:00:00", "ru", u"30 декабря – 2 января"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatBriefDates(brief(c.start, c.end), QLocale(QString::fromLatin1(c.language))), c.expected)
        << c.start << " " << (c.end ? c.end : "-") << " " << c.language;
  }
}

TEST(PublicFormTextsTest, TheProgrammeSubtitleJoinsDatesAndVenueOrFallsBackToTheTitle) {
  const QLocale en(u"en"_s);
  EXPECT_EQ(publicFormEventSubtitle(brief("2026-05-12T10:00:00", "2026-05-14T18:00:00", " Camp Lake "), en),
            u"12–14 May · \u2068Camp Lake\u2069"_s);
  EXPECT_EQ(publicFormEventSubtitle(brief("2026-05-12T10:00:00", nullptr), en), u"12 May, 10:00"_s);
  EXPECT_EQ(publicFormEventSubtitle(brief(nullptr, nullptr, "  "), en), u"Summer Conference"_s);
}

TEST(PublicFormTextsTest, TheGateSaysWhyRegistrationIsNotOpen) {
  struct Case {
    const char* state;
    bool opensAt;
    const char* language;
    QString title;
    QString text;
  };
  const std::vector<Case> cases = {
      {"NOT_YET_OPEN", true, "en", u"Registration has not opened yet"_s,
       u"Applications open 12 May, 10:00."_s},
      {"NOT_YET_OPEN", false, "en", u"Registration has not opened yet"_s,
       u"Applications cannot be submitted right now."_s},
      {"CLOSED", false, "en", u"Registration is closed"_s, u"Applications are no longer accepted."_s},
      {"FULL", false, "en", u"No seats left"_s, u"All seats are taken — applications are closed."_s},
      {"PAUSED", false, "en", u"Registration is unavailable"_s,
       u"Applications cannot be submitted right now."_s},
      {"NOT_YET_OPEN", true, "ru", u"Регистрация ещё не открылась"_s,
       u"Приём заявок начнётся 12 мая, 10:00."_s},
      {"FULL", false, "ru", u"Мест не осталось"_s, u"Все места заняты — приём заявок остановлен."_s},
  };
  for (const Case& c : cases) {
    PublicFormRegistration registration;
    registration.state = QString::fromLatin1(c.state);
    if (c.opensAt) registration.opensAt = localAt("2026-05-12T10:00:00");
    const PublicFormGateTexts texts =
        publicFormGateTexts(publicTexts(c.language), registration, QLocale(QString::fromLatin1(c.language)));
    EXPECT_EQ(texts, (PublicFormGateTexts{c.title, c.text})) << c.state << " " << c.language;
  }
}

TEST(PublicFormTextsTest, OtherFormsLeaveOutTheOneJustSentAndStopAtThree) {
  QList<PublicFormCard> cards;
  for (qint64 id : {4, 7, 9, 11, 12}) {
    PublicFormCard card;
    card.id = id;
    card.title = QString::number(id);
    cards.append(card);
  }
  QList<qint64> ids;
  for (const PublicFormCard& c : publicFormOtherForms(cards, 7)) ids.append(c.id);
  EXPECT_EQ(ids, (QList<qint64>{4, 9, 11}));
  EXPECT_TRUE(publicFormOtherForms({cards[1]}, 7).isEmpty());
}

TEST(PublicFormTextsTest, JoiningSendsEveryAcceptedDocumentAndNeedsEveryRequiredOne) {
  const QList<JoinDocument> documents = {
      {.kind = u"rules"_s, .required = true, .textVersion = u"3"_s, .textHash = u"h1"_s},
      {.kind = u"news"_s, .required = false, .textVersion = u"1"_s, .textHash = u"h2"_s},
      {.kind = u"privacy"_s,
       .required = true,
       .textVersion = u"2"_s,
       .textHash = u"h3"_s,
       .alreadySigned = true},
  };
  EXPECT_FALSE(publicFormConsentsComplete(documents, {}));
  EXPECT_TRUE(publicFormConsentsComplete(documents, {u"rules"_s}));
  EXPECT_EQ(publicFormConsents(documents, {u"rules"_s}),
            (QList<ConsentChoice>{{u"rules"_s, u"3"_s, u"h1"_s}, {u"privacy"_s, u"2"_s, u"h3"_s}}));
  EXPECT_EQ(publicFormConsents(documents, {u"news"_s, u"rules"_s}).size(), 3);
  // Nothing to sign: the button is on and nothing is sent.
  EXPECT_TRUE(publicFormConsentsComplete({}, {}));
  EXPECT_TRUE(publicFormConsents({}, {}).isEmpty());
}

}  // namespace
}  // namespace halvoren
