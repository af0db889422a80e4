// The words and tones of stages and statuses in both languages, the chip that shows them, and which vote
// pills are lit and take taps.
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/features/ideas/presentation/widgets/idea_attachments_view.h"
#include "app/features/ideas/presentation/widgets/idea_route_id.h"
#include "app/features/ideas/presentation/widgets/idea_status_chip.h"
#include "app/features/ideas/presentation/widgets/idea_status_words.h"
#include "app/features/ideas/presentation/widgets/vote_pill.h"
#include "app/l10n/ideas_board_strings.h"

#include "app/core/ui/common/tap_target.h"

#include "foundation/di/provider_container.h"
#include "foundation/ports/fake_url_launcher.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QWidget>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class IdeasWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override { setApplicationTheme(HalvorenTheme::light()); }
  void TearDown() override { clearApplicationTheme(); }

  IdeasBoardStrings strings(const char* locale) {
    host_.setLocale(QLocale(QString::fromLatin1(locale)));
    return IdeasBoardStrings::of(&host_);
  }

  QWidget host_;
};

TEST_F(IdeasWidgetsTest, BoardStageWords) {
  struct Case {
    const char* locale;
    QString status;
    IdeaStatusView expected;
  };
  const std::vector<Case> cases = {
      {"en", u"OPEN"_s, {u"Open"_s, IdeaStatusTone::neutral}},
      {"en", u"PLANNED"_s, {u"In progress"_s, IdeaStatusTone::info}},
      {"en", u"planned"_s, {u"In progress"_s, IdeaStatusTone::info}},
      {"en", u"DONE"_s, {u"Coming in an update"_s, IdeaStatusTone::warning}},
      {"en", u"Released"_s, {u"Done"_s, IdeaStatusTone::success}},
      {"en", u"DECLINED"_s, {u"Declined"_s, IdeaStatusTone::neutral}},
      {"en", u"ARCHIVED"_s, {u"ARCHIVED"_s, IdeaStatusTone::neutral}},
      {"en", u""_s, {u""_s, IdeaStatusTone::neutral}},
      // A submission's word is not a stage: it is shown as it came.
      {"en", u"NEW"_s, {u"NEW"_s, IdeaStatusTone::neutral}},
      {"ru", u"OPEN"_s, {u"Открыта"_s, IdeaStatusTone::neutral}},
      {"ru", u"planned"_s, {u"В работе"_s, IdeaStatusTone::info}},
      {"ru", u"DONE"_s, {u"Скоро в обновлении"_s, IdeaStatusTone::warning}},
      {"ru", u"RELEASED"_s, {u"Готово"_s, IdeaStatusTone::success}},
      {"ru", u"DECLINED"_s, {u"Отклонено"_s, IdeaStatusTone::neutral}},
      {"ru", u"archived"_s, {u"archived"_s, IdeaStatusTone::neutral}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(boardStatusView(c.status, strings(c.locale)), c.expected)
        << c.locale << " " << c.status.toStdString();
  }
}

TEST_F(IdeasWidgetsTest, SubmissionStatusWords) {
  struct Case {
    const char* locale;
    QString status;
    IdeaStatusView expected;
  };
  const std::vector<Case> cases = {
      {"en", u"NEW"_s, {u"In moderation"_s, IdeaStatusTone::neutral}},
      {"en", u"ACCEPTED"_s, {u"Published"_s, IdeaStatusTone::info}},
      {"en", u"merged"_s, {u"Merged"_s, IdeaStatusTone::info}},
      {"en", u"SYNCED"_s, {u"Submitted"_s, IdeaStatusTone::neutral}},
      {"en", u"IN_PROGRESS"_s, {u"In progress"_s, IdeaStatusTone::info}},
      {"en", u"CANCELLED"_s, {u"Declined"_s, IdeaStatusTone::neutral}},
      {"en", u"sync_failed"_s, {u"Send error"_s, IdeaStatusTone::warning}},
      {"en", u"OPEN"_s, {u"OPEN"_s, IdeaStatusTone::neutral}},
      {"en", u"ARCHIVED"_s, {u"ARCHIVED"_s, IdeaStatusTone::neutral}},
      {"ru", u"NEW"_s, {u"На модерации"_s, IdeaStatusTone::neutral}},
      {"ru", u"ACCEPTED"_s, {u"Опубликована"_s, IdeaStatusTone::info}},
      {"ru", u"MERGED"_s, {u"Объединена"_s, IdeaStatusTone::info}},
      {"ru", u"SYNCED"_s, {u"Отправлено"_s, IdeaStatusTone::neutral}},
      {"ru", u"in_progress"_s, {u"В работе"_s, IdeaStatusTone::info}},
      {"ru", u"CANCELLED"_s, {u"Отклонено"_s, IdeaStatusTone::neutral}},
      {"ru", u"SYNC_FAILED"_s, {u"Ошибка отправки"_s, IdeaStatusTone::warning}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ideaStatusView(c.status, strings(c.locale)), c.expected)
        << c.locale << " " << c.status.toStdString();
  }
}

TEST_F(IdeasWidgetsTest, ChipFollowsKindAndLanguage) {
  IdeaStatusChip board(u"PLANNED"_s, IdeaStatusChip::Kind::board, &host_);
  IdeaStatusChip mine(u"IN_PROGRESS"_s, IdeaStatusChip::Kind::submission, &host_);
  host_.setLocale(QLocale(u"ru"_s));
  EXPECT_EQ(board.view(), (IdeaStatusView{u"В работе"_s, IdeaStatusTone::info}));
  EXPECT_EQ(mine.view(), (IdeaStatusView{u"В работе"_s, IdeaStatusTone::info}));
  board.setStatus(u"released"_s);
  EXPECT_EQ(board.view().label, u"Готово"_s);
  EXPECT_EQ(board.accessibleName(), u"Готово"_s);
  EXPECT_GT(board.sizeHint().width(), 0);
}

TEST_F(IdeasWidgetsTest, PillLightsAndTapsOnlyWhenOpen) {
  struct Case {
    const char* name;
    bool voted;
    bool enabled;
    bool highlighted;
    bool taps;
  };
  const std::vector<Case> cases = {
      {"open, voted", true, true, true, true},
      {"open, not voted", false, true, false, true},
      // A voted card whose voting closed keeps the filled icon but not the highlight.
      {"closed, voted", true, false, false, false},
      {"closed, not voted", false, false, false, false},
  };
  for (const Case& c : cases) {
    int taps = 0;
    VotePill pill(
        5, c.voted, c.enabled, [&] { ++taps; }, &host_);
    pill.tap();
    EXPECT_EQ(pill.highlighted(), c.highlighted) << c.name;
    EXPECT_EQ(pill.acceptsTaps(), c.taps) << c.name;
    EXPECT_EQ(taps, c.taps ? 1 : 0) << c.name;
    EXPECT_GE(pill.sizeHint().width(), 44) << c.name;
    EXPECT_GE(pill.sizeHint().height(), 44) << c.name;
  }
}

TEST_F(IdeasWidgetsTest, PillWithoutActionIgnoresTaps) {
  VotePill pill(3, false, true, {}, &host_);
  EXPECT_FALSE(pill.acceptsTaps());
  int taps = 0;
  VotePill later(
      3, false, false, [&] { ++taps; }, &host_);
  later.tap();
  later.setState(4, true, true);
  later.tap();
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(later.count(), 4);
  EXPECT_TRUE(later.highlighted());
  later.setState(4, true, false);
  later.tap();
  EXPECT_EQ(taps, 1);
}

TEST_F(IdeasWidgetsTest, PaintsInBothThemes) {
  for (const HalvorenTheme& theme : {HalvorenTheme::light(), HalvorenTheme::dark()}) {
    setApplicationTheme(theme);
    VotePill pill(
        12, true, true, [] {}, &host_);
    IdeaStatusChip chip(u"DONE"_s, IdeaStatusChip::Kind::board, &host_);
    pill.resize(pill.sizeHint());
    chip.resize(chip.sizeHint());
    EXPECT_FALSE(pill.grab().isNull());
    EXPECT_FALSE(chip.grab().isNull());
  }
}

TEST_F(IdeasWidgetsTest, OnlyAnHttpsVideoLeavesTheClient) {
  struct Case {
    QString url;
    bool opened;
  };
  const std::vector<Case> cases = {
      {u"https://media.example.test/v/1.mp4"_s, true},
      {u"HTTPS://media.example.test/v/1.mp4"_s, true},
      {u"http://media.example.test/v/1.mp4"_s, false},
      {u"file:///etc/passwd"_s, false},
      {u"javascript:alert(1)"_s, false},
      {u"https:///no-host"_s, false},
      {u"not a url"_s, false},
      {u""_s, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(isOpenableVideoUrl(c.url), c.opened) << c.url.toStdString();
    auto launcher = std::make_shared<foundation::FakeUrlLauncher>();
    foundation::ProviderContainer container({ideaVideoLauncherProvider.overrideWithValue(launcher)});
    IdeaAttachmentsView view(container, {IdeaAttachmentItem{1, c.url, true}}, &host_);
    auto* tile = view.findChild<TapTarget*>(u"idea-attachment-0"_s);
    ASSERT_NE(tile, nullptr);
    tile->tap();
    EXPECT_EQ(launcher->opened.size(), c.opened ? 1 : 0) << c.url.toStdString();
  }
}

TEST_F(IdeasWidgetsTest, RouteIdsAreWholeNumbers) {
  struct Case {
    QString segment;
    std::optional<qint64> id;
  };
  const std::vector<Case> cases = {
      {u"42"_s, 42},
      {u"0"_s, 0},
      {u"submit"_s, std::nullopt},
      {u""_s, std::nullopt},
      {u"-3"_s, std::nullopt},
      {u"4x"_s, std::nullopt},
      {u" 7"_s, std::nullopt},
      {u"99999999999999999999"_s, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ideaRouteId(c.segment), c.id) << c.segment.toStdString();
}

}  // namespace
}  // namespace halvoren
