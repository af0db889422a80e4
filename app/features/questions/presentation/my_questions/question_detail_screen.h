// QuestionDetailScreen: one of the user's questions: its topic (or "Your question") and time, its text, and
// the ministers' answers with their attachments — or, before any answer, the waiting card. Read anew each
// time the screen opens; a question the server does not know shows "Question not found." without retry.
//
//   auto* screen = new QuestionDetailScreen(container, u"grace"_s, 42);
//
// Keys: "question-detail-error", "question-detail-retry", "question-detail-text", "question-detail-no-answers",
// "question-answer-" + answer id. UI thread only.
#pragma once

#include "app/features/questions/domain/my_question.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/reactive/async_value.h"

#include <QtWidgets/QWidget>

class QStackedWidget;
class QVBoxLayout;

namespace halvoren {

class QuestionDetailScreen : public QWidget {
  Q_OBJECT

 public:
  QuestionDetailScreen(foundation::ProviderContainer& container, QString slug, qint64 questionId,
                       QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render(const foundation::AsyncValue<MyQuestion>& value);
  void renderQuestion(const MyQuestion& question);
  void renderError(std::exception_ptr error);
  QWidget* answerCard(const MyQuestion& question, const QuestionAnswer& answer);
  QWidget* waitingCard(const MyQuestion& question);

  foundation::ConsumerScope scope_;
  QString slug_;
  qint64 questionId_;
  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* error_ = nullptr;
  QVBoxLayout* errorLayout_ = nullptr;
  QWidget* body_ = nullptr;
  QVBoxLayout* column_ = nullptr;
};

}  // namespace halvoren
