#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/form/halvoren_form_row.h"
#include "app/core/ui/form/halvoren_info_row.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

class FormTest : public ::testing::Test {
 protected:
  void SetUp() override { setApplicationTheme(HalvorenTheme::light()); }
  void TearDown() override { clearApplicationTheme(); }
};

TEST_F(FormTest, CardDrawsADividerBetweenNeighboursOnly) {
  EXPECT_EQ(HalvorenFormCard({new QWidget}).dividerCount(), 0);
  EXPECT_EQ(HalvorenFormCard({new QWidget, new QWidget, new QWidget}).dividerCount(), 2);
  EXPECT_EQ(HalvorenFormCard({}).dividerCount(), 0);
}

TEST(FormRowWidthsTest, TitleAndValueShareTheRow) {
  // W = 300 − 8 = 292.
  const FormRowWidths noValue = formRowWidths(300, false, false, 50, 0);
  EXPECT_DOUBLE_EQ(noValue.title, 300);
  const FormRowWidths longValue = formRowWidths(300, true, false, 50, 1000);
  EXPECT_DOUBLE_EQ(longValue.value, 0.85 * 292);
  EXPECT_DOUBLE_EQ(longValue.title, 292 - 0.85 * 292);
  const FormRowWidths shortValue = formRowWidths(300, true, false, 50, 60);
  EXPECT_DOUBLE_EQ(shortValue.value, 60);
  const FormRowWidths flexible = formRowWidths(300, true, true, 1000, 40);
  EXPECT_DOUBLE_EQ(flexible.title, 0.6 * 292);
  EXPECT_DOUBLE_EQ(flexible.value, 292 - 0.6 * 292);
}

TEST_F(FormTest, RowsReactOnlyWithACallback) {
  QWidget window;
  auto* row = new HalvorenFormRow(QStringLiteral("Language"), &window);
  row->setObjectName(QStringLiteral("settings-language"));
  row->setGeometry(0, 0, 375, 52);
  window.show();
  EXPECT_FALSE(row->isEnabled());
  int taps = 0;
  int longPresses = 0;
  row->setOnTap([&] { ++taps; });
  row->setOnLongPress([&] { ++longPresses; });
  QTest::mouseClick(window.findChild<QWidget*>(QStringLiteral("settings-language")), Qt::LeftButton);
  EXPECT_EQ(taps, 1);

  HalvorenInfoRow info(QStringLiteral("Phone"), QStringLiteral("+7"));
  EXPECT_FALSE(info.isEnabled());
  EXPECT_GE(info.heightForWidth(375), 68);
}

}  // namespace
}  // namespace halvoren
