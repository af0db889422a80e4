#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

const AppLocalizations& en() { return lookupAppLocalizations(u"en"_s); }
const AppLocalizations& ru() { return lookupAppLocalizations(u"ru"_s); }

struct Case {
  const char* what;
  std::function<QString()> actual;
  QString expected;
};

void expectAll(const std::vector<Case>& cases) {
  for (const Case& c : cases) EXPECT_EQ(c.actual(), c.expected) << c.what;
}

TEST(AppLocalizationsTest, ZeroTakesTheZeroFormElseEnglishOtherAndRussianMany) {
  expectAll({
      {"en zero form", [] { return en().chatGroupParticipantsCount(0); }, u"No members"_s},
      {"ru zero form", [] { return ru().chatGroupParticipantsCount(0); }, u"Нет участников"_s},
      {"en zero form that is not a number", [] { return en().chatCommentsCount(0); }, u"Comment"_s},
      {"en without zero", [] { return en().ministriesMembersCount(0); }, u"0 members"_s},
      {"ru without zero", [] { return ru().ministriesMembersCount(0); }, u"0 участников"_s},
      {"ru many = other", [] { return ru().formsFilesCount(0); }, u"0 файлов"_s},
      {"ru many differs from other", [] { return ru().announcementRemaining(0); }, u"Ещё 0 объявлений"_s},
  });
}

TEST(AppLocalizationsTest, OneTakesTheOneFormAlsoWhereItIsAFixedText) {
  expectAll({
      {"en fixed", [] { return en().formsFilesCount(1); }, u"1 file"_s},
      {"en fixed without number", [] { return en().groupsAddMembersSuccess(1); }, u"Member added"_s},
      {"ru =1", [] { return ru().ministriesAddMembersSuccess(1); }, u"Участник добавлен"_s},
      {"ru =1 weeks", [] { return ru().calendarRepeatEveryNWeeks(1); }, u"Каждую неделю"_s},
      {"en weeks", [] { return en().calendarRepeatEveryNWeeks(1); }, u"Every week"_s},
      {"ru one", [] { return ru().songsCount(1); }, u"1 песня"_s},
      {"en one", [] { return en().songsCount(1); }, u"1 song"_s},
      {"zero form not used for 1", [] { return en().chatPollVotesCount(1); }, u"1 vote"_s},
  });
}

TEST(AppLocalizationsTest, RussianCountsTakeTheirCldrCategory) {
  for (qint64 n : {2, 3, 4, 22, 104}) {
    EXPECT_EQ(ru().songsCount(n), QString::number(n) + u" песни"_s) << n;
    EXPECT_EQ(ru().tasksCountTasks(n), QString::number(n) + u" задачи"_s) << n;
  }
  for (qint64 n : {5, 11, 12, 14, 111, 1000}) {
    EXPECT_EQ(ru().songsCount(n), QString::number(n) + u" песен"_s) << n;
    EXPECT_EQ(ru().calendarSyncLastUsedDays(n), u"обновлялся "_s + QString::number(n) + u" дней назад"_s)
        << n;
  }
  for (qint64 n : {21, 101}) {
    EXPECT_EQ(ru().songsCount(n), QString::number(n) + u" песня"_s) << n;
  }
  EXPECT_EQ(en().songsCount(21), u"21 songs"_s);
  EXPECT_EQ(en().songsCount(2), u"2 songs"_s);
}

TEST(AppLocalizationsTest, AFixedTextForOneIsNotUsedForTwentyOne) {
  expectAll({
      {"weeks", [] { return ru().calendarRepeatEveryNWeeks(21); }, u"Каждые 21 недели"_s},
      // Both have a counted "one" form besides their fixed text for exactly one.
      {"attachments", [] { return ru().ideaAttachmentsCount(101); }, u"101 вложение"_s},
      {"votes", [] { return ru().ideaVotesFinal(21); }, u"21 голос"_s},
      {"members added", [] { return ru().groupsAddMembersSuccess(31); }, u"Добавлено участников: 31"_s},
      {"en other", [] { return en().ideaVotesFinal(21); }, u"21 votes"_s},
  });
}

TEST(AppLocalizationsTest, SelectsFallBackAfterTheLastFullStopThenToOther) {
  expectAll({
      {"en case", [] { return en().songsColorName(u"indigo"_s); }, u"Indigo"_s},
      {"ru case", [] { return ru().songsColorName(u"defaultColor"_s); }, u"По умолчанию"_s},
      {"type name prefix", [] { return en().songsColorName(u"SongColor.red"_s); }, u"Red"_s},
      {"only the last part", [] { return ru().songsColorName(u"a.b.green"_s); }, u"Зелёный"_s},
      {"unknown", [] { return en().songsColorName(u"teal"_s); }, u"Colour"_s},
      {"unknown ru", [] { return ru().songsColorName(u"SongColor.teal"_s); }, u"Цвет"_s},
      {"case matters", [] { return en().songsColorName(u"Red"_s); }, u"Colour"_s},
      {"weekday", [] { return en().groupsWeekdayFull(u"1"_s); }, u"Monday"_s},
      {"weekday ru", [] { return ru().groupsWeekdayFull(u"7"_s); }, u"Воскресенье"_s},
      {"short weekday", [] { return ru().groupsWeekdayShort(u"3"_s); }, u"Ср"_s},
  });
  for (const QString& key : {u"0"_s, u"8"_s, u""_s, u"Mon"_s, u"10"_s}) {
    EXPECT_EQ(en().groupsWeekdayFull(key), u""_s) << key.toStdString();
    EXPECT_EQ(ru().groupsWeekdayShort(key), u""_s) << key.toStdString();
  }
}

TEST(AppLocalizationsTest, TheCompactCountIsPrintedWhileTheExactCountChoosesTheForm) {
  EXPECT_EQ(en().chatsFolderEmptyAmongFirst(1500), u"Nothing among the first 1.5K chats"_s);
  EXPECT_EQ(en().chatsFolderEmptyAmongFirst(1), u"Nothing among the first 1 chat"_s);
  EXPECT_EQ(en().chatsFolderEmptyAmongFirst(200), u"Nothing among the first 200 chats"_s);
  // CLDR's short form in Russian: "1,5 тыс." (the space is a no-break space).
  EXPECT_EQ(ru().chatsFolderEmptyAmongFirst(1500), u"Пусто среди первых 1,5\u00A0тыс. чатов"_s);
  // 1001 prints as "1 тыс." but is a one-category count, so the one form is used.
  EXPECT_EQ(ru().chatsFolderEmptyAmongFirst(1001), u"Пусто среди первого 1\u00A0тыс. чата"_s);
  EXPECT_EQ(ru().chatsFolderEmptyAmongFirst(21), u"Пусто среди первого 21 чата"_s);
}

TEST(AppLocalizationsTest, ArgumentsArePrintedPlainInTheirPlaces) {
  expectAll({
      {"no grouping", [] { return en().chatSearchCounter(3, 12000); }, u"3 of 12000"_s},
      {"more", [] { return ru().chatSearchCounterMore(1, 500); }, u"1 из 500+"_s},
      // Someone else's name is printed as a run of its own (U+2068 … U+2069).
      {"a name", [] { return ru().chatForwardedFromChannelHeader(u"Новости"_s); },
       u"Переслано из \u2068Новости\u2069"_s},
      {"a name with braces", [] { return en().chatForwardedFromHeader(u"{count}"_s); },
       u"Forwarded from \u2068{count}\u2069"_s},
      {"count chooses, text printed", [] { return ru().songsShiftSemitones(5, u"-5"_s); },
       u"Сдвиг на -5 полутонов"_s},
      {"en shift", [] { return en().songsShiftSemitones(1, u"+1"_s); }, u"Shifted by +1 semitone"_s},
      {"two arguments", [] { return ru().songsDownloadedSheetBody(3, u"12 МБ"_s); },
       u"3 песни сохранены на устройстве (12 МБ). Загрузку можно удалить и освободить место."_s},
      {"link", [] { return en().contactShareProfileLine(u"https://h.example/u/x"_s); },
       u"Halvoren profile: https://h.example/u/x — you can send a message there."_s},
      {"plain", [] { return en().shareSheetFailed(); }, u"Couldn’t open the share sheet"_s},
      {"plain ru", [] { return ru().shareSheetFailed(); }, u"Не удалось открыть меню «Поделиться»"_s},
  });
  EXPECT_EQ(en().localeName(), u"en"_s);
  EXPECT_EQ(ru().localeName(), u"ru"_s);
}

}  // namespace
}  // namespace halvoren
