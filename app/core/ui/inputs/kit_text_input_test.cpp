#include "app/core/ui/inputs/kit_text_input.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/accessible_control.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/inputs/text_editing_controller.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/run_async.h"

#include <QtGui/QAccessible>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <cmath>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

// Long enough to wrap in a narrow column, short enough for one line in a wide one.
const QString kWrappingText = QStringLiteral("Bring the chairs from the hall / Принести стулья из зала");

class KitTextInputHeightTest : public ::testing::Test {
 protected:
  KitTextInputHeightTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(window_.get(), &clock_);
    column_ = new QVBoxLayout(window_.get());
    column_->setContentsMargins(0, 0, 0, 0);
    column_->addStretch();
  }
  ~KitTextInputHeightTest() override {
    // The widgets go while their theme and their texts are still there.
    window_.reset();
    clearApplicationTheme();
  }

  // Adds to the column above its stretch, shows the window at that width and lets its layout run.
  void showAt(QWidget* widget, int width) {
    column_->insertWidget(0, widget);
    window_->resize(width, 600);
    window_->show();
    foundation::testing::settleUi();
  }
  void resizeTo(int width) {
    window_->resize(width, 600);
    foundation::testing::settleUi();
  }
  static int linesTall(const KitTextInput* input, int lines) {
    return static_cast<int>(std::ceil(input->lineHeight() * lines));
  }

  foundation::FakeClock clock_;
  // Texts of the fields, kept until the widgets are gone.
  TextEditingController shortText_{QStringLiteral("Chairs")};
  TextEditingController longText_{kWrappingText};
  std::unique_ptr<QWidget> window_ = std::make_unique<QWidget>();
  QVBoxLayout* column_;
};

TEST_F(KitTextInputHeightTest, ATextGivenBeforeLayoutTakesItsWrappedHeightAndFollowsTheWidth) {
  auto* input = new KitTextInput(&longText_, nullptr, KitTextInput::Lines::multi);
  input->setLineRange(1, 6);
  showAt(input, 120);
  const int narrow = input->height();
  EXPECT_GT(narrow, linesTall(input, 1)) << "the text set before layout kept the height of one line";
  EXPECT_LE(narrow, linesTall(input, 6));

  resizeTo(1600);
  EXPECT_EQ(input->height(), linesTall(input, 1)) << "a wide input kept the height of its narrow lines";
  resizeTo(120);
  EXPECT_EQ(input->height(), narrow);
}

TEST_F(KitTextInputHeightTest, TheLineRangeBoundsTheWrappedHeight) {
  struct Case {
    const char* name;
    QString text;
    int minLines;
    int maxLines;
    int width;
    int lines;
  };
  const Case cases[] = {
      {"empty text keeps the least lines", QString(), 2, 6, 400, 2},
      {"short text keeps the least lines", QStringLiteral("Chairs"), 3, 6, 1600, 3},
      {"lines past the most scroll", QStringLiteral("1\n2\n3\n4\n5\n6\n7"), 1, 3, 1600, 3},
      {"line breaks count at any width", QStringLiteral("1\n2\n3"), 1, 6, 1600, 3},
      {"wrapping text past the most scroll", kWrappingText.repeated(8), 1, 4, 120, 4},
  };
  for (const Case& c : cases) {
    TextEditingController text(c.text);
    KitTextInput input(&text, nullptr, KitTextInput::Lines::multi);
    input.setLineRange(c.minLines, c.maxLines);
    EXPECT_EQ(input.heightForWidth(c.width), linesTall(&input, c.lines)) << c.name;
  }
  TextEditingController single(kWrappingText);
  KitTextInput line(&single, nullptr, KitTextInput::Lines::single);
  EXPECT_FALSE(line.hasHeightForWidth()) << "a single-line input never wraps";
}

TEST_F(KitTextInputHeightTest, AMultiLineFieldGivenALongTextBeforeLayoutIsTallerThanOneLine) {
  auto* oneLine = new HalvorenTextField(QStringLiteral("Title"), &shortText_, window_.get());
  auto* wrapped = new HalvorenTextField(QStringLiteral("Title"), &longText_, window_.get());
  for (HalvorenTextField* field : {oneLine, wrapped}) {
    field->setMinLines(1);
    field->setMaxLines(6);
  }
  column_->insertWidget(0, oneLine);
  showAt(wrapped, 200);
  EXPECT_GT(wrapped->height(), oneLine->height()) << "the wrapped text got the height of one line";
  EXPECT_EQ(wrapped->input()->height(), wrapped->input()->heightForWidth(wrapped->input()->width()))
      << "the editor inside the field is not as tall as its text";

  resizeTo(1600);
  EXPECT_EQ(wrapped->height(), oneLine->height()) << "at a width where it fits, one line is enough";
}

// A field that takes the keyboard is told to screen readers as focused once, before its caret moves or its
// text is selected (Tab selects it). Qt tells of the focus itself as the editor takes it, at the end of
// setFocus(); a second focus told for the same field is dropped by the reader, which then says only "Text",
// and a caret heard before the focus makes it take the focus silently. So the kit tells no focus of its own,
// and the editor stands as it stood until Qt has told it.
TEST(KitTextInputReaderTest, AFieldTakingTheKeyboardIsToldAsFocusedOnceBeforeItsCaretMoves) {
  setApplicationTheme(HalvorenTheme::light());
  for (const Qt::FocusReason reason : {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::OtherFocusReason}) {
    SCOPED_TRACE(int(reason));
    QWidget window;
    auto* before = new QLineEdit(&window);
    TextEditingController controller(QStringLiteral("+7 999 000-00-01"));
    FocusNode node;
    auto* input = new KitTextInput(&controller, &node, KitTextInput::Lines::single, &window);
    input->move(0, 40);
    window.show();
    QApplication::setActiveWindow(&window);
    before->setFocus();
    auto* editor = qobject_cast<QLineEdit*>(input->focusProxy());
    ASSERT_NE(editor, nullptr);
    const int caret = editor->cursorPosition();
    int toldFocus = 0;
    setAccessibleEventListener([&](QAccessibleEvent* event) {
      toldFocus += event->object() == editor && event->type() == QAccessible::Focus;
    });
    input->setFocus(reason);
    setAccessibleEventListener({});
    ASSERT_TRUE(editor->hasFocus());
    EXPECT_TRUE(node.hasFocus()) << "the field's focus node missed the focus";
    EXPECT_EQ(toldFocus, 0) << "the field told its focus besides Qt's own: the reader hears it twice";
    EXPECT_FALSE(editor->hasSelectedText()) << "the text was selected before the focus was told";
    EXPECT_EQ(editor->cursorPosition(), caret) << "the caret moved before the focus was told";
    foundation::testing::settleUi();
    EXPECT_EQ(editor->hasSelectedText(), reason != Qt::OtherFocusReason) << "Tab selects the text";
  }
  clearApplicationTheme();
}

}  // namespace
}  // namespace halvoren
