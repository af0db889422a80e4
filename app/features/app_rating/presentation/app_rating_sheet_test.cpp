// The rating sheet's answer: Send waits for a star, five stars drop the comment, other ratings keep it
// trimmed, and the comment field follows the chosen rating without losing its text.
#include "app/features/app_rating/presentation/app_rating_sheet.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/inputs/halvoren_text_field.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class AppRatingSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    sheet_ = new AppRatingSheetContent(&window_);
    sheet_->setOnSend([this](AppRatingChoice choice) { sent_.append(choice); });
    window_.resize(420, 600);
    sheet_->resize(420, 600);
    window_.show();
  }
  void TearDown() override { clearApplicationTheme(); }

  void tapStar(int value) {
    auto* star = sheet_->findChild<QWidget*>(u"app-rating-star-"_s + QString::number(value));
    ASSERT_NE(star, nullptr);
    QTest::mouseClick(star, Qt::LeftButton);
  }
  void type(const QString& text) {
    sheet_->findChild<HalvorenTextField*>(u"app-rating-comment"_s)->controller()->setText(text);
  }
  PrimaryButton* send() const { return sheet_->findChild<PrimaryButton*>(u"app-rating-send"_s); }
  bool commentShown() const {
    return sheet_->findChild<HalvorenTextField*>(u"app-rating-comment"_s)->isVisibleTo(sheet_);
  }

  QWidget window_;
  AppRatingSheetContent* sheet_ = nullptr;
  QList<AppRatingChoice> sent_;
};

TEST_F(AppRatingSheetTest, SendIsDisabledUntilAStarIsTapped) {
  EXPECT_FALSE(send()->isEnabled());
  QTest::mouseClick(send(), Qt::LeftButton);
  EXPECT_TRUE(sent_.isEmpty());
  tapStar(4);
  EXPECT_TRUE(send()->isEnabled());
  QTest::mouseClick(send(), Qt::LeftButton);
  ASSERT_EQ(sent_.size(), 1);
  EXPECT_EQ(sent_[0].rating, 4);
  EXPECT_EQ(sent_[0].comment, std::nullopt);
}

TEST_F(AppRatingSheetTest, TheAnswerByRatingAndComment) {
  struct Case {
    int rating;
    QString typed;
    std::optional<QString> comment;
    bool fieldShown;
  };
  const Case cases[] = {{3, u"  Needs dark mode  "_s, u"Needs dark mode"_s, true},
                        {2, u"   "_s, std::nullopt, true},
                        {1, QString(), std::nullopt, true},
                        {5, u"Great"_s, std::nullopt, false}};
  for (const Case& c : cases) {
    sent_.clear();
    type(c.typed);
    tapStar(c.rating);
    EXPECT_EQ(commentShown(), c.fieldShown) << c.rating;
    QTest::mouseClick(send(), Qt::LeftButton);
    ASSERT_EQ(sent_.size(), 1);
    EXPECT_EQ(sent_[0].rating, c.rating);
    EXPECT_EQ(sent_[0].comment, c.comment) << c.rating;
  }
}

TEST_F(AppRatingSheetTest, StarsFillUpToTheChoiceAndTheCommentSurvivesAChange) {
  type(u"Crashes on start"_s);
  tapStar(5);
  EXPECT_FALSE(commentShown());
  tapStar(2);
  EXPECT_TRUE(commentShown());
  QTest::mouseClick(send(), Qt::LeftButton);
  ASSERT_EQ(sent_.size(), 1);
  EXPECT_EQ(sent_[0].comment, u"Crashes on start"_s);
  for (int value = 1; value <= 5; ++value) {
    auto* star = sheet_->findChild<QWidget*>(u"app-rating-star-"_s + QString::number(value));
    EXPECT_EQ(star->accessibleName(), QString::number(value));
    EXPECT_EQ(star->accessibleDescription() == u"filled"_s, value <= 2) << value;
  }
}

}  // namespace
}  // namespace halvoren
