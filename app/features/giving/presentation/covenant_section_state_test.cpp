// The state line of a campaign and what the church page's covenant row shows for the member's campaigns, in
// English and Russian.
#include "app/features/giving/presentation/covenant_section_state.h"

#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

CommitmentCampaignSummary covenantCampaign(const char* state, qint64 agreed = 0, qint64 total = 5,
                                           const char* title = "Church covenant") {
  return CommitmentCampaignSummary{1, QString::fromUtf8(title), QString::fromUtf8(state), agreed, total};
}

TEST(CovenantSectionStateTest, TheStateLineOfEachState) {
  const CovenantStrings en(lookupAppLocalizations(u"en"_s));
  const CovenantStrings ru(lookupAppLocalizations(u"ru"_s));
  const struct {
    CommitmentCampaignSummary campaign;
    QString english;
    QString russian;
  } cases[] = {
      {covenantCampaign("CONFIRMED", 5), u"You confirmed · Re-read"_s, u"Вы подтвердили · Перечитать"_s},
      {covenantCampaign("DECLINED", 1), u"You declined · Start over"_s, u"Вы отказались · Пройти заново"_s},
      {covenantCampaign("IN_PROGRESS", 2, 5), u"2 of 5 · Continue"_s, u"2 из 5 · Продолжить"_s},
      {covenantCampaign("IN_PROGRESS", 0, 12), u"0 of 12 · Continue"_s, u"0 из 12 · Продолжить"_s},
      {covenantCampaign("NOT_STARTED"), u"Open to confirm"_s, u"Откройте, чтобы подтвердить"_s},
      {covenantCampaign("confirmed"), u"Open to confirm"_s, u"Откройте, чтобы подтвердить"_s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(describeCovenantState(en, c.campaign), c.english) << c.campaign.myState.toStdString();
    EXPECT_EQ(describeCovenantState(ru, c.campaign), c.russian) << c.campaign.myState.toStdString();
  }
}

TEST(CovenantSectionStateTest, WhatTheRowShowsForTheCampaigns) {
  const CovenantStrings en(lookupAppLocalizations(u"en"_s));
  using Row = CovenantSectionRow;
  const struct {
    const char* label;
    QList<CommitmentCampaignSummary> campaigns;
    std::optional<Row> row;
  } cases[] = {
      {"none", {}, std::nullopt},
      {"one declined",
       {covenantCampaign("DECLINED", 1, 3, "Volunteer pledge")},
       Row{u"Volunteer pledge"_s, u"You declined · Start over"_s, false}},
      {"one confirmed",
       {covenantCampaign("CONFIRMED", 3, 3, "Membership covenant")},
       Row{u"Membership covenant"_s, u"You confirmed · Re-read"_s, true}},
      {"one in progress",
       {covenantCampaign("IN_PROGRESS", 2, 5)},
       Row{u"Church covenant"_s, u"2 of 5 · Continue"_s, false}},
      {"two, one confirmed",
       {covenantCampaign("CONFIRMED"), covenantCampaign("IN_PROGRESS")},
       Row{u"Documents to confirm"_s, u"2 documents"_s, false}},
      {"two confirmed",
       {covenantCampaign("CONFIRMED"), covenantCampaign("CONFIRMED")},
       Row{u"Confirmed documents"_s, u"2 documents"_s, true}},
  };
  for (const auto& c : cases) EXPECT_EQ(covenantSectionRow(en, c.campaigns), c.row) << c.label;
}

TEST(CovenantSectionStateTest, RussianCountsOfDocumentsAndItems) {
  const CovenantStrings ru(lookupAppLocalizations(u"ru"_s));
  const struct {
    qint64 count;
    QString documents;
    QString items;
  } cases[] = {
      {1, u"1 документ"_s, u"1 пункт"_s},     {2, u"2 документа"_s, u"2 пункта"_s},
      {5, u"5 документов"_s, u"5 пунктов"_s}, {11, u"11 документов"_s, u"11 пунктов"_s},
      {21, u"21 документ"_s, u"21 пункт"_s},  {22, u"22 документа"_s, u"22 пункта"_s},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ru.covenantSectionMultiSubtitle(c.count), c.documents) << c.count;
    EXPECT_EQ(ru.covenantCoverItemsCount(c.count), c.items) << c.count;
  }
  const QList<CommitmentCampaignSummary> three = {
      covenantCampaign("CONFIRMED"), covenantCampaign("CONFIRMED"), covenantCampaign("CONFIRMED")};
  EXPECT_EQ(covenantSectionRow(ru, three),
            (CovenantSectionRow{u"Подтверждённые документы"_s, u"3 документа"_s, true}));
}

}  // namespace
}  // namespace halvoren
