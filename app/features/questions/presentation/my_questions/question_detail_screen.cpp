#include "app/features/questions/presentation/my_questions/question_detail_screen.h"

#include "app/core/navigation/app_routes.h"
#include "app/core/navigation/back_stack/back_navigation.h"
#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/avatar/halvoren_avatar.h"
#include "app/core/ui/buttons/secondary_button.h"
#include "app/core/ui/common/kit_label.h"
#include "app/core/ui/common/scroll_page.h"
#include "app/core/ui/common/spinner.h"
#include "app/core/ui/form/halvoren_form_card.h"
#include "app/core/ui/questions/question_status_chip.h"
#include "app/core/ui/toolbars/auth_top_bar.h"
#include "app/core/ui/toolbars/halvoren_app_bar.h"
#include "app/features/questions/application/question_providers.h"
#include "app/features/questions/domain/ask_question_exception.h"
#include "app/features/questions/presentation/my_questions/question_answer_attachments.h"
#include "app/features/questions/presentation/my_questions/question_ink.h"
#include "app/features/questions/presentation/my_questions/question_media.h"
#include "app/l10n/questions_strings.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

#include <QtCore/QPointer>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

const QString kDetailArea = u"[QuestionDetail]"_s;

QWidget* padded(QWidget* inner, QMargins margins) {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(margins);
  layout->addWidget(inner);
  inner->setParent(box);
  return box;
}

// A caption over a block: the text in capitals on the left, a time on the right.
QWidget* captionRow(const QString& text, const QString& time) {
  auto* row = new QWidget;
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(4, 8, 4, 0);
  line->setSpacing(8);
  auto* left = new KitLabel(text.toUpper(), TextStyles::footnoteMedium, questionSecondaryInk, row);
  left->setMaxLines(1);
  line->addWidget(left, 1);
  line->addWidget(new KitLabel(time, TextStyles::footnote, questionSecondaryInk, row));
  return row;
}

}  // namespace

QuestionDetailScreen::QuestionDetailScreen(foundation::ProviderContainer& container, QString slug,
                                           qint64 questionId, QWidget* parent)
    : QWidget(parent), scope_(container, this), slug_(std::move(slug)), questionId_(questionId) {
  setObjectName(u"question-detail-screen"_s);
  const QuestionsStrings s = QuestionsStrings::of(this);
  QPointer<QuestionDetailScreen> self(this);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new HalvorenAppBar(this);
  bar->topBar()->setTitle(s.questionsDetailTitle());
  bar->topBar()->setOnBack([self] {
    if (self)
      foundation::spawn(BackNavigation::popOrGo(self->scope_.container(), self,
                                                AppRoutes::churchQuestionsPath(self->slug_)),
                        kDetailArea);
  });
  column->addWidget(bar);
  stack_ = new QStackedWidget(this);
  loading_ = new QWidget(stack_);
  {
    auto* layout = new QVBoxLayout(loading_);
    auto* spinner = new Spinner(loading_);
    spinner->setFixedSize(28, 28);
    spinner->setStyle(colors(this).accent, 2.5);
    layout->addStretch(1);
    layout->addWidget(spinner, 0, Qt::AlignHCenter);
    layout->addStretch(1);
  }
  error_ = new QWidget(stack_);
  errorLayout_ = new QVBoxLayout(error_);
  errorLayout_->setContentsMargins(24, 24, 24, 24);
  errorLayout_->setSpacing(12);
  ScrollPage page = makeScrollPage(stack_, {.maxWidth = 720, .margins = {16, 8, 16, 24}, .spacing = 12});
  body_ = page.area;
  column_ = page.layout;
  stack_->addWidget(loading_);
  stack_->addWidget(error_);
  stack_->addWidget(body_);
  column->addWidget(stack_, 1);
  scope_.watch(myQuestionDetailProvider(questionId_), [self](const foundation::AsyncValue<MyQuestion>& v) {
    if (self) self->render(v);
  });
}

void QuestionDetailScreen::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), colors(this).background);
}

void QuestionDetailScreen::render(const foundation::AsyncValue<MyQuestion>& value) {
  if (const MyQuestion* question = value.valueOrNull(); question && !value.isLoading()) {
    renderQuestion(*question);
    stack_->setCurrentWidget(body_);
    return;
  }
  if (value.hasError() && !value.isLoading()) {
    renderError(value.error());
    stack_->setCurrentWidget(error_);
    return;
  }
  stack_->setCurrentWidget(loading_);
}

void QuestionDetailScreen::renderError(std::exception_ptr error) {
  while (QLayoutItem* item = errorLayout_->takeAt(0)) {
    if (QWidget* w = item->widget()) w->hide(), w->deleteLater();
    delete item;
  }
  const QuestionsStrings s = QuestionsStrings::of(this);
  bool notFound = false;
  try {
    if (error) std::rethrow_exception(error);
  } catch (const AskQuestionException& e) {
    notFound = e.reason() == AskQuestionErrorReason::notFound;
  } catch (...) {
  }
  auto* text = new KitLabel(notFound ? s.questionsDetailNotFound() : s.questionsMineLoadError(),
                            TextStyles::callout, questionSecondaryInk, error_);
  text->setObjectName(u"question-detail-error"_s);
  text->setAlignment(Qt::AlignHCenter);
  text->setMaxLines(4);
  errorLayout_->addStretch(1);
  errorLayout_->addWidget(text);
  if (!notFound) {
    QPointer<QuestionDetailScreen> self(this);
    auto* retry = new SecondaryButton(s.questionsRetry(), error_);
    retry->setObjectName(u"question-detail-retry"_s);
    retry->setOnPressed([self] {
      if (self) self->scope_.container().invalidate(myQuestionDetailProvider(self->questionId_));
    });
    errorLayout_->addWidget(retry, 0, Qt::AlignHCenter);
  }
  errorLayout_->addStretch(1);
}

void QuestionDetailScreen::renderQuestion(const MyQuestion& question) {
  while (QLayoutItem* item = column_->takeAt(0)) {
    if (QWidget* w = item->widget()) w->hide(), w->deleteLater();
    delete item;
  }
  const QuestionsStrings s = QuestionsStrings::of(this);
  column_->addWidget(captionRow(question.topicTitle.value_or(s.questionsDetailYourQuestion()),
                                questionTimestampLabel(this, question.createdAt)));
  auto* text = new KitLabel(question.questionText, TextStyles::body, questionPrimaryInk);
  text->setMaxLines(0);
  auto* card = new HalvorenFormCard({padded(text, {16, 14, 16, 14})});
  card->setObjectName(u"question-detail-text"_s);
  column_->addWidget(card);
  if (question.answers.isEmpty()) {
    column_->addWidget(waitingCard(question));
    column_->addStretch(1);
    return;
  }
  const auto latest = std::max_element(
      question.answers.begin(), question.answers.end(),
      [](const QuestionAnswer& a, const QuestionAnswer& b) { return a.createdAt < b.createdAt; });
  column_->addWidget(
      captionRow(s.questionsDetailAnswersCaption(), questionTimestampLabel(this, latest->createdAt)));
  for (const QuestionAnswer& answer : question.answers) column_->addWidget(answerCard(question, answer));
  column_->addStretch(1);
}

QWidget* QuestionDetailScreen::waitingCard(const MyQuestion& question) {
  const QuestionsStrings s = QuestionsStrings::of(this);
  auto* inner = new QWidget;
  auto* line = new QHBoxLayout(inner);
  line->setContentsMargins(16, 14, 16, 14);
  line->setSpacing(12);
  line->addWidget(new QuestionStatusPlate(u"OPEN"_s, inner), 0, Qt::AlignTop);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(4);
  const QString title = question.workspaceName && !question.workspaceName->isEmpty()
                            ? s.questionsDetailWaitingFor(*question.workspaceName)
                            : s.questionsDetailWaiting();
  auto* heading = new KitLabel(title, TextStyles::headline, questionPrimaryInk, inner);
  heading->setMaxLines(3);
  texts->addWidget(heading);
  auto* body = new KitLabel(s.questionsDetailNoAnswers(), TextStyles::callout, questionSecondaryInk, inner);
  body->setMaxLines(0);
  texts->addWidget(body);
  line->addLayout(texts, 1);
  auto* card = new HalvorenFormCard({inner});
  card->setObjectName(u"question-detail-no-answers"_s);
  return card;
}

QWidget* QuestionDetailScreen::answerCard(const MyQuestion& question, const QuestionAnswer& answer) {
  const QuestionsStrings s = QuestionsStrings::of(this);
  auto* inner = new QWidget;
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(16, 14, 16, 14);
  column->setSpacing(0);
  auto* header = new QHBoxLayout;
  header->setSpacing(12);
  const QString name = answer.ministerDisplayName && !answer.ministerDisplayName->isEmpty()
                           ? *answer.ministerDisplayName
                           : s.questionsDetailMinister();
  header->addWidget(new HalvorenAvatar(name, answer.id, 40, inner));
  auto* who = new QVBoxLayout;
  who->setSpacing(2);
  auto* nameLabel = new KitLabel(name, TextStyles::calloutSemibold, questionPrimaryInk, inner);
  nameLabel->setMaxLines(1);
  who->addWidget(nameLabel);
  const QString role = question.workspaceName && !question.workspaceName->isEmpty()
                           ? s.questionsDetailMinisterOf(*question.workspaceName)
                           : s.questionsDetailChurchMinister();
  auto* roleLabel = new KitLabel(role, TextStyles::footnote, questionSecondaryInk, inner);
  roleLabel->setMaxLines(2);
  who->addWidget(roleLabel);
  header->addLayout(who, 1);
  column->addLayout(header);
  const bool hasText = !answer.answerText.isEmpty();
  if (hasText) {
    column->addSpacing(10);
    auto* text = new KitLabel(answer.answerText, TextStyles::body, questionPrimaryInk, inner);
    text->setMaxLines(0);
    column->addWidget(text);
  }
  if (!answer.attachments.isEmpty()) {
    column->addSpacing(12);
    column->addWidget(new QuestionAnswerAttachments(scope_.container(), slug_, questionId_, answer, inner));
  }
  auto* card = new HalvorenFormCard({inner});
  card->setObjectName(u"question-answer-%1"_s.arg(answer.id));
  return card;
}

}  // namespace halvoren
