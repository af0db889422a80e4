// The pill of a task a rotation created: its text in both languages and its tap.
#include "app/features/tasks/duties/duty_pill.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"

#include "foundation/testing/run_async.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(DutyPillTest, ReadsServingRotationAndRunsItsActionOnATap) {
  setApplicationTheme(HalvorenTheme::dark());
  for (const auto& [language, text] :
       {std::pair{u"en"_s, u"Serving rotation"_s}, std::pair{u"ru"_s, u"Очередность служения"_s}}) {
    QWidget window;
    window.setLocale(QLocale(language));
    int taps = 0;
    auto* pill = new DutyPill([&taps] { ++taps; }, &window);
    window.show();
    pill->resize(pill->sizeHint());
    EXPECT_EQ(pill->objectName(), u"task-duty-pill"_s);
    EXPECT_EQ(pill->label(), text);
    EXPECT_GT(pill->sizeHint().width(), QFontMetrics(pill->font()).horizontalAdvance(text) / 2);
    QTest::mouseClick(pill, Qt::LeftButton, {}, pill->rect().center());
    foundation::testing::settleUi();
    EXPECT_EQ(taps, 1);
  }
  clearApplicationTheme();
}

}  // namespace
}  // namespace halvoren
