// The "Church link" sheet: what it refuses, what it keeps out of the field, and what it completes with.
#include "app/features/church/presentation/page/church_link_sheet.h"

#include "app/core/deeplink/halvoren_link.h"
#include "app/core/deeplink/link_target.h"
#include "app/core/ui/inputs/halvoren_text_field.h"
#include "app/core/ui/testing/screen_fixture_testing.h"

#include "foundation/async/spawn.h"

#include <gtest/gtest.h>

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <memory>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(ChurchLinkWhiteSpaceTest, WhiteSpaceNeverEntersAndTheCursorStaysAfterWhatWasTyped) {
  struct Case {
    QString proposed;
    int cursor;
    QString kept;
    int keptCursor;
  };
  const Case cases[] = {
      {u"grace"_s, 5, u"grace"_s, 5},
      {u"grace "_s, 6, u"grace"_s, 5},
      {u"https://halvoren.app/grace\n"_s, 27, u"https://halvoren.app/grace"_s, 26},
      {u" gr\tace\r\n"_s, 3, u"grace"_s, 2},
      {u"a\u00A0b"_s, 3, u"ab"_s, 2},
      {u"  "_s, 2, u""_s, 0},
  };
  for (const Case& c : cases) {
    const TextEditingValue kept = withoutWhiteSpace({}, TextEditingValue{c.proposed, c.cursor});
    EXPECT_EQ(kept.text, c.kept) << c.proposed.toStdString();
    EXPECT_EQ(kept.cursor, c.keptCursor) << c.proposed.toStdString();
  }
}

class ChurchLinkSheetTest : public testing::ScreenFixture {
 protected:
  void open() {
    start({}, QSize(420, 800));
    done_ = std::make_shared<bool>(false);
    result_ = std::make_shared<std::optional<QString>>();
    foundation::spawn(await(window_.get(), done_, result_), u"[ChurchLinkSheetTest]"_s);
    settle();
    ASSERT_TRUE(modalOpen());
  }
  static QCoro::Task<> await(QWidget* context, std::shared_ptr<bool> done,
                             std::shared_ptr<std::optional<QString>> result) {
    std::optional<QString> location = co_await showChurchLinkSheet(context);
    *result = std::move(location);
    *done = true;
  }
  QLineEdit* editor() {
    auto* field = find<HalvorenTextField>(u"church-link-field"_s);
    return field ? qobject_cast<QLineEdit*>(field->input()->editor()) : nullptr;
  }
  QString fieldText() { return find<HalvorenTextField>(u"church-link-field"_s)->controller()->text(); }
  std::optional<QString> fieldError() {
    auto* form = find<ChurchLinkForm>(u"church-link-form"_s);
    return form && form->showsError() ? std::optional<QString>(u"shown"_s) : std::nullopt;
  }

  std::shared_ptr<bool> done_;
  std::shared_ptr<std::optional<QString>> result_;
};

TEST_F(ChurchLinkSheetTest, AnEmptyOrForeignTextKeepsTheSheetOpenWithTheErrorUntilTheNextEdit) {
  open();
  ASSERT_NE(editor(), nullptr);
  click(u"church-link-submit"_s);
  EXPECT_FALSE(*done_);
  EXPECT_TRUE(modalOpen());
  EXPECT_TRUE(fieldError()) << "an empty field is no link";

  QTest::keyClicks(editor(), u"https://example.org/grace"_s);
  settle();
  EXPECT_FALSE(fieldError()) << "any edit clears the error";
  click(u"church-link-submit"_s);
  EXPECT_FALSE(*done_);
  EXPECT_TRUE(fieldError()) << "a link of another site is refused";
}

TEST_F(ChurchLinkSheetTest, APastedLinkWithALineBreakOpensAsTheLink) {
  open();
  QGuiApplication::clipboard()->setText(u"https://"_s + halvorenWebHost() + u"/grace-church\n"_s);
  editor()->setFocus();
  QTest::keySequence(editor(), QKeySequence::Paste);
  settle();
  EXPECT_EQ(fieldText(), u"https://"_s + halvorenWebHost() + u"/grace-church"_s);
  QTest::keyClick(editor(), Qt::Key_Return);
  settle();
  ASSERT_TRUE(*done_);
  const std::optional<QString> expected = halvorenLinkTargetFromInput(u"grace-church"_s);
  ASSERT_TRUE(expected);
  EXPECT_EQ(*result_, expected);
  EXPECT_FALSE(modalOpen());
}

TEST_F(ChurchLinkSheetTest, TypedAddressOpensAndClosingCompletesWithNothing) {
  open();
  QTest::keyClicks(editor(), u"grace-church"_s);
  click(u"church-link-submit"_s);
  ASSERT_TRUE(*done_);
  EXPECT_EQ(*result_, halvorenLinkTargetFromInput(u"grace-church"_s));

  open();
  dismissModal();
  ASSERT_TRUE(*done_);
  EXPECT_EQ(*result_, std::nullopt) << "a closed sheet sends the caller nowhere";
}

}  // namespace
}  // namespace halvoren
