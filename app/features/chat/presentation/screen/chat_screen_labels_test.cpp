#include "app/features/chat/presentation/screen/chat_screen_labels.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(ChatScreenLabelsTest, BuildsEachLanguageOnceAndNeverHandsOneLanguagesTextsToAnother) {
  ChatScreenLabels labels;
  const AppLocalizations& english = lookupAppLocalizations(u"en"_s);
  const AppLocalizations& russian = lookupAppLocalizations(u"ru"_s);
  const QDate day(2026, 3, 5);

  const auto first = labels.of(english, u"en"_s);
  EXPECT_EQ(labels.of(english, u"en"_s), first) << "a second screen in English shares the first one's labels";
  EXPECT_EQ(first->today, ChatListLabels::of(english, u"en"_s).today);
  EXPECT_EQ(first->dayLabel(day, QDate(2026, 4, 1)),
            ChatListLabels::of(english, u"en"_s).dayLabel(day, QDate(2026, 4, 1)));

  const auto inRussian = labels.of(russian, u"ru"_s);
  EXPECT_NE(inRussian, first);
  EXPECT_EQ(inRussian->today, ChatListLabels::of(russian, u"ru"_s).today);
  EXPECT_NE(inRussian->today, first->today);
  EXPECT_EQ(inRussian->dayLabel(day, QDate(2026, 4, 1)),
            ChatListLabels::of(russian, u"ru"_s).dayLabel(day, QDate(2026, 4, 1)));
  EXPECT_EQ(labels.of(english, u"en"_s), first) << "English is still the first record";

  // The same catalogue under another locale formats its dates by that locale.
  const auto british = labels.of(english, u"en_GB"_s);
  EXPECT_NE(british, first);
  EXPECT_EQ(british->localeName, u"en_GB"_s);
  // And the other language's texts under the same locale are a record of their own.
  const auto russianTexts = labels.of(russian, u"en"_s);
  EXPECT_NE(russianTexts.get(), first.get());
  EXPECT_EQ(russianTexts->today, inRussian->today) << "the texts follow the catalogue, not the locale";
}

}  // namespace
}  // namespace halvoren
