// The forms pane: the hub alone on a narrow window, "Select a form" beside it on a wide one, a fresh fill
// screen for each form chosen with only its row marked, and a sent form clearing the selection and the
// collapsed list; the forms pane route opens a form inside another pane and a bad id opens nothing there.

#include "app/features/forms/presentation/module/forms_master_detail_pane.h"

#include "app/core/navigation/panes/pane_back_handler.h"
#include "app/core/navigation/panes/pane_navigator_controller.h"
#include "app/core/navigation/panes/pane_navigator_host.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/form/form_card_rows.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/features/forms/application/form_providers.h"
#include "app/features/forms/presentation/fields/form_fields_editor.h"
#include "app/features/forms/presentation/fill/form_fill_body.h"
#include "app/features/forms/presentation/fill/form_fill_screen.h"
#include "app/features/forms/presentation/fill/form_fill_screens.h"
#include "app/features/forms/presentation/hub/forms_hub_screen.h"
#include "app/features/forms/presentation/hub/forms_screen_testing.h"

#include "app/core/theme/halvoren_theme.h"

#include "foundation/testing/tab_walk.h"

#include <QtCore/QCoreApplication>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string_view>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using testing::availableJson;
using testing::fillJson;
using testing::formField;

class FormsPaneTest : public testing::FormsScreenFixture {
 protected:
  FormsMasterDetailPane* openPane(QSize size) {
    serveAvailable({availableJson(3, "Camp"), availableJson(4, "Feedback")});
    serveFill(3, fillJson(3, {.title = "Camp", .fields = {formField("name", "text")}}));
    serveFill(4, fillJson(4, {.title = "Feedback", .fields = {formField("note", "textarea")}}));
    std::vector<foundation::Override> extra;
    extra.push_back(routerOverride({"/home", "/forms/fill/:formId"}));
    startForms(size, std::move(extra));
    auto* pane = place(new FormsMasterDetailPane(*container_));
    pane->setOnCollapsedChanged([this](bool collapsed) { reported_.append(collapsed); });
    settle();
    return pane;
  }
  bool rowSelected(qint64 id) {
    // The row as the shown list has it (the pane keeps a second, hidden hub for the narrow layout).
    VirtualListView* list = formsList();
    auto* rows = list ? qobject_cast<FormCardRows*>(list->model()) : nullptr;
    const FormCardRows::Row* row = rows ? rows->rowOfKey(FormsHubScreen::formRowKey(id)) : nullptr;
    return row && row->selected;
  }
  // The focusable input inside the "name" field of the shown form.
  QWidget* nameInput(QWidget* within = nullptr) { return fieldInput(u"name"_s, within); }
  void typeName(const QString& text, QWidget* within = nullptr) { type(u"name"_s, text, within); }
  static QString typedName(FormFillScreen* screen) {
    if (!screen || !screen->body()) return u"<no form>"_s;
    return screen->body()->editor()->controllerFor(u"name"_s).text();
  }
  FormFillScreen* paneFill(FormsMasterDetailPane* pane) {
    return pane->selected() ? find<FormFillScreen>(u"form-fill-"_s + QString::number(pane->selected()->id))
                            : nullptr;
  }
  void resizeTo(FormsMasterDetailPane* pane, QSize size) {
    window_->resize(size);
    pane->resize(size);
    settle();
  }
  // A control of the window made after the pane (the toast area), from which Tab walks.
  QPushButton* madeAfterThePane() {
    auto* later = new QPushButton(u"Later"_s, window_.get());
    later->setObjectName(u"made-after-the-pane"_s);
    later->show();
    QApplication::setActiveWindow(window_.get());
    return later;
  }
  QList<bool> reported_;
};

TEST_F(FormsPaneTest, ANarrowWindowShowsTheHubAloneAndPushesAForm) {
  FormsMasterDetailPane* pane = openPane(QSize(420, 900));
  EXPECT_FALSE(pane->showsPanes());
  clickFormsRow(u"available-form-3"_s);
  EXPECT_EQ(topLocation(), u"/forms/fill/3"_s);
  EXPECT_FALSE(pane->selected().has_value());
}

TEST_F(FormsPaneTest, EachChosenFormGetsAFreshScreenAndOnlyItsRowIsMarked) {
  FormsMasterDetailPane* pane = openPane(QSize(1280, 800));
  ASSERT_TRUE(pane->showsPanes());
  EXPECT_EQ(pane->paneKey(), u"forms-pane-empty"_s);
  clickFormsRow(u"available-form-3"_s);
  EXPECT_EQ(pane->paneKey(), u"forms-pane-3"_s);
  EXPECT_TRUE(shown(u"form-fill-3"_s));
  clickFormsRow(u"available-form-4"_s);
  EXPECT_EQ(pane->paneKey(), u"forms-pane-4"_s);
  EXPECT_TRUE(shown(u"form-fill-4"_s));
  EXPECT_FALSE(shown(u"form-fill-3"_s));
  EXPECT_TRUE(rowSelected(4));
  EXPECT_FALSE(rowSelected(3));
  EXPECT_EQ(topLocation(), u"/home"_s);
}

// A form opened beside the list, with the keyboard left in the list, is said by its title while the form
// itself is still on its way (the bar shows the list's title for it meanwhile), not by the section's name.
TEST_F(FormsPaneTest, AFormOpenedBesideTheListIsSaidByItsTitleWhileItLoads) {
  FormsMasterDetailPane* pane = openPane(QSize(1280, 800));
  ASSERT_TRUE(pane->showsPanes());
  server_.delay = std::chrono::milliseconds(1000);
  testing::AccessibleEventRecorder heard;
  clickFormsRow(u"available-form-4"_s);
  settle();
  ASSERT_TRUE(shown(u"form-fill-4"_s));
  EXPECT_EQ(heard.names(QAccessible::Alert), QStringList{u"Feedback"_s});
  clock_.advance(std::chrono::milliseconds(1000));
  settle();
  EXPECT_NE(find(u"form-field-note"_s), nullptr) << "the form came in";
  EXPECT_EQ(heard.names(QAccessible::Alert), QStringList{u"Feedback"_s}) << "said once";
}

// Typed answers make another form's row ask first: keeping them leaves the open form as it was.
TEST_F(FormsPaneTest, SwitchingFormsWithTypedAnswersAsksBeforeDiscardingThem) {
  FormsMasterDetailPane* pane = openPane(QSize(1280, 800));
  clickFormsRow(u"available-form-3"_s);
  typeName(u"Anna"_s);
  clickFormsRow(u"available-form-4"_s);
  settle();
  ASSERT_TRUE(shown(u"form-fill-discard"_s));
  click(u"halvoren-dialog-secondary"_s);
  settle();
  EXPECT_EQ(pane->paneKey(), u"forms-pane-3"_s);
  EXPECT_TRUE(rowSelected(3));
  EXPECT_FALSE(rowSelected(4));
  clickFormsRow(u"available-form-4"_s);
  settle();
  click(u"form-fill-discard"_s);
  settle();
  EXPECT_EQ(pane->paneKey(), u"forms-pane-4"_s);
  EXPECT_TRUE(shown(u"form-fill-4"_s));
}

// Every back gesture of the two-pane layout, with typed answers, asks before throwing them away: keeping them
// leaves the form open as it was; discarding closes it, and the form opens empty again. Without typed answers
// the gesture closes the form at once.
TEST_F(FormsPaneTest, EveryBackGestureWithTypedAnswersAsksFirst) {
  struct Case {
    const char* what;
    std::function<void(FormsMasterDetailPane*)> back;
  };
  const Case cases[] = {
      {"the top bar's back", [this](FormsMasterDetailPane*) { click(u"top-bar-back"_s); }},
      {"Escape in a field", [this](FormsMasterDetailPane*) { QTest::keyClick(nameInput(), Qt::Key_Escape); }},
      {"the mouse's back button",
       [this](FormsMasterDetailPane*) {
         QWidget* input = nameInput();
         QTest::mouseClick(input, Qt::BackButton, {}, input->rect().center());
       }},
      {"the shell's back (the pane's back handler)",
       [](FormsMasterDetailPane* pane) { pane->backHandler()->handleBackRequest(); }},
      {"a page's back closing the pane's root",
       [](FormsMasterDetailPane* pane) { pane->paneController()->closeRoot(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FormsMasterDetailPane* pane = openPane(QSize(1280, 800));
    clickFormsRow(u"available-form-3"_s);
    typeName(u"Anna"_s);
    c.back(pane);
    settle();
    ASSERT_TRUE(shown(u"form-fill-discard"_s));
    click(u"halvoren-dialog-secondary"_s);
    settle();
    EXPECT_EQ(pane->paneKey(), u"forms-pane-3"_s) << "kept";
    EXPECT_EQ(typedName(paneFill(pane)), u"Anna"_s);
    c.back(pane);
    settle();
    click(u"form-fill-discard"_s);
    settle();
    EXPECT_EQ(pane->paneKey(), u"forms-pane-empty"_s) << "discarded";
    clickFormsRow(u"available-form-3"_s);
    EXPECT_EQ(typedName(paneFill(pane)), QString()) << "what was discarded does not come back";
    c.back(pane);
    settle();
    EXPECT_FALSE(shown(u"form-fill-discard"_s)) << "nothing typed: nothing to ask";
    EXPECT_EQ(pane->paneKey(), u"forms-pane-empty"_s);
    stop();
  }
}

// The open form follows the window across the two-pane width with what the member typed: narrowing puts it on
// its own page, which goes on from the answers; widening takes that page back into the pane, with what was
// typed on it meanwhile.
TEST_F(FormsPaneTest, TypedAnswersMoveWithTheFormAcrossTheTwoPaneWidth) {
  FormsMasterDetailPane* pane = openPane(QSize(1280, 800));
  clickFormsRow(u"available-form-3"_s);
  typeName(u"Anna"_s);
  resizeTo(pane, QSize(700, 800));
  EXPECT_EQ(topLocation(), u"/forms/fill/3"_s);
  EXPECT_FALSE(pane->selected().has_value());
  // The page the route builds for it.
  auto* page = place(new FormFillScreen(*container_, {.formId = 3}));
  EXPECT_EQ(typedName(page), u"Anna"_s);
  EXPECT_TRUE(page->hasTypedAnswers()) << "the answers still count as typed: Back asks";
  typeName(u" Ivanova"_s, page);
  resizeTo(pane, QSize(1280, 800));
  EXPECT_EQ(topLocation(), u"/home"_s);
  ASSERT_TRUE(pane->selected().has_value());
  EXPECT_EQ(pane->selected()->id, 3);
  delete page;  // popped by the router
  settle();
  EXPECT_EQ(typedName(paneFill(pane)), u"Anna Ivanova"_s);
  EXPECT_TRUE(rowSelected(3));
}

// The list brings a newer copy of the open form whose fields changed: the pane's fill screen reads it again
// and keeps what was typed into the field that is still there, saying that the other answer went.
TEST_F(FormsPaneTest, ANewerCopyOfTheOpenFormKeepsTheAnswersOfItsRemainingFields) {
  FormsMasterDetailPane* pane = openPane(QSize(1280, 800));
  serveFill(3,
            fillJson(3, {.title = "Camp", .fields = {formField("name", "text"), formField("city", "text")}}));
  clickFormsRow(u"available-form-3"_s);
  typeName(u"Anna"_s);
  type(u"city"_s, u"Kazan"_s);

  serveFill(3, fillJson(3, {.title = "Camp",
                            .fields = {formField("name", "text"), formField("diet", "text")},
                            .bannerUrl = "https://cdn.example.org/camp.png"}));
  serveAvailable(
      {availableJson(3, "Camp", nullptr, nullptr, "Bring a sleeping bag"), availableJson(4, "Feedback")});
  container_->invalidate(availableFormsProvider);
  settle();
  ASSERT_TRUE(shown(u"form-field-diet"_s)) << "the open form was read again";
  EXPECT_EQ(typedName(paneFill(pane)), u"Anna"_s);
  EXPECT_TRUE(shown(u"form-fill-answers-dropped"_s));
}

TEST_F(FormsPaneTest, ASentFormClearsTheSelectionAndTheCollapsedList) {
  FormsMasterDetailPane* pane = openPane(QSize(1280, 800));
  answer(u"POST /api/v1/forms/3/submissions"_s, ok(testing::submissionRecordJson(3)));
  clickFormsRow(u"available-form-3"_s);
  pane->toggleCollapsed();
  EXPECT_TRUE(pane->collapsed());
  click(u"form-fill-submit"_s);
  settle();
  EXPECT_FALSE(pane->selected().has_value());
  EXPECT_FALSE(pane->collapsed());
  ASSERT_FALSE(reported_.isEmpty());
  EXPECT_FALSE(reported_.last());
  EXPECT_EQ(pane->paneKey(), u"forms-pane-empty"_s);
}

// The key of a control of the pane: the form field it stands in, else its own or its holder's.
QString paneStopKey(const QWidget* w) {
  for (const QWidget* holder = w; holder; holder = holder->parentWidget()) {
    if (holder->objectName().startsWith(u"form-field-"_s)) return holder->objectName();
  }
  return foundation::testing::tabStopKey(w);
}

// Tab from `from` meets the controls of `readingOrder` in that order, and Shift+Tab walks the same stops back.
void expectWalkedInReadingOrder(QWidget* from, const QStringList& readingOrder) {
  const QStringList walked = foundation::testing::tabWalk(from, true, paneStopKey);
  EXPECT_EQ(foundation::testing::walkedAmong(walked, readingOrder), readingOrder)
      << walked.join(u", "_s).toStdString();
  QStringList back = foundation::testing::tabWalk(from, false, paneStopKey);
  std::reverse(back.begin(), back.end());
  EXPECT_EQ(back, walked) << "Shift+Tab walks the same stops the other way";
}

// A form opened beside the list, walked by keyboard from a control of the window made after the pane (the
// toast area): the list, the form's Back, its fields in order and then Submit, as they are read, both ways;
// the next form chosen is walked the same way.
TEST_F(FormsPaneTest, TabWalksTheListThenTheFormsFieldsInOrderThenSubmit) {
  openPane(QSize(1280, 800));
  const auto threeFields = [](qint64 id, const char* title) {
    return fillJson(id, {.title = title,
                         .fields = {formField("name", "text"), formField("phone", "text"),
                                    formField("note", "textarea")}});
  };
  serveFill(3, threeFields(3, "Camp"));
  serveFill(4, threeFields(4, "Feedback"));
  QPushButton* later = madeAfterThePane();
  settle();

  const QStringList readingOrder = {u"forms-list"_s,       u"top-bar-back"_s,    u"form-field-name"_s,
                                    u"form-field-phone"_s, u"form-field-note"_s, u"form-fill-submit"_s};
  for (const QString& row : {u"available-form-3"_s, u"available-form-4"_s}) {
    SCOPED_TRACE(row.toStdString());
    clickFormsRow(row);
    expectWalkedInReadingOrder(later, readingOrder);
  }
}

// A form open beside the list whose reload brings another list of fields (the form was edited meanwhile): the
// page built again is walked as the first was, the new fields in order and then Submit, both ways.
TEST_F(FormsPaneTest, AReloadThatChangesTheFieldsKeepsSubmitAfterTheFieldsInTab) {
  struct Case {
    const char* what;
    std::vector<const char*> reloaded;
  };
  const QList<Case> cases{
      {"a field added", {"name", "phone", "email", "note"}},
      {"a field taken away", {"name", "note"}},
      {"the fields in another order", {"note", "name", "phone"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openPane(QSize(1280, 800));
    serveFill(3, fillJson(3, {.title = "Camp",
                              .fields = {formField("name", "text"), formField("phone", "text"),
                                         formField("note", "textarea")}}));
    QPushButton* later = madeAfterThePane();
    clickFormsRow(u"available-form-3"_s);
    ASSERT_TRUE(shown(u"form-field-phone"_s));

    std::vector<foundation::Json> fields;
    QStringList readingOrder = {u"forms-list"_s, u"top-bar-back"_s};
    for (const char* key : c.reloaded) {
      fields.push_back(formField(key, std::string_view(key) == "note" ? "textarea" : "text"));
      readingOrder << u"form-field-"_s + QString::fromLatin1(key);
    }
    readingOrder << u"form-fill-submit"_s;
    serveFill(3, fillJson(3, {.title = "Camp", .fields = std::move(fields)}));
    container_->invalidate(formFillViewProvider(3));
    settle();
    ASSERT_EQ(shown(u"form-field-email"_s), c.reloaded.size() == 4) << "the reload is on screen";

    expectWalkedInReadingOrder(later, readingOrder);
    delete later;
  }
}

TEST_F(FormsPaneTest, ThePaneRouteOpensAFormAndABadIdOpensNothing) {
  openPane(QSize(420, 900));
  std::vector<PaneRoute> routes;
  appendFormFillPaneRoutes(routes, container_.get());
  std::unique_ptr<QWidget> screen(buildPaneRoute(routes, u"/forms/fill/3"_s, {}));
  auto* fill = qobject_cast<FormFillScreen*>(screen.get());
  ASSERT_TRUE(fill);
  EXPECT_EQ(fill->formId(), 3);
  EXPECT_EQ(buildPaneRoute(routes, u"/forms/fill/abc"_s, {}), nullptr);
  EXPECT_EQ(buildPaneRoute(routes, u"/forms/fill/-2"_s, {}), nullptr);
}

TEST_F(FormsPaneTest, TheHubReadsInBothThemesAndLanguagesAndWidths) {
  for (const char* language : {"en", "ru"}) {
    for (const bool dark : {false, true}) {
      for (const QSize size : {QSize(1280, 800), QSize(700, 800)}) {
        setApplicationTheme(dark ? HalvorenTheme::dark() : HalvorenTheme::light());
        serveAvailable(
            {availableJson(3, "Winter retreat / Зимний выезд", "INTAKE", "2026-05-01T10:00:00Z",
                           "Three days at Pine Lodge with the whole church, from Friday to Sunday."),
             availableJson(4, "Feedback after Sunday / Отзыв о воскресном служении"),
             availableJson(5, "Volunteers", nullptr, "2026-05-02T10:00:00Z")});
        std::vector<foundation::Override> extra;
        extra.push_back(routerOverride({"/home", "/forms/fill/:formId"}));
        startForms(size, std::move(extra), language);
        auto* pane = place(new FormsMasterDetailPane(*container_));
        for (const char* key : {"available-form-3", "available-form-4", "available-form-5"}) {
          const std::optional<QRectF> row = formsRow(QString::fromLatin1(key));
          ASSERT_TRUE(row.has_value()) << key;
          EXPECT_LE(formsList()->viewport()->mapTo(pane, row->topRight().toPoint()).x(), pane->width())
              << key << " clipped";
        }
        const QString name = QStringLiteral("/forms_hub_%1_%2_%3.png")
                                 .arg(QString::fromLatin1(language), dark ? u"dark"_s : u"light"_s)
                                 .arg(size.width());
        window_->grab().save(QCoreApplication::applicationDirPath() + name);
      }
    }
  }
  setApplicationTheme(HalvorenTheme::light());
}

}  // namespace
}  // namespace halvoren
