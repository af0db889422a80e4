#include "app/core/ui/consent/document_consent.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/consent/consent_checkbox.h"
#include "app/core/ui/consent/consent_text.h"

#include <QtCore/QtMath>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class DocumentConsentTest : public ::testing::Test {
 protected:
  DocumentConsentTest() {
    setTheme(&window_, HalvorenTheme::light());
    window_.resize(360, 200);
  }

  DocumentConsent* line(bool consented) {
    auto* consent = new DocumentConsent(
        consented, [this](bool value) { changes_ << value; },
        {{.text = QStringLiteral("I accept the ")},
         {.text = QStringLiteral("Terms of use"),
          .color = [](const QWidget* w) { return colors(w).accent; },
          .onTap = [this] { ++linkTaps_; }},
         {.text = QStringLiteral(" of the community")}},
        &window_);
    consent->setGeometry(0, 0, 360, consent->heightForWidth(360));
    return consent;
  }

  QWidget window_;
  QList<bool> changes_;
  int linkTaps_ = 0;
};

TEST_F(DocumentConsentTest, TheWholeTargetTogglesAndTheLineKeepsNoState) {
  DocumentConsent* consent = line(false);
  window_.show();
  EXPECT_EQ(consent->plainText(), QStringLiteral("I accept the Terms of use of the community"));
  QWidget* target = consent->checkboxTarget();
  EXPECT_EQ(target->size(), QSize(44, 44));
  // Beside the 24 px circle, in the target's bottom corner.
  QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(41, 41));
  EXPECT_EQ(changes_, QList<bool>{true});
  EXPECT_FALSE(consent->isConsented()) << "the screen decides; the line only reports";
  consent->setConsented(true);
  QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(22, 10));
  EXPECT_EQ(changes_, (QList<bool>{true, false}));
}

TEST_F(DocumentConsentTest, TextTapsReachOnlyTheLink) {
  DocumentConsent* consent = line(false);
  window_.show();
  auto* text = static_cast<ConsentText*>(consent->textView());
  QTest::mouseClick(text, Qt::LeftButton, {}, text->spanPosition(0).toPoint());
  QTest::mouseClick(text, Qt::LeftButton, {}, text->spanPosition(2).toPoint());
  EXPECT_EQ(linkTaps_, 0);
  EXPECT_TRUE(changes_.isEmpty()) << "tapping the text never toggles";
  QTest::mouseClick(text, Qt::LeftButton, {}, text->spanPosition(1).toPoint());
  EXPECT_EQ(linkTaps_, 1);
  EXPECT_TRUE(changes_.isEmpty());
}

TEST_F(DocumentConsentTest, TickedAndUntickedDifferOnlyInTheCircle) {
  DocumentConsent* ticked = line(true);
  DocumentConsent* unticked = line(false);
  window_.show();
  EXPECT_TRUE(static_cast<ConsentCheckbox*>(ticked->checkboxTarget())->isChecked());
  EXPECT_FALSE(static_cast<ConsentCheckbox*>(unticked->checkboxTarget())->isChecked());
  EXPECT_EQ(ticked->textView()->grab().toImage(), unticked->textView()->grab().toImage());
  EXPECT_NE(ticked->checkboxTarget()->grab().toImage(), unticked->checkboxTarget()->grab().toImage());
}

// The keyboard's ring goes round the box at the top of the target, leaving the box whole: a ring at the
// target's edge crossed the box's top and covered part of its outline.
TEST_F(DocumentConsentTest, TheKeyboardRingGoesRoundTheBoxAndLeavesItWhole) {
  DocumentConsent* first = line(false);
  DocumentConsent* second = line(false);
  second->move(0, 60);
  window_.show();
  QApplication::setActiveWindow(&window_);
  first->checkboxTarget()->setFocus(Qt::TabFocusReason);
  QWidget* box = second->checkboxTarget();
  const QImage plain = box->grab().toImage();
  QTest::keyClick(first->checkboxTarget(), Qt::Key_Tab);
  ASSERT_TRUE(box->hasFocus());
  const QImage ringed = box->grab().toImage();
  EXPECT_NE(ringed, plain) << "the ring shows";
  const QPointF centre(box->width() / 2.0, ConsentCheckbox::kBoxTop + 12);
  QStringList covered;
  for (int degrees = 0; degrees < 360; degrees += 10) {
    const double a = qDegreesToRadians(double(degrees));
    const QPoint at = (centre + QPointF(std::cos(a), -std::sin(a)) * 11.25).toPoint();
    if (ringed.pixelColor(at) != plain.pixelColor(at))
      covered << u"%1° (%2,%3)"_s.arg(degrees).arg(at.x()).arg(at.y());
  }
  EXPECT_TRUE(covered.isEmpty()) << "the ring covers the box's outline at "
                                 << covered.join(u", "_s).toStdString();
}

TEST_F(DocumentConsentTest, WithoutACallbackTheCheckboxIsDisabled) {
  auto* consent = new DocumentConsent(false, nullptr, {{.text = QStringLiteral("Terms")}}, &window_);
  EXPECT_FALSE(consent->checkboxTarget()->isEnabled());
  EXPECT_EQ(consent->heightForWidth(300), 44) << "one short line stays within the target's height";
}

}  // namespace
}  // namespace halvoren
