#include "app/core/ui/inputs/otp_field.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/text_editing_controller.h"

#include "foundation/async/fake_clock.h"

#include <QtGui/QClipboard>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace halvoren {
namespace {

class OtpFieldTest : public ::testing::Test {
 protected:
  OtpFieldTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(400, 100);
    window_.show();
    QApplication::setActiveWindow(&window_);
    field_ = new OtpField(&code_, &window_);
    field_->setGeometry(0, 0, 338, 52);
    field_->setOnChanged([this](const QString& t) { events_ << QStringLiteral("changed:") + t; });
    field_->setOnCompleted([this](const QString& t) { events_ << QStringLiteral("completed:") + t; });
    field_->show();
  }
  ~OtpFieldTest() override { clearApplicationTheme(); }

  void paste(const QString& text) {
    QApplication::clipboard()->setText(text);
    field_->input()->lineEdit()->setFocus();
    QTest::keySequence(field_->input()->lineEdit(), QKeySequence::Paste);
  }
  QList<OtpBoxState> states() const {
    QList<OtpBoxState> out;
    for (int i = 0; i < field_->length(); ++i) out << field_->box(i)->state();
    return out;
  }

  foundation::FakeClock clock_;
  QWidget window_;
  TextEditingController code_;
  OtpField* field_ = nullptr;
  QStringList events_;
};

TEST_F(OtpFieldTest, APastedCodeReportsTheChangeThenCompletesOnce) {
  paste(QStringLiteral("123456"));
  EXPECT_EQ(events_, (QStringList{QStringLiteral("changed:123456"), QStringLiteral("completed:123456")}));
  EXPECT_EQ(code_.text(), QStringLiteral("123456"));

  // Replacing the whole code at once keeps the full length: no second completion.
  events_.clear();
  field_->input()->lineEdit()->selectAll();
  paste(QStringLiteral("654321"));
  EXPECT_EQ(events_, (QStringList{QStringLiteral("changed:654321")}));

  // Removing a digit and typing it again completes again.
  events_.clear();
  QTest::keyClick(field_->input()->lineEdit(), Qt::Key_End);
  QTest::keyClick(field_->input()->lineEdit(), Qt::Key_Backspace);
  QTest::keyClicks(field_->input()->lineEdit(), QStringLiteral("9"));
  EXPECT_EQ(events_, (QStringList{QStringLiteral("changed:65432"), QStringLiteral("changed:654329"),
                                  QStringLiteral("completed:654329")}));
}

TEST_F(OtpFieldTest, PastedTextKeepsOnlyItsFirstDigits) {
  struct Case {
    QString pasted;
    QString kept;
  };
  const Case cases[] = {
      {QStringLiteral("12-34 56"), QStringLiteral("123456")},
      {QStringLiteral("12345678"), QStringLiteral("123456")},
      {QStringLiteral("code: 4 2"), QStringLiteral("42")},
  };
  for (const auto& c : cases) {
    code_.clear();
    paste(c.pasted);
    EXPECT_EQ(code_.text(), c.kept) << c.pasted.toStdString();
  }
}

TEST_F(OtpFieldTest, LettersAreDroppedWithoutACallback) {
  QTest::keyClicks(field_->input()->lineEdit(), QStringLiteral("1"));
  events_.clear();
  QTest::keyClicks(field_->input()->lineEdit(), QStringLiteral("ab"));
  EXPECT_EQ(code_.text(), QStringLiteral("1"));
  EXPECT_TRUE(events_.isEmpty());
}

TEST_F(OtpFieldTest, BoxesShowDigitsCursorAndError) {
  using S = OtpBoxState;
  code_.setText(QStringLiteral("123"));
  field_->focusNode()->requestFocus();
  EXPECT_EQ(states(), (QList<S>{S::filled, S::filled, S::filled, S::focused, S::empty, S::empty}));

  // The cursor starts invisible and blinks with a one-second period.
  OtpBox* cursorBox = field_->box(3);
  EXPECT_DOUBLE_EQ(cursorBox->cursorOpacity(), 0.0);
  clock_.advance(250ms);
  EXPECT_NEAR(cursorBox->cursorOpacity(), 0.5, 0.01);
  clock_.advance(250ms);
  EXPECT_NEAR(cursorBox->cursorOpacity(), 1.0, 0.01);
  clock_.advance(500ms);
  EXPECT_NEAR(cursorBox->cursorOpacity(), 0.0, 0.01);

  field_->setHasError(true);
  EXPECT_EQ(states(), QList<S>(6, S::error)) << "no cursor box while in error";
  EXPECT_EQ(field_->box(0)->digit(), QStringLiteral("1"));

  field_->setHasError(false);
  field_->setEnabled(false);
  EXPECT_EQ(states(), (QList<S>{S::filled, S::filled, S::filled, S::empty, S::empty, S::empty}));

  field_->setEnabled(true);
  code_.setText(QStringLiteral("123456"));
  EXPECT_EQ(states(), QList<S>(6, S::filled)) << "a full code shows no cursor";
}

TEST_F(OtpFieldTest, AControllerHoldingAFullCodeDoesNotCompleteOnItsNextChange) {
  TextEditingController full(QStringLiteral("111111"));
  field_->setController(&full);
  events_.clear();
  full.setText(QStringLiteral("222222"));
  EXPECT_EQ(events_, (QStringList{QStringLiteral("changed:222222")}));
  field_->setController(&code_);
}

}  // namespace
}  // namespace halvoren
