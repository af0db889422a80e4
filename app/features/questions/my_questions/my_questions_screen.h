// MyQuestionsScreen: the signed-in user's questions to one church, newest first as the server lists them,
// each row with its status plate, its text, the topic, the answer count and the time; "Ask a question" in
// the top bar, under a short list and in the empty view. Scrolling near the end loads the next page; pulling
// the list (or the empty view) down, or F5, refreshes it.
//
//   auto* screen = new MyQuestionsScreen(container, u"grace"_s, /*topicId=*/std::nullopt);
//
// Keys: "my-questions-toolbar-ask", "my-questions-load-error", "my-questions-retry",
// "my-questions-empty-title", "my-questions-empty-ask-cta", "my-questions-ask-cta", "my-question-card-" + id.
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

class PullToRefresh;

class MyQuestionsScreen : public QWidget {
  Q_OBJECT

 public:
  MyQuestionsScreen(foundation::ProviderContainer& container, QString slug, std::optional<qint64> topicId,
                    QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void render(const foundation::AsyncValue<MyQuestionsState>& value);
  void renderList(const MyQuestionsState& state);
  void renderEmpty();
  QWidget* questionRow(const MyQuestion& question);
  void ask();
  void maybeLoadMore();

  foundation::ConsumerScope scope_;
  QString slug_;
  std::optional<qint64> topicId_;
  QStackedWidget* stack_ = nullptr;
  QWidget* loading_ = nullptr;
  QWidget* error_ = nullptr;
  QScrollArea* area_ = nullptr;
  PullToRefresh* listPull_ = nullptr;
  QVBoxLayout* column_ = nullptr;
};

}  // namespace halvoren
