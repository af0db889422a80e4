// The question status marks read the status word exactly: only "ANSWERED" is answered and only "OPEN" waits;
// any other word (another case, a status the client does not know) is shown as it is, on the waiting plate.
#include "app/core/ui/questions/question_status_chip.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/locale_resolution.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

class QuestionStatusChipTest : public ::testing::Test {
 protected:
  void SetUp() override { setApplicationTheme(HalvorenTheme::light()); }
  void TearDown() override { clearApplicationTheme(); }
};

TEST_F(QuestionStatusChipTest, OnlyTheExactWordsAreAnsweredOrWaiting) {
  const QuestionsStrings strings(lookupAppLocalizations(u"en"_s));
  struct Case {
    QString status;
    QuestionStatusChipLook chip;
    bool answeredPlate;
  };
  const Case cases[] = {
      {u"ANSWERED"_s, {u"Answered"_s, StatusChipTone::accent}, true},
      {u"OPEN"_s, {u"Awaiting answer"_s, StatusChipTone::neutral}, false},
      {u"open"_s, {u"open"_s, StatusChipTone::neutral}, false},
      {u"answered"_s, {u"answered"_s, StatusChipTone::neutral}, false},
      {u"CLOSED"_s, {u"CLOSED"_s, StatusChipTone::neutral}, false},
  };
  QWidget parent;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status.toStdString());
    EXPECT_EQ(questionStatusChipLook(strings, c.status), c.chip);
    QuestionStatusPlate plate(c.status, &parent);
    EXPECT_EQ(plate.showsAnswered(), c.answeredPlate);
    EXPECT_EQ(questionStatusPlateLook(c.status, &parent).fill,
              c.answeredPlate ? colors(&parent).success : colors(&parent).surfaceAlt);
  }
}

}  // namespace
}  // namespace halvoren
