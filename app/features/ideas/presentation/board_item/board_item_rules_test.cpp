// The version comparison of the release banner, the stage of the stepper, the banner by stage and running
// version, and the vote button's words in both languages.
#include "app/features/ideas/presentation/board_item/board_item_rules.h"
#include "app/features/ideas/presentation/board_item/board_item_version.h"

#include "app/core/config/config_providers.h"
#include "app/l10n/ideas_board_strings.h"
#include "app/l10n/ideas_strings.h"

#include "foundation/di/provider_container.h"

#include <gtest/gtest.h>

#include <QtWidgets/QWidget>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(BoardItemVersionTest, OlderByNumbersNotText) {
  struct Case {
    QString current;
    QString target;
    bool older;
  };
  const std::vector<Case> cases = {
      {u"1.2"_s, u"1.2.1"_s, true},      {u"1.2.3"_s, u"1.2.3"_s, false},
      {u"1.10.0"_s, u"1.9.9"_s, false},  {u"1.9.9"_s, u"1.10.0"_s, true},
      {u"2.0.0+15"_s, u"2.0.1"_s, true}, {u"2.0.1+3"_s, u"2.0.1+9"_s, false},
      {u"1.2.3.4"_s, u"1.2.3"_s, false}, {u"1.2"_s, u"1.2.0"_s, false},
      {u" 1 . 2 "_s, u"1.3"_s, true},    {u"3-beta"_s, u"4"_s, false},
      {u"3"_s, u"4-beta"_s, false},      {u""_s, u"1.0"_s, false},
      {u"1.0"_s, u""_s, false},          {u"1..2"_s, u"1.3"_s, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isVersionOlder(c.current, c.target), c.older)
        << c.current.toStdString() << " against " << c.target.toStdString();
  }
}

TEST(BoardItemVersionTest, RunningVersionCarriesTheBuildNumber) {
  struct Case {
    std::optional<AppVersion> version;
    std::optional<QString> expected;
  };
  const std::vector<Case> cases = {
      {AppVersion{u"3.4.9"_s, u"349"_s}, u"3.4.9+349"_s},
      {AppVersion{u"3.4.9"_s, u""_s}, u"3.4.9"_s},
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    foundation::ProviderContainer container({appVersionProvider.overrideWithValue(c.version)});
    EXPECT_EQ(container.read(currentAppVersionProvider), c.expected);
  }
}

BoardItem cardWith(QString status, qint64 votes = 5, bool voted = false,
                   std::optional<QString> fixedIn = std::nullopt) {
  BoardItem card;
  card.id = 7;
  card.type = IdeaType::idea;
  card.rawType = u"IDEA"_s;
  card.title = u"Dark mode"_s;
  card.status = std::move(status);
  card.voteCount = votes;
  card.votedByMe = voted;
  card.fixedInVersion = std::move(fixedIn);
  return card;
}

class BoardItemRulesTest : public ::testing::Test {
 protected:
  IdeasBoardStrings board(const char* locale) {
    host_.setLocale(QLocale(QString::fromLatin1(locale)));
    return IdeasBoardStrings::of(&host_);
  }
  IdeasStrings counts(const char* locale) {
    host_.setLocale(QLocale(QString::fromLatin1(locale)));
    return IdeasStrings::of(&host_);
  }
  QWidget host_;
};

TEST_F(BoardItemRulesTest, StageAndStepperByStatus) {
  struct Case {
    QString status;
    int stage;
    bool stepper;
    bool votingOpen;
  };
  const std::vector<Case> cases = {
      {u"OPEN"_s, 0, true, true},       {u"PLANNED"_s, 1, true, true},    {u"planned"_s, 1, true, true},
      {u"DONE"_s, 1, true, false},      {u"done"_s, 1, true, false},      {u"RELEASED"_s, 2, true, false},
      {u"DECLINED"_s, 0, false, false}, {u"declined"_s, 0, false, false}, {u"ARCHIVED"_s, 0, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(boardItemStage(c.status), c.stage) << c.status.toStdString();
    EXPECT_EQ(showsStageStepper(c.status), c.stepper) << c.status.toStdString();
    EXPECT_EQ(cardWith(c.status).isVotingOpen(), c.votingOpen) << c.status.toStdString();
  }
}

TEST_F(BoardItemRulesTest, ReleaseBannerByStageAndRunningVersion) {
  struct Case {
    const char* name;
    BoardItem card;
    std::optional<QString> running;
    std::optional<ReleaseBanner> expected;
  };
  const std::vector<Case> cases = {
      {"done", cardWith(u"DONE"_s), u"1.0"_s,
       ReleaseBanner{u"Already built — coming in the next app update"_s, IdeaStatusTone::warning}},
      {"done in lower case", cardWith(u"done"_s), std::nullopt,
       ReleaseBanner{u"Already built — coming in the next app update"_s, IdeaStatusTone::warning}},
      {"released, running older", cardWith(u"RELEASED"_s, 5, false, u"1.3"_s), u"1.2.9+40"_s,
       ReleaseBanner{u"Available in version 1.3 — update the app"_s, IdeaStatusTone::success}},
      {"released, running same", cardWith(u"RELEASED"_s, 5, false, u"1.3"_s), u"1.3.0+41"_s,
       ReleaseBanner{u"Shipped in version 1.3"_s, IdeaStatusTone::success}},
      {"released, version unknown", cardWith(u"RELEASED"_s, 5, false, u"1.3"_s), std::nullopt,
       ReleaseBanner{u"Shipped in version 1.3"_s, IdeaStatusTone::success}},
      {"released, unreadable running version", cardWith(u"released"_s, 5, false, u"1.3"_s), u"dev-build"_s,
       ReleaseBanner{u"Shipped in version 1.3"_s, IdeaStatusTone::success}},
      {"released without a version", cardWith(u"RELEASED"_s), u"1.0"_s, std::nullopt},
      {"planned", cardWith(u"PLANNED"_s, 5, false, u"1.3"_s), u"1.0"_s, std::nullopt},
      {"declined", cardWith(u"DECLINED"_s), u"1.0"_s, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(releaseBannerOf(c.card, c.running, board("en")), c.expected) << c.name;
  EXPECT_EQ(releaseBannerOf(cardWith(u"RELEASED"_s, 5, false, u"2.1"_s), u"2.0"_s, board("ru"))->text,
            u"Доступно в версии 2.1 — обновите приложение"_s);
}

TEST_F(BoardItemRulesTest, VoteButtonWords) {
  struct Case {
    const char* locale;
    BoardItem card;
    QString expected;
  };
  const std::vector<Case> cases = {
      {"en", cardWith(u"OPEN"_s, 6, true), u"Upvoted · 6"_s},
      {"en", cardWith(u"planned"_s, 5, false), u"Upvote · 5"_s},
      {"ru", cardWith(u"OPEN"_s, 6, true), u"Поддержано · 6"_s},
      {"ru", cardWith(u"OPEN"_s, 5, false), u"Поддержать · 5"_s},
      {"en", cardWith(u"DONE"_s, 0), u"0 votes"_s},
      {"en", cardWith(u"DONE"_s, 1), u"1 vote"_s},
      {"en", cardWith(u"RELEASED"_s, 21), u"21 votes"_s},
      {"ru", cardWith(u"DONE"_s, 0), u"0 голосов"_s},
      {"ru", cardWith(u"DONE"_s, 1), u"1 голос"_s},
      {"ru", cardWith(u"DONE"_s, 21), u"21 голос"_s},
      {"ru", cardWith(u"DONE"_s, 3), u"3 голоса"_s},
      {"ru", cardWith(u"DECLINED"_s, 11), u"11 голосов"_s},
      {"ru", cardWith(u"DECLINED"_s, 25), u"25 голосов"_s},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(voteButtonText(c.card, board(c.locale), counts(c.locale)), c.expected)
        << c.locale << " " << c.card.voteCount;
  }
}

TEST_F(BoardItemRulesTest, TitleByType) {
  BoardItem bug = cardWith(u"OPEN"_s);
  bug.type = IdeaType::bug;
  BoardItem other = cardWith(u"OPEN"_s);
  other.type = IdeaType::unknown;
  EXPECT_EQ(boardItemTitle(&bug, board("en")), u"Bug"_s);
  EXPECT_EQ(boardItemTitle(&other, board("en")), u"Idea"_s);
  EXPECT_EQ(boardItemTitle(nullptr, board("en")), u"Ideas"_s);
  EXPECT_EQ(boardItemTitle(&bug, board("ru")), u"Ошибка"_s);
}

}  // namespace
}  // namespace halvoren
