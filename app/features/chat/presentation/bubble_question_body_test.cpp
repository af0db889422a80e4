// A question from a church's page in the leaders' chat: "Answer the author" is a tappable part only for a
// question the server knows, and the body selects the question's text.
#include "app/features/chat/presentation/bubble_body.h"

#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"

#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

namespace halvoren {
namespace bubble_question_body_test {

using namespace Qt::StringLiterals;

TEST(QuestionBodyTest, TheAnswerButtonIsAPartOnlyWhenTheQuestionCanBeAnswered) {
  setApplicationTheme(HalvorenTheme::light());
  QWidget view;
  const QuestionContent question{.text = u"Where do I park?"_s, .questionId = 7, .status = u"OPEN"_s};
  for (bool answerable : {true, false}) {
    std::unique_ptr<BubbleBody> body = makeQuestionBody(question, answerable);
    const QSizeF size = body->layOut(300, &view);
    ASSERT_GT(size.height(), 40.0);
    // The button is the body's last 40 pixels.
    const QPointF onButton(size.width() / 2, size.height() - 10);
    EXPECT_EQ(body->partAt(onButton), answerable ? u"question-answer"_s : QString()) << answerable;
    EXPECT_EQ(body->partAt(QPointF(5, 5)), QString()) << "the header is not the button";
    EXPECT_EQ(body->selectableText(), question.text);
  }
  clearApplicationTheme();
}

}  // namespace bubble_question_body_test
}  // namespace halvoren
