// The team section header: its height follows the feature's caret and line rule, the action label and the
// count badge are drawn only when they are there, and a caption wider than its room is cut.
#include "app/core/teams/people/team_section_header.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"

#include "foundation/testing/painted_texts.h"

#include <gtest/gtest.h>

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>

#include <cmath>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

// What a reader sees written, left to right: the painted runs one after the other (a font fallback may split
// a line into several runs).
QString paintedText(TeamSectionHeader& header, int width) {
  header.resize(width, header.sizeHint().height());
  foundation::testing::PaintedTexts texts(header.size());
  header.render(&texts);
  return texts.texts().join(QString());
}

class TeamSectionHeaderTest : public ::testing::Test {
 protected:
  TeamSectionHeaderTest() { setApplicationTheme(HalvorenTheme::light()); }
  ~TeamSectionHeaderTest() override { clearApplicationTheme(); }
};

TEST_F(TeamSectionHeaderTest, TheLineIsAsHighAsTheCaretWhereTheStyleSays) {
  struct Case {
    const char* name;
    TeamSectionHeaderStyle style;
    bool action;
    bool caretCounts;
  };
  const Case cases[] = {
      {"a caret line always, no action", {.caret = 30, .labelGap = 8, .lineHoldsCaret = true}, false, true},
      {"a caret line with the action only, none",
       {.caret = 30, .labelGap = 4, .lineHoldsCaret = false},
       false,
       false},
      {"a caret line with the action only, one",
       {.caret = 30, .labelGap = 4, .lineHoldsCaret = false},
       true,
       true},
  };
  for (const Case& c : cases) {
    TeamSectionHeader header(u"Leaders"_s, 2, c.style);
    if (c.action) header.setAction([] {}, u"Edit"_s);
    const double text = QFontMetricsF(kitFont(&header, TextStyles::footnote)).height();
    const double line = c.caretCounts ? std::max(text, 30.0) : text;
    EXPECT_EQ(header.sizeHint().height(), int(std::ceil(12 + line + 8))) << c.name;
    EXPECT_EQ(header.caption(), u"LEADERS · 2"_s);
  }
}

TEST_F(TeamSectionHeaderTest, WhatIsDrawnFollowsWhatIsGiven) {
  TeamSectionHeader header(u"Chats"_s, 3, {});
  EXPECT_EQ(paintedText(header, 360), u"CHATS · 3"_s);
  header.setBadge(0);
  EXPECT_EQ(paintedText(header, 360), u"CHATS · 3"_s) << "no badge for nothing new";
  header.setBadge(5);
  header.setAction([] {}, u"Edit"_s);
  const QString full = paintedText(header, 360);
  // The caret glyph comes first; then the label, the caption and the badge.
  EXPECT_EQ(full.mid(full.indexOf(u"Edit"_s)), u"EditCHATS · 35"_s) << full.toStdString();
  header.setAction({}, u"Edit"_s);
  EXPECT_EQ(header.actionLabel(), std::nullopt) << "a label without an action has nothing to do";

  TeamSectionHeader narrow(u"Responsible ministers of the parish"_s, 12, {});
  const QString cut = paintedText(narrow, 120);
  EXPECT_TRUE(cut.startsWith(u"RESP"_s)) << cut.toStdString();
  EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
}

}  // namespace
}  // namespace halvoren
