#include "app/features/membership/presentation/cross_church_consent_view.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/consent/document_consent.h"

#include <gtest/gtest.h>

#include <QtTest/QTest>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class CrossChurchConsentViewTest : public ::testing::Test {
 protected:
  CrossChurchConsentViewTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~CrossChurchConsentViewTest() override {
    view_.reset();
    clearApplicationTheme();
  }
  void show(std::optional<QString> church, bool accepted, bool enabled) {
    view_ = std::make_unique<CrossChurchConsentView>(std::move(church), accepted, enabled,
                                                     [this](bool v) { changes_.append(v); });
    view_->resize(380, 300);
    view_->show();
  }
  DocumentConsent* line() const { return view_->findChild<DocumentConsent*>(u"cross-church-consent-line"_s); }
  void tapBox() {
    QWidget* box = line()->checkboxTarget();
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() / 2, box->height() / 2));
  }

  std::unique_ptr<CrossChurchConsentView> view_;
  QList<bool> changes_;
};

TEST_F(CrossChurchConsentViewTest, ShowsTheAcceptedFlagAndReportsTheChangeWithoutKeepingIt) {
  show(u"Grace Church"_s, false, true);
  ASSERT_NE(line(), nullptr);
  EXPECT_FALSE(line()->isConsented());
  EXPECT_TRUE(line()->plainText().contains(u"Grace Church"_s));
  EXPECT_EQ(line()->plainText(), crossChurchConsentText(view_.get(), u"Grace Church"_s))
      << "the line shows exactly the text that is hashed and sent";
  tapBox();
  EXPECT_EQ(changes_, QList<bool>{true});
  EXPECT_FALSE(line()->isConsented()) << "the caller owns the flag";
  view_->setAccepted(true);
  EXPECT_TRUE(line()->isConsented());
  tapBox();
  EXPECT_EQ(changes_, (QList<bool>{true, false}));
}

TEST_F(CrossChurchConsentViewTest, WhileBusyTheLineIgnoresTapsAndComesBackAfter) {
  show(std::nullopt, true, false);
  EXPECT_TRUE(line()->isConsented());
  tapBox();
  EXPECT_TRUE(changes_.isEmpty());
  view_->setInteractive(true);
  tapBox();
  EXPECT_EQ(changes_, QList<bool>{false});
  view_->setInteractive(false);
  tapBox();
  EXPECT_EQ(changes_, QList<bool>{false});
}

TEST_F(CrossChurchConsentViewTest, WithoutANameTheTextSaysTheChurch) {
  show(std::nullopt, false, true);
  EXPECT_EQ(line()->plainText(), crossChurchConsentText(view_.get(), std::nullopt));
  EXPECT_NE(crossChurchConsentText(view_.get(), std::nullopt), crossChurchConsentText(view_.get(), u"X"_s));
}

}  // namespace
}  // namespace halvoren
