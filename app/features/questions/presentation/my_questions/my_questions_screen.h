// MyQuestionsScreen: the signed-in user's questions to one church, newest first as the server lists them,
// each row with its status plate, its text, the topic, the answer count and the time; "Ask a question" in
// the top bar, under a short list and in the empty view. The rows are painted on the kit's virtual list
// "my-questions-list" (FormCardRows): a click, or Return, Enter or Space on the row of the keyboard focus (Up
// and Down move it), opens the question. Coming within 200 px of the list's end loads the next page (the kit's
// ListNearEnd); pulling the list (or the empty view) down, or F5, refreshes it.
//
//   auto* screen = new MyQuestionsScreen(container, u"grace"_s, /*topicId=*/std::nullopt);
//
// Keys: "my-questions-toolbar-ask", "my-questions-load-error", "my-questions-retry",
// "my-questions-empty-title", "my-questions-empty-ask-cta", "my-questions-ask-cta", the list's rows
// "my-question-card-" + id.
// UI thread only.
#pragma once

#include "app/features/questions/application/my_questions_controller.h"

#include "foundation/di/consumer_scope.h"
#include "foundation/reactive/async_value.h"

#include <QtWidgets/QWidget>

#include <optional>

class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace halvoren {

class FormCardRows;
class ListKeyFocus;
class ListNearEnd;
class ListRetryRow;
class PullToRefresh;
class QuestionsStrings;
class VirtualListView;

class MyQuestionsScreen : public QWidget {
  Q_OBJECT

 public:
  MyQuestionsScreen(foundation::ProviderContainer& container, QString slug, std::optional<qint64> topicId,
                    QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* buildBar(const QuestionsStrings& s);
  void buildStates(const QuestionsStrings& s);
  VirtualListView* buildList(const QuestionsStrings& s);
  PullToRefresh* pullable(QWidget* body);
  void render(const foundation::AsyncValue<MyQuestionsState>& value);
  void renderList(const MyQuestionsState& state);
  void renderEmpty();
  void ask();
  void open(const QString& key);
  bool hasMorePages() const;

  foundation::ConsumerScope scope_;
  QString slug_;
  std::optional<qint64> topicId_;
  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* error_ = nullptr;
  QScrollArea* area_ = nullptr;
  PullToRefresh* emptyPull_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  VirtualListView* list_ = nullptr;
  FormCardRows* rows_ = nullptr;
  PullToRefresh* listPull_ = nullptr;
  ListNearEnd* nearEnd_ = nullptr;
  ListRetryRow* retryMore_ = nullptr;
  ListKeyFocus* focus_ = nullptr;
  std::optional<MyQuestionsState> shown_;
};

// The line under a question's text in its row: its topic (set apart as a received run), then how many answers
// it has or that it waits for one, then when it was asked ("Youth · 2 answers · Mar 5, 14:30"), in the
// language of `context`.
QString myQuestionRowDetail(const MyQuestion& question, const QWidget* context);

}  // namespace halvoren
