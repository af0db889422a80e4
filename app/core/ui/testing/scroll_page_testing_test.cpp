// filledScrollPages finds a shown scroll area whose page fills itself, and only that: a page handed over
// through the kit, one whose fill is transparent and a hidden area are none.
#include "app/core/ui/testing/scroll_page_testing.h"

#include "app/core/ui/common/scroll_page.h"

#include <QtWidgets/QScrollArea>

#include <gtest/gtest.h>

namespace halvoren::testing {
namespace {

TEST(FilledScrollPagesTest, OnlyAShownPageThatFillsItselfIsFound) {
  struct Case {
    const char* what;
    bool throughKit;
    bool transparent;
    bool hidden;
    int found;
  };
  const Case cases[] = {
      {"a page given with setWidget", false, false, false, 1},
      {"the page through setScrollPageWidget", true, false, false, 0},
      {"a page that fills with a transparent brush", false, true, false, 0},
      {"a hidden area", false, false, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget window;
    window.resize(400, 300);
    auto* area = new QScrollArea(&window);
    area->setObjectName(QStringLiteral("strip"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("row"));
    if (c.transparent) {
      QPalette clear = page->palette();
      clear.setColor(page->backgroundRole(), Qt::transparent);
      page->setPalette(clear);
    }
    if (c.throughKit) {
      setScrollPageWidget(area, page);
    } else {
      area->setWidget(page);
    }
    area->setVisible(!c.hidden);
    window.show();
    const QStringList found = filledScrollPages(&window);
    ASSERT_EQ(found.size(), c.found) << found.join(u'\n').toStdString();
    if (c.found) {
      EXPECT_TRUE(found[0].startsWith(QStringLiteral("strip (QScrollArea) fills its page row (QWidget)")))
          << found[0].toStdString();
    }
  }
}

}  // namespace
}  // namespace halvoren::testing
