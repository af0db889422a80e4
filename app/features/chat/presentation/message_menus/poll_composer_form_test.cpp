#include "app/features/chat/presentation/message_menus/poll_composer_form.h"

#include "app/core/motion/widget_clock.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/buttons/primary_button.h"
#include "app/core/ui/common/halvoren_switch.h"
#include "app/core/ui/inputs/text_editing_controller.h"

#include "foundation/async/fake_clock.h"
#include "foundation/testing/widget_keys.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

TEST(PollDraftTest, TheDraftIsTrimmedSkipsBlankOptionsAndNeedsAQuestionAndTwoOptions) {
  struct Case {
    const char* name;
    QString question;
    QStringList options;
    std::optional<QStringList> expected;
  };
  const QList<Case> cases{
      {"blank question", u"   "_s, {u"A"_s, u"B"_s}, std::nullopt},
      {"one filled option and one of spaces", u"Q"_s, {u"A"_s, u"  "_s}, std::nullopt},
      {"a blank option between two", u"Q"_s, {u"A"_s, u""_s, u"B"_s}, QStringList{u"A"_s, u"B"_s}},
      {"equal options both stay", u"Q"_s, {u"Same"_s, u"Same"_s}, QStringList{u"Same"_s, u"Same"_s}},
      {"spaces trimmed", u"  Q?  "_s, {u" A "_s, u"\tB\n"_s}, QStringList{u"A"_s, u"B"_s}},
  };
  for (const Case& c : cases) {
    const std::optional<PollDraft> draft = pollDraftOf(c.question, c.options, true, false);
    ASSERT_EQ(draft.has_value(), c.expected.has_value()) << c.name;
    if (!draft) continue;
    EXPECT_EQ(draft->options, *c.expected) << c.name;
    EXPECT_EQ(draft->question, c.question.trimmed()) << c.name;
    EXPECT_TRUE(draft->multiChoice) << c.name;
    EXPECT_FALSE(draft->anonymous) << c.name;
  }
}

class PollComposerFormTest : public ::testing::Test {
 protected:
  PollComposerFormTest() {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window_, &clock_);
    window_.setLocale(QLocale(u"en"_s));
    window_.resize(400, 900);
    form_ = new PollComposerForm(&window_);
    form_->resize(400, 900);
    window_.show();
  }
  ~PollComposerFormTest() override { clearApplicationTheme(); }
  template <typename T = QWidget>
  T* find(const QString& key) {
    return foundation::testing::findKey<T>(*form_, key);
  }
  int removeButtons() {
    int n = 0;
    for (int i = 0; i < 10; ++i) n += find(u"poll-option-remove-"_s + QString::number(i)) ? 1 : 0;
    return n;
  }
  bool addVisible() { return find(u"poll-add-option"_s)->isVisibleTo(form_); }
  bool createEnabled() { return find<PrimaryButton>(u"poll-create"_s)->isEnabled(); }

  foundation::FakeClock clock_;
  QWidget window_;
  PollComposerForm* form_;
};

TEST_F(PollComposerFormTest, AFreshFormHasTwoOptionsNoRemoveButtonsAndADisabledCreate) {
  EXPECT_EQ(form_->optionCount(), 2);
  EXPECT_NE(find(u"poll-option-0"_s), nullptr);
  EXPECT_NE(find(u"poll-option-1"_s), nullptr);
  EXPECT_EQ(removeButtons(), 0);
  EXPECT_TRUE(addVisible());
  EXPECT_FALSE(find<HalvorenSwitch>(u"poll-multi-choice"_s)->isOn());
  EXPECT_FALSE(find<HalvorenSwitch>(u"poll-anonymous"_s)->isOn());
  EXPECT_FALSE(createEnabled());
  form_->questionController()->setText(u"Lunch?"_s);
  form_->optionController(0)->setText(u"Soup"_s);
  EXPECT_FALSE(createEnabled());
  form_->optionController(1)->setText(u"Salad"_s);
  EXPECT_TRUE(createEnabled());
}

TEST_F(PollComposerFormTest, TheTenthOptionHidesAddAndRemovingBringsItBack) {
  form_->addOption();
  EXPECT_EQ(removeButtons(), 3);
  form_->removeOption(1);
  EXPECT_EQ(form_->optionCount(), 2);
  EXPECT_EQ(removeButtons(), 0);
  for (int i = 0; i < 12; ++i) form_->addOption();
  EXPECT_EQ(form_->optionCount(), 10);
  EXPECT_FALSE(addVisible());
  form_->removeOption(4);
  EXPECT_EQ(form_->optionCount(), 9);
  EXPECT_TRUE(addVisible());
}

TEST_F(PollComposerFormTest, CreateHandsBackTheFilledOptionsInFieldOrderWithTheSwitches) {
  std::optional<PollDraft> submitted;
  form_->setOnSubmit([&](const PollDraft& d) { submitted = d; });
  form_->addOption();
  form_->questionController()->setText(u" Hymn? "_s);
  form_->optionController(0)->setText(u"A"_s);
  form_->optionController(2)->setText(u"B"_s);
  QTest::mouseClick(find(u"poll-anonymous"_s), Qt::LeftButton);
  QTest::mouseClick(find(u"poll-create"_s), Qt::LeftButton);
  ASSERT_TRUE(submitted.has_value());
  EXPECT_EQ(*submitted, (PollDraft{u"Hymn?"_s, {u"A"_s, u"B"_s}, false, true}));
  EXPECT_EQ(form_->questionController()->text(), u" Hymn? "_s) << "the form keeps its content";
}

TEST_F(PollComposerFormTest, RemovingAnOptionRenumbersTheOthers) {
  form_->addOption();
  form_->optionController(2)->setText(u"Third"_s);
  form_->removeOption(0);
  EXPECT_EQ(form_->optionController(1)->text(), u"Third"_s);
  EXPECT_NE(find(u"poll-option-1"_s), nullptr);
  EXPECT_EQ(find(u"poll-option-2"_s), nullptr);
}

}  // namespace
}  // namespace halvoren
