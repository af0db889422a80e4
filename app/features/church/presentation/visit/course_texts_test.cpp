#include "app/features/church/presentation/visit/course_texts.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

ChurchVisitStrings courseStringsIn(const char* language) {
  return ChurchVisitStrings(lookupAppLocalizations(QString::fromLatin1(language)));
}

GuestCourse titled(const QString& title) {
  GuestCourse course;
  course.title = title;
  return course;
}

TEST(CourseFormatLabelTest, NamesTheKnownFormatsExactlyAndShowsOthersAsTheyAre) {
  struct Case {
    std::optional<QString> format;
    std::optional<QString> en;
    std::optional<QString> ru;
  };
  const Case cases[] = {
      {u"OFFLINE"_s, u"In person"_s, u"Очно"_s},
      {u"ONLINE"_s, u"Online"_s, u"Онлайн"_s},
      {u"HYBRID"_s, u"In person and online"_s, u"Очно и онлайн"_s},
      {u"  ONLINE "_s, u"Online"_s, u"Онлайн"_s},
      // Case counts: a lower-case format is somebody's own word, shown unchanged.
      {u"online"_s, u"online"_s, u"online"_s},
      {u" Zoom + hall "_s, u"Zoom + hall"_s, u"Zoom + hall"_s},
      {u"   "_s, std::nullopt, std::nullopt},
      {u""_s, std::nullopt, std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format.value_or(u"<none>"_s).toStdString());
    EXPECT_EQ(courseFormatLabel(courseStringsIn("en"), c.format), c.en);
    EXPECT_EQ(courseFormatLabel(courseStringsIn("ru"), c.format), c.ru);
  }
}

TEST(CourseMeetingsTextTest, CountsInBothLanguages) {
  struct Case {
    std::optional<qint64> count;
    std::optional<QString> en;
    std::optional<QString> ru;
  };
  const Case cases[] = {
      {1, u"1 meeting"_s, u"1 встреча"_s},
      {3, u"3 meetings"_s, u"3 встречи"_s},
      {5, u"5 meetings"_s, u"5 встреч"_s},
      {11, u"11 meetings"_s, u"11 встреч"_s},
      {21, u"21 meetings"_s, u"21 встреча"_s},
      {22, u"22 meetings"_s, u"22 встречи"_s},
      {0, std::nullopt, std::nullopt},
      {-2, std::nullopt, std::nullopt},
      {std::nullopt, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count.value_or(-99));
    EXPECT_EQ(courseMeetingsText(courseStringsIn("en"), c.count), c.en);
    EXPECT_EQ(courseMeetingsText(courseStringsIn("ru"), c.count), c.ru);
  }
}

TEST(CourseTextsTest, TheCardsChipsAndStartLine) {
  GuestCourse full = titled(u"Alpha"_s);
  full.meetingsCount = 10;
  full.format = u"HYBRID"_s;
  full.isFree = true;
  full.priceNote = u"500 ₽"_s;
  full.startNote = u"  12 January  "_s;
  GuestCourse paid = titled(u"Paid"_s);
  paid.priceNote = u"500 ₽"_s;
  GuestCourse blankPrice = titled(u"Blank price"_s);
  blankPrice.priceNote = u"   "_s;
  GuestCourse noMeetings = titled(u"No meetings"_s);
  noMeetings.meetingsCount = 0;
  noMeetings.startNote = u"  "_s;
  struct Case {
    const char* name;
    GuestCourse course;
    QStringList en;
    QString enStart;
    QStringList ru;
    QString ruStart;
  };
  const Case cases[] = {
      {"every chip; free wins over the price note",
       full,
       {u"10 meetings"_s, u"In person and online"_s, u"Free"_s},
       u"Start — 12 January"_s,
       {u"10 встреч"_s, u"Очно и онлайн"_s, u"Бесплатно"_s},
       u"Старт — 12 January"_s},
      {"only a title", titled(u"Bare"_s), {}, QString(), {}, QString()},
      {"a price note as stored", paid, {u"500 ₽"_s}, QString(), {u"500 ₽"_s}, QString()},
      {"a price note of blanks is a chip of blanks",
       blankPrice,
       {u"   "_s},
       QString(),
       {u"   "_s},
       QString()},
      {"no meetings and a blank start", noMeetings, {}, QString(), {}, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(courseChipTexts(courseStringsIn("en"), c.course), c.en);
    EXPECT_EQ(courseChipTexts(courseStringsIn("ru"), c.course), c.ru);
    EXPECT_EQ(courseStartLine(courseStringsIn("en"), c.course), c.enStart);
    EXPECT_EQ(courseStartLine(courseStringsIn("ru"), c.course), c.ruStart);
  }
}

TEST(CourseTextsTest, TheAboutTextPrefersTheDescriptionEvenWhenBlank) {
  struct Case {
    const char* name;
    std::optional<QString> description;
    std::optional<QString> shortDescription;
    std::optional<QString> about;
  };
  const Case cases[] = {
      {"description", u"  Long text  "_s, u"Short"_s, u"Long text"_s},
      {"short description without a description", std::nullopt, u" Short "_s, u"Short"_s},
      {"a blank description hides the short one", u"   "_s, u"Short"_s, std::nullopt},
      {"neither", std::nullopt, std::nullopt, std::nullopt},
      {"a blank short description", std::nullopt, u"  "_s, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuestCourse course = titled(u"C"_s);
    course.description = c.description;
    course.shortDescription = c.shortDescription;
    EXPECT_EQ(courseAboutText(course), c.about);
  }
}

TEST(CourseTextsTest, TheHowItWorksRows) {
  GuestCourse full = titled(u"Alpha"_s);
  full.format = u"ONLINE"_s;
  full.meetingsCount = 3;
  full.scheduleNote = u"  Tuesdays, 19:00 "_s;
  full.startNote = u" 12 January "_s;
  full.priceNote = u"  500 ₽ "_s;
  GuestCourse free = full;
  free.isFree = true;
  GuestCourse blanks = titled(u"Blanks"_s);
  blanks.scheduleNote = u"  "_s;
  blanks.startNote = u""_s;
  blanks.priceNote = u"   "_s;
  blanks.meetingsCount = 0;
  blanks.format = u" "_s;
  using K = CourseFactKind;
  struct Case {
    const char* name;
    GuestCourse course;
    QList<CourseFact> en;
    QList<CourseFact> ru;
  };
  const Case cases[] = {
      {"every row, the price note trimmed",
       full,
       {{K::format, u"Format"_s, u"Online"_s},
        {K::meetings, u"Meetings"_s, u"3 meetings"_s},
        {K::schedule, u"Schedule"_s, u"Tuesdays, 19:00"_s},
        {K::start, u"Start"_s, u"12 January"_s},
        {K::price, u"Price"_s, u"500 ₽"_s}},
       {{K::format, u"Формат"_s, u"Онлайн"_s},
        {K::meetings, u"Встречи"_s, u"3 встречи"_s},
        {K::schedule, u"Расписание"_s, u"Tuesdays, 19:00"_s},
        {K::start, u"Старт"_s, u"12 January"_s},
        {K::price, u"Стоимость"_s, u"500 ₽"_s}}},
      {"a free course says so and not its note",
       free,
       {{K::format, u"Format"_s, u"Online"_s},
        {K::meetings, u"Meetings"_s, u"3 meetings"_s},
        {K::schedule, u"Schedule"_s, u"Tuesdays, 19:00"_s},
        {K::start, u"Start"_s, u"12 January"_s},
        {K::price, u"Price"_s, u"Free"_s}},
       {{K::format, u"Формат"_s, u"Онлайн"_s},
        {K::meetings, u"Встречи"_s, u"3 встречи"_s},
        {K::schedule, u"Расписание"_s, u"Tuesdays, 19:00"_s},
        {K::start, u"Старт"_s, u"12 January"_s},
        {K::price, u"Стоимость"_s, u"Бесплатно"_s}}},
      {"blanks give no rows at all", blanks, {}, {}},
      {"only a title", titled(u"Bare"_s), {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(courseHowItGoesFacts(courseStringsIn("en"), c.course), c.en);
    EXPECT_EQ(courseHowItGoesFacts(courseStringsIn("ru"), c.course), c.ru);
  }
}

}  // namespace
}  // namespace halvoren
