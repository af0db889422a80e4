#include "app/core/ui/inputs/halvoren_search_field.h"
#include "app/core/ui/inputs/input_glyph_button.h"
#include "app/core/ui/inputs/kit_text_input.h"
#include "app/core/ui/inputs/list_search_back_handler.h"
#include "app/core/ui/inputs/list_search_controller.h"
#include "app/core/ui/inputs/list_search_empty.h"
#include "app/core/ui/inputs/list_search_row.h"
#include "app/core/ui/inputs/list_search_top_bar.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_text_button.h"
#include "app/core/ui/common/tap_target.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace halvoren {
namespace {

class SearchFieldsTest : public ::testing::Test {
 protected:
  SearchFieldsTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(400, 600);
    window_.show();
    QApplication::setActiveWindow(&window_);
  }
  ~SearchFieldsTest() override { clearApplicationTheme(); }

  foundation::FakeClock clock_;
  QWidget window_;
};

TEST_F(SearchFieldsTest, SearchFieldShowsTheClearGlyphOnlyWithTextAndClearsTheCallersText) {
  TextEditingController query;
  auto* field = new HalvorenSearchField(&query, &window_);
  field->setGeometry(0, 0, 360, 52);
  field->show();
  auto* clear = field->findChild<InputGlyphButton*>(QStringLiteral("halvoren-search-field-clear"));
  ASSERT_NE(clear, nullptr);
  EXPECT_FALSE(clear->isVisible());

  QTest::keyClicks(field->input()->lineEdit(), QStringLiteral("anna"));
  EXPECT_EQ(query.text(), QStringLiteral("anna"));
  EXPECT_TRUE(clear->isVisible());

  clear->tap();
  EXPECT_EQ(query.text(), QString());
  EXPECT_EQ(field->input()->lineEdit()->text(), QString());
  EXPECT_FALSE(clear->isVisible());

  query.setText(QStringLiteral("from the screen"));
  EXPECT_EQ(field->input()->lineEdit()->text(), QStringLiteral("from the screen"));
  // The glyph is a button a reader meets after the field, named in the window's language.
  EXPECT_EQ(clear->accessibleName(), QStringLiteral("Clear"));
  window_.setLocale(QLocale(QStringLiteral("ru")));
  EXPECT_EQ(clear->accessibleName(), QStringLiteral("Очистить"));
  window_.setLocale(QLocale(QStringLiteral("en")));
}

// Return on a search's clear glyph by keyboard clears the text and hides the glyph: the keyboard goes back to
// the field, where the member types again, not on to the next control of the window.
TEST_F(SearchFieldsTest, ClearingByKeyboardGivesTheKeyboardBackToTheField) {
  struct Case {
    const char* what;
    std::function<QWidget*(QWidget*)> make;  // the search, made under the window with its text typed
    QString clearKey;
    std::function<QWidget*(QWidget*)> editor;
  };
  TextEditingController query;
  ListSearchController search;
  const Case cases[] = {
      {"a search field",
       [&](QWidget* parent) {
         query.setText(QStringLiteral("anna"));
         return new HalvorenSearchField(&query, parent);
       },
       QStringLiteral("halvoren-search-field-clear"),
       [](QWidget* w) { return static_cast<HalvorenSearchField*>(w)->input()->editor(); }},
      {"a list's search bar",
       [&](QWidget* parent) {
         auto* bar = new ListSearchTopBar(&search, QStringLiteral("Search"), QStringLiteral("Cancel"),
                                          nullptr, parent);
         search.activate();
         search.textController().setText(QStringLiteral("youth"));
         return bar;
       },
       QStringLiteral("list-search-clear"),
       [](QWidget* w) { return static_cast<ListSearchTopBar*>(w)->input()->editor(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget* searchWidget = c.make(&window_);
    searchWidget->setGeometry(0, 0, 360, 60);
    auto* next = new KitTextButton(&window_);
    next->setText(QStringLiteral("Next"));
    next->setOnTap([] {});
    searchWidget->show();
    next->show();
    foundation::testing::settleUi();
    auto* clear = searchWidget->findChild<InputGlyphButton*>(c.clearKey);
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(clear->isVisible());
    clear->setFocus(Qt::TabFocusReason);
    QTest::keyClick(clear, Qt::Key_Return);
    EXPECT_FALSE(clear->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), c.editor(searchWidget))
        << "the keyboard is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing");
    delete next;
    delete searchWidget;
  }
}

TEST_F(SearchFieldsTest, SearchFieldAutofocusTakesTheCallersFocusNode) {
  TextEditingController query;
  FocusNode focus;
  auto* field = new HalvorenSearchField(&query, &window_);
  field->setFocusNode(&focus);
  field->setAutofocus(true);
  field->show();
  EXPECT_TRUE(focus.hasFocus());
  EXPECT_EQ(QApplication::focusWidget(), field->input()->lineEdit());
}

TEST(ListSearchControllerTest, NotifiesOnlyWhenTheTrimmedQueryChanges) {
  ListSearchController search;
  int notifications = 0;
  QObject::connect(&search, &ListSearchController::changed, [&] { ++notifications; });
  search.activate();
  EXPECT_EQ(notifications, 1);

  const QStringList edits = {QStringLiteral(" "),    QStringLiteral(" w"),  QStringLiteral(" wo"),
                             QStringLiteral(" wo "), QStringLiteral("wo "), QStringLiteral("wo")};
  for (const auto& text : edits) search.textController().setText(text);
  EXPECT_EQ(search.query(), QStringLiteral("wo"));
  EXPECT_EQ(notifications, 3) << "w, wo — spaces at the ends are silent";
}

TEST(ListSearchControllerTest, CancelNotifiesExactlyOnceAndClearsEverything) {
  ListSearchController search;
  int notifications = 0;
  QObject::connect(&search, &ListSearchController::changed, [&] { ++notifications; });
  search.activate();
  search.textController().setText(QStringLiteral("choir"));
  notifications = 0;

  search.cancel();
  EXPECT_EQ(notifications, 1);
  EXPECT_FALSE(search.isActive());
  EXPECT_EQ(search.query(), QString());
  EXPECT_EQ(search.textController().text(), QString());

  search.cancel();
  EXPECT_EQ(notifications, 1) << "inactive with an empty query: nothing to do";

  // Text typed through the controller without activating is still cleared by cancel.
  search.textController().setText(QStringLiteral("x"));
  notifications = 0;
  search.cancel();
  EXPECT_EQ(notifications, 1);
  EXPECT_EQ(search.textController().text(), QString());
}

TEST_F(SearchFieldsTest, ActivatingJumpsTheListToItsTopOnce) {
  auto* list = new QListWidget(&window_);
  for (int i = 0; i < 200; ++i) list->addItem(QString::number(i));
  list->resize(300, 200);
  list->show();
  ListSearchController search;
  search.setScrollController(list);
  list->verticalScrollBar()->setValue(50);

  search.activate();
  EXPECT_EQ(list->verticalScrollBar()->value(), 0);
  list->verticalScrollBar()->setValue(40);
  search.activate();
  EXPECT_EQ(list->verticalScrollBar()->value(), 40) << "already active: no second jump";
}

TEST_F(SearchFieldsTest, RowAndTopBarFollowTheSearchStateThroughTapTypeAndCancel) {
  ListSearchController search;
  auto* idle = new QWidget;
  idle->setObjectName(QStringLiteral("idle-bar"));
  auto* bar =
      new ListSearchTopBar(&search, QStringLiteral("Search chats"), QStringLiteral("Cancel"), idle, &window_);
  auto* row = new ListSearchRow(&search, QStringLiteral("Search chats"), &window_);
  bar->setGeometry(0, 0, 400, 60);
  row->setGeometry(0, 60, 400, 52);
  bar->show();
  row->show();
  EXPECT_TRUE(idle->isVisible());
  EXPECT_EQ(row->accessibleName(), QStringLiteral("Search chats"));

  QTest::mouseClick(row, Qt::LeftButton);
  EXPECT_TRUE(search.isActive());
  EXPECT_FALSE(row->isVisible());
  EXPECT_FALSE(idle->isVisible());
  auto* cancel = bar->findChild<KitTextButton*>(QStringLiteral("list-search-cancel"));
  ASSERT_NE(cancel, nullptr);
  EXPECT_TRUE(cancel->isVisible());

  // The field takes the focus after its first frame.
  EXPECT_FALSE(search.focusNode().hasFocus());
  foundation::testing::settleUi();
  EXPECT_TRUE(search.focusNode().hasFocus());

  QTest::keyClicks(bar->input()->lineEdit(), QStringLiteral("youth"));
  EXPECT_EQ(search.query(), QStringLiteral("youth"));
  auto* clear = bar->findChild<InputGlyphButton*>(QStringLiteral("list-search-clear"));
  ASSERT_NE(clear, nullptr);
  clear->tap();
  EXPECT_EQ(search.query(), QString());
  EXPECT_TRUE(search.isActive()) << "clearing keeps the search open";

  QTest::keyClicks(bar->input()->lineEdit(), QStringLiteral("a"));
  int notifications = 0;
  QObject::connect(&search, &ListSearchController::changed, [&] { ++notifications; });
  cancel->tap();
  EXPECT_EQ(notifications, 1);
  EXPECT_FALSE(search.focusNode().hasFocus());
  EXPECT_EQ(bar->input()->lineEdit()->text(), QString());
  EXPECT_TRUE(row->isVisible());
  EXPECT_TRUE(idle->isVisible());
}

// A query typed, the keyboard goes on into what it found: Down to the first result, Return opens it, whether
// the results are a page of controls or a list that keeps its rows' keyboard itself.
TEST_F(SearchFieldsTest, DownAndReturnInTheFieldReachTheFirstResult) {
  struct Results {
    const char* what;
    std::function<QAbstractScrollArea*(QStringList& opened)> make;
    // What has the keyboard after Down: a control's name, or the list's current row.
    std::function<QString()> reached;
  };
  QPointer<QListWidget> rows;
  QPointer<QScrollArea> page;
  const Results kinds[] = {
      {"a page of controls",
       [&](QStringList& opened) -> QAbstractScrollArea* {
         page = new QScrollArea(&window_);
         page->setFocusPolicy(Qt::NoFocus);
         auto* column = new QWidget;
         auto* layout = new QVBoxLayout(column);
         for (const QString& name : {QStringLiteral("privacy"), QStringLiteral("privacy-policy")}) {
           auto* row = new TapTarget(column);
           row->setObjectName(name);
           row->setFixedHeight(40);
           row->setOnTap([&opened, name] { opened << name; });
           layout->addWidget(row);
         }
         page->setWidget(column);
         return page;
       },
       [] {
         QWidget* focus = QApplication::focusWidget();
         return focus ? focus->objectName() : QStringLiteral("(nothing)");
       }},
      {"a list with its own row keyboard",
       [&](QStringList& opened) -> QAbstractScrollArea* {
         rows = new QListWidget(&window_);
         rows->addItems({QStringLiteral("privacy"), QStringLiteral("privacy-policy")});
         rows->setCurrentRow(1);  // where the list's keyboard was before the search
         QObject::connect(rows, &QListWidget::activated,
                          [&opened](const QModelIndex& at) { opened << at.data().toString(); });
         return rows;
       },
       [&] {
         if (!rows || QApplication::focusWidget() != rows) return QStringLiteral("(not the list)");
         return rows->currentItem() ? rows->currentItem()->text() : QStringLiteral("(no row)");
       }},
  };
  for (const Results& kind : kinds) {
    SCOPED_TRACE(kind.what);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Return}) {
      SCOPED_TRACE(key == Qt::Key_Down ? "Down" : "Return");
      QStringList opened;
      ListSearchController search;
      auto* bar = new ListSearchTopBar(&search, QStringLiteral("Search"), QStringLiteral("Cancel"), nullptr,
                                       &window_);
      bar->setGeometry(0, 0, 400, 60);
      QAbstractScrollArea* results = kind.make(opened);
      results->setGeometry(0, 60, 400, 300);
      search.setScrollController(results);
      bar->show();
      results->show();
      search.activate();
      foundation::testing::settleUi();
      QTest::keyClicks(bar->input()->lineEdit(), QStringLiteral("priv"));
      ASSERT_TRUE(bar->input()->lineEdit()->hasFocus());
      QTest::keyClick(bar->input()->lineEdit(), key);
      if (key == Qt::Key_Down) {
        EXPECT_EQ(kind.reached(), QStringLiteral("privacy")) << "Down left the keyboard short of the results";
        EXPECT_TRUE(opened.isEmpty()) << "Down opened " << opened.join(u',').toStdString();
      } else {
        EXPECT_EQ(opened, QStringList{QStringLiteral("privacy")}) << "Return in the field opened no result";
      }
      delete bar;
      delete results;
    }
  }
}

TEST(ListSearchBackHandlerTest, BackClosesAnOpenSearchAndOtherwisePassesOn) {
  ListSearchController search;
  ListSearchBackHandler handler(&search, new QWidget);
  EXPECT_FALSE(handler.handleBack()) << "inactive: navigation goes back";
  search.activate();
  search.textController().setText(QStringLiteral("x"));
  EXPECT_TRUE(handler.handleBack());
  EXPECT_FALSE(search.isActive());
  EXPECT_EQ(search.query(), QString());
  EXPECT_EQ(ListSearchBackHandler::maybeOf(handler.child()), &handler);
}

TEST_F(SearchFieldsTest, EmptyResultCentresItsMessageBelowTheTopPadding) {
  auto* empty = new ListSearchEmpty(QStringLiteral("Nothing found"), 100, &window_);
  empty->resize(400, 600);
  empty->show();
  const QRect content = empty->content()->geometry();
  EXPECT_GE(content.top(), 100);
  EXPECT_EQ(content.left(), 16);
  EXPECT_EQ(content.width(), 400 - 32);
  EXPECT_EQ(empty->content()->message(), QStringLiteral("Nothing found"));
}

}  // namespace
}  // namespace halvoren
