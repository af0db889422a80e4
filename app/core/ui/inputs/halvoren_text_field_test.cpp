#include "app/core/ui/inputs/halvoren_text_field.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/inputs/desktop_autofocus.h"
#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/input_glyph_button.h"
#include "app/core/ui/inputs/input_icons.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/core/ui/testing/accessibility_tree_testing.h"
#include "app/core/utils/graphemes.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <QtGui/QAccessible>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace halvoren {
namespace {

class TextFieldTest : public ::testing::Test {
 protected:
  TextFieldTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.resize(400, 300);
    window_.show();
    QApplication::setActiveWindow(&window_);
  }
  ~TextFieldTest() override { clearApplicationTheme(); }

  HalvorenTextField* makeField(TextEditingController* controller) {
    auto* field = new HalvorenTextField(QStringLiteral("Name"), controller, &window_);
    field->setGeometry(0, 0, 360, 100);
    field->show();
    return field;
  }
  KitLabel* label(HalvorenTextField* field, const char* key) {
    return field->findChild<KitLabel*>(QString::fromLatin1(key));
  }

  foundation::FakeClock clock_;
  QWidget window_;
};

TEST(GraphemesTest, CountsUserPerceivedCharacters) {
  const QString family =
      QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
  const QString flag = QString::fromUtf8("\xF0\x9F\x87\xB7\xF0\x9F\x87\xBA");
  EXPECT_EQ(graphemeCount(family), 1);
  EXPECT_EQ(graphemeCount(flag + QStringLiteral("ab")), 3);
  EXPECT_EQ(graphemeCount(QString()), 0);
  EXPECT_EQ(truncateToGraphemes(QStringLiteral("ab") + family + QStringLiteral("c"), 3),
            QStringLiteral("ab") + family);
}

// A screen reader reads the field's editor as a text field named by the field's label, with its text.
TEST_F(TextFieldTest, TheEditorIsReadAsATextFieldNamedByTheLabel) {
  TextEditingController controller(QStringLiteral("Anna"));
  HalvorenTextField* field = makeField(&controller);
  QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(field->input()->editor());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->role(), QAccessible::EditableText);
  EXPECT_EQ(editor->text(QAccessible::Name), QStringLiteral("Name"));
  EXPECT_EQ(editor->text(QAccessible::Value), QStringLiteral("Anna"));
  field->setLabel(QStringLiteral("First name"));
  EXPECT_EQ(editor->text(QAccessible::Name), QStringLiteral("First name"));
}

// What a reader (Orca) says of a field the keyboard lands on: its line, and the part of it selected.
struct ReadAloud {
  QString line;
  QString selected;
};
ReadAloud readAloud(QAccessibleTextInterface* text) {
  ReadAloud heard{.line = testing::lineAsAReaderJoinsIt(text)};
  if (text->selectionCount() > 0) {
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    heard.selected = text->text(start, end);
  }
  return heard;
}

// Tab into a field that holds text selects it all, and the reader says every character of it, a password
// as its bullets only. (Qt's own interface ended each character's run where it began: the reader's line
// stopped one short, "Dem selected" for "Demo".)
TEST_F(TextFieldTest, AFilledFieldIsReadWholeAsTheKeyboardLandsOnIt) {
  const QString bullets(6, QChar(0x2022));
  struct Case {
    const char* what;
    QString text;
    bool obscured;
    int lines;
    QString heard;
    QString selected;
  };
  const Case cases[] = {
      {"a first name", QStringLiteral("Demo"), false, 1, QStringLiteral("Demo"), QStringLiteral("Demo")},
      {"one letter", QStringLiteral("A"), false, 1, QStringLiteral("A"), QStringLiteral("A")},
      {"a name of two words", QStringLiteral("Anna Maria"), false, 1, QStringLiteral("Anna Maria"),
       QStringLiteral("Anna Maria")},
      {"a password", QStringLiteral("secret"), true, 1, bullets, bullets},
      // Several lines keep the caret where it was.
      {"a note", QStringLiteral("Demo"), false, 3, QStringLiteral("Demo"), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextEditingController controller(c.text);
    HalvorenTextField* field = makeField(&controller);
    field->setObscureText(c.obscured);
    field->setMaxLines(c.lines);
    auto* before = new QLineEdit(&window_);
    before->show();
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), field->input()->editor());
    QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(field->input()->editor());
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor->textInterface(), nullptr);
    const ReadAloud heard = readAloud(editor->textInterface());
    EXPECT_EQ(heard.line, c.heard) << "the reader's line of the field";
    EXPECT_EQ(heard.selected, c.selected) << "the selection Tab made";
    EXPECT_FALSE(editor->text(QAccessible::Value).contains(QStringLiteral("secret")));
    delete before;
    delete field;
  }
}

// A field in error says why as the keyboard lands on it (the error as the editor's description, in place of
// its hint), and its hint again once the error is gone; an editor built anew (a password shown) keeps it.
// A hint that only repeats the label is no description: a reader would say it twice.
TEST_F(TextFieldTest, AFieldInErrorIsDescribedByItsError) {
  TextEditingController controller;
  HalvorenTextField* field = makeField(&controller);
  field->setHint(QStringLiteral("As in your passport"));
  const auto description = [field] {
    return QAccessible::queryAccessibleInterface(field->input()->editor())->text(QAccessible::Description);
  };
  EXPECT_EQ(description(), QStringLiteral("As in your passport"));
  field->setErrorText(QStringLiteral("Required field"));
  EXPECT_EQ(description(), QStringLiteral("Required field"));
  field->setMaxLines(3);  // the editor is made again for several lines
  EXPECT_EQ(description(), QStringLiteral("Required field")) << "the new editor forgot the error";
  field->setErrorText(std::nullopt);
  EXPECT_EQ(description(), QStringLiteral("As in your passport"));
  field->setHint(QStringLiteral("name"));
  EXPECT_EQ(description(), QString()) << "a hint that repeats the label is said once, as the name";
}

TEST_F(TextFieldTest, CounterCountsAMultiCodePointEmojiAsOne) {
  TextEditingController text;
  auto* field = makeField(&text);
  field->setShowCounter(true);
  EXPECT_FALSE(label(field, "halvoren-text-field-counter")->isVisible()) << "no counter without a limit";

  field->setMaxLength(255);
  EXPECT_EQ(label(field, "halvoren-text-field-counter")->text(), QStringLiteral("0 / 255"));
  text.setText(QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"));
  EXPECT_EQ(label(field, "halvoren-text-field-counter")->text(), QStringLiteral("1 / 255"));
  EXPECT_TRUE(label(field, "halvoren-text-field-counter")->isVisible());
}

TEST_F(TextFieldTest, TypingStopsAtTheLimitCountedInCharacters) {
  TextEditingController text;
  auto* field = makeField(&text);
  field->setMaxLength(3);
  QStringList changes;
  field->setOnChanged([&](const QString& t) { changes << t; });
  QTest::keyClicks(field->input()->lineEdit(), QStringLiteral("abcd"));
  EXPECT_EQ(text.text(), QStringLiteral("abc"));
  EXPECT_EQ(changes, (QStringList{QStringLiteral("a"), QStringLiteral("ab"), QStringLiteral("abc")}))
      << "the refused fourth key reports no change";
}

TEST(GraphemesTest, Utf16CutKeepsWholeClusters) {
  const QString smile = QString::fromUtf8("\xF0\x9F\x99\x82");  // two code units
  const QString family =
      QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
  struct Case {
    QString text;
    int limit;
    QString expected;
  };
  const QList<Case> cases = {
      {QStringLiteral("abc"), 3, QStringLiteral("abc")},
      {QStringLiteral("abcd"), 3, QStringLiteral("abc")},
      {QStringLiteral("ab") + smile, 3, QStringLiteral("ab")},  // never half a surrogate pair
      {QStringLiteral("ab") + smile, 4, QStringLiteral("ab") + smile},
      {QStringLiteral("a") + family, 7, QStringLiteral("a")},  // nor part of an emoji sequence
      {QStringLiteral("a") + family, 9, QStringLiteral("a") + family},
      {QStringLiteral("abc"), 0, QString()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(truncateToUtf16Units(c.text, c.limit), c.expected) << c.text.toStdString() << " / " << c.limit;
  }
}

TEST_F(TextFieldTest, CodeUnitFieldCountsAndCutsInCodeUnits) {
  TextEditingController text;
  auto* field = makeField(&text);
  field->setShowCounter(true);
  field->setLengthUnit(TextLengthUnit::utf16CodeUnits);
  field->setMaxLength(5);
  const QString smile = QString::fromUtf8("\xF0\x9F\x99\x82");
  text.setText(smile);
  EXPECT_EQ(label(field, "halvoren-text-field-counter")->text(), QStringLiteral("2 / 5"))
      << "an emoji outside the basic plane is two code units";
  text.setText(QString());
  QTest::keyClicks(field->input()->lineEdit(), QStringLiteral("abcd"));
  field->input()->lineEdit()->insert(smile);
  EXPECT_EQ(text.text(), QStringLiteral("abcd")) << "the emoji does not fit in the one unit left";
  EXPECT_EQ(label(field, "halvoren-text-field-counter")->text(), QStringLiteral("4 / 5"));
}

TEST_F(TextFieldTest, ErrorWinsOverHelperAndColoursTheField) {
  TextEditingController text;
  auto* field = makeField(&text);
  field->setHelperText(QStringLiteral("Visible to everyone"));
  EXPECT_TRUE(label(field, "halvoren-text-field-helper")->isVisible());
  EXPECT_FALSE(label(field, "halvoren-text-field-error")->isVisible());
  const int heightWithHelper = field->heightForWidth(360);

  field->setErrorText(QStringLiteral("Too short"));
  EXPECT_FALSE(label(field, "halvoren-text-field-helper")->isVisible());
  EXPECT_TRUE(label(field, "halvoren-text-field-error")->isVisible());
  EXPECT_EQ(label(field, "halvoren-text-field-error")->text(), QStringLiteral("Too short"));

  field->setErrorText(std::nullopt);
  field->setHelperText(std::nullopt);
  EXPECT_LT(field->heightForWidth(360), heightWithHelper) << "nothing under the plate takes no space";
  EXPECT_EQ(field->heightForWidth(360), 52);
}

TEST_F(TextFieldTest, LabelFloatsIn220MsOnFocusAndShowsTheHintOnlyThen) {
  TextEditingController text;
  auto* field = makeField(&text);
  field->setHint(QStringLiteral("e.g. Anna"));
  EXPECT_EQ(field->labelProgress(), 0.0);
  EXPECT_EQ(field->input()->lineEdit()->placeholderText(), QString());

  field->focusNode()->requestFocus();
  EXPECT_EQ(field->input()->lineEdit()->placeholderText(), QStringLiteral("e.g. Anna"));
  clock_.advance(110ms);
  EXPECT_GT(field->labelProgress(), 0.0);
  EXPECT_LT(field->labelProgress(), 1.0);
  clock_.advance(110ms);
  EXPECT_EQ(field->labelProgress(), 1.0);

  field->focusNode()->unfocus();
  clock_.advance(220ms);
  EXPECT_EQ(field->labelProgress(), 0.0) << "empty and unfocused: back at rest";
}

TEST_F(TextFieldTest, AFieldThatStartsFilledShowsItsLabelFloatedWithoutAnimation) {
  TextEditingController text(QStringLiteral("Anna"));
  auto* field = makeField(&text);
  EXPECT_EQ(field->labelProgress(), 1.0);
}

TEST_F(TextFieldTest, PasswordToggleFlipsHiddenTextAndHidesTheStatusGlyph) {
  TextEditingController text(QStringLiteral("secret"));
  auto* field = makeField(&text);
  field->setObscureText(true);
  field->setShowObscureToggle(true);
  field->setPasswordLabels(QStringLiteral("Show password"), QStringLiteral("Hide password"));
  field->setStatus(TextFieldStatus::valid);
  auto* toggle = field->findChild<InputGlyphButton*>(QStringLiteral("halvoren-text-field-obscure-toggle"));
  auto* status = field->findChild<StatusIcon*>();
  ASSERT_NE(toggle, nullptr);
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(toggle->isVisible());
  EXPECT_FALSE(status->isVisible()) << "the toggle replaces the status glyph whatever the status";
  EXPECT_EQ(field->input()->lineEdit()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(toggle->glyph(), InputIcons::eye);
  EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Show password"));
  EXPECT_EQ(field->textCapitalization(), TextCapitalization::none);

  toggle->tap();
  EXPECT_FALSE(field->isObscured());
  EXPECT_EQ(field->input()->lineEdit()->echoMode(), QLineEdit::Normal);
  EXPECT_EQ(toggle->glyph(), InputIcons::eyeSlash);
  EXPECT_EQ(toggle->accessibleName(), QStringLiteral("Hide password"));

  field->setObscureText(false);
  field->setObscureText(true);
  EXPECT_FALSE(field->isObscured()) << "a new obscureText does not reset what the toggle chose";
}

TEST(TextFieldCapitalizationTest, DerivedFromKeyboardUnlessHidden) {
  struct Case {
    std::optional<KeyboardKind> keyboard;
    bool obscure;
    TextCapitalization expected;
  };
  const Case cases[] = {
      {std::nullopt, false, TextCapitalization::sentences},
      {KeyboardKind::multiline, false, TextCapitalization::sentences},
      {KeyboardKind::streetAddress, false, TextCapitalization::sentences},
      {KeyboardKind::name, false, TextCapitalization::words},
      {KeyboardKind::emailAddress, false, TextCapitalization::none},
      {KeyboardKind::phone, false, TextCapitalization::none},
      {KeyboardKind::name, true, TextCapitalization::none},
  };
  for (const auto& c : cases) EXPECT_EQ(defaultCapitalization(c.keyboard, c.obscure, false), c.expected);
}

TEST_F(TextFieldTest, DesktopAutofocusRequestsNothingForAClosedScreen) {
  FocusNode wanted;
  FocusNode closed;
  auto* a = new QLineEdit(&window_);
  auto* b = new QLineEdit(&window_);
  a->show();
  b->show();
  wanted.attach(a);
  closed.attach(b);
  bool screenOpen = false;
  requestDesktopAutofocus(&closed, [&] { return screenOpen; });
  requestDesktopAutofocus(&wanted, [] { return true; });
  EXPECT_FALSE(wanted.hasFocus()) << "not before the frame ends";
  foundation::testing::settleUi();
  EXPECT_TRUE(wanted.hasFocus());
  EXPECT_FALSE(closed.hasFocus());
}

}  // namespace
}  // namespace halvoren

namespace halvoren {
namespace {

TEST_F(TextFieldTest, MultiLineFieldGrowsUpToItsLineLimitAndKeepsItsText) {
  TextEditingController text(QStringLiteral("first"));
  auto* field = makeField(&text);
  const int oneLine = field->heightForWidth(360);
  field->setMaxLines(3);
  ASSERT_NE(field->input()->textEdit(), nullptr);
  EXPECT_EQ(field->input()->lineEdit(), nullptr);
  EXPECT_EQ(field->input()->textEdit()->toPlainText(), QStringLiteral("first"));
  text.setText(QStringLiteral("1\n2\n3\n4\n5"));
  const int grown = field->heightForWidth(360);
  EXPECT_GT(grown, oneLine);
  text.setText(QStringLiteral("1\n2\n3\n4\n5\n6\n7"));
  EXPECT_EQ(field->heightForWidth(360), grown) << "past three lines it scrolls instead of growing";

  QStringList changes;
  field->setOnChanged([&](const QString& t) { changes << t; });
  text.clear();
  EXPECT_TRUE(changes.isEmpty()) << "changes made through the controller are not user edits";
  QTest::keyClicks(field->input()->textEdit(), QStringLiteral("ab"));
  EXPECT_EQ(text.text(), QStringLiteral("ab"));
  EXPECT_EQ(changes, (QStringList{QStringLiteral("a"), QStringLiteral("ab")}));
}

}  // namespace
}  // namespace halvoren
