// MyQuestionsController: the signed-in user's questions to one church, page by page (the server lists the
// questions to every church; only those whose slug is this church's stay). It refreshes quietly when the
// server announces an answer on the user's realtime channel ("question.answered").
//
//   scope_.watch(myQuestionsControllerProvider(slug), [this](const AsyncValue<MyQuestionsState>& v) { … });
//   foundation::spawn(container.read(myQuestionsControllerProvider(slug).notifier())->loadMore(), area);
//
// Signed out, or refused as unauthorized, the list is empty rather than failed. A later failure of refresh or
// loadMore leaves the shown list as it was; a failed page marks it (loadMoreFailed, for the list's retry
// row). A page that keeps none of this church's questions is followed by the next one within the same
// loadMore, so a full page never counts as the end. A page asked before a refresh started is dropped when it
// lands (the refreshed list is another one). Each build listens anew; results that arrive after the build
// ended are dropped. Disposed with its last listener. UI thread only.
#pragma once

#include "app/features/questions/domain/my_question.h"

#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/family.h"
#include "foundation/json/json.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

class AskQuestionRepository;

struct MyQuestionsState {
  QList<MyQuestion> items;
  std::optional<QString> nextCursor;
  bool hasMore = false;
  bool loadingMore = false;
  // The last further page failed: the list shows its retry row.
  bool loadMoreFailed = false;
  bool operator==(const MyQuestionsState&) const = default;
};

// True for a publication whose data is a JSON object with "event" = "question.answered".
bool isQuestionAnswered(const QByteArray& data);
bool isQuestionAnswered(const foundation::Json& data);

class MyQuestionsController : public foundation::AsyncNotifier<MyQuestionsState> {
 public:
  MyQuestionsController(foundation::Ref& ref, const QString& slug);

  QCoro::Task<MyQuestionsState> build() override;
  QCoro::Task<> refresh();
  QCoro::Task<> loadMore();

 private:
  QCoro::Task<MyQuestionsState> firstPage() const;
  QList<MyQuestion> ofThisChurch(const QList<MyQuestion>& items) const;

  QString slug_;
  std::shared_ptr<AskQuestionRepository> repository_;
  // Moves on when a refresh starts and when it lands: a page asked across either belongs to a list that is
  // gone.
  quint64 listGeneration_ = 0;
};

extern const foundation::AsyncNotifierFamily<MyQuestionsController, QString> myQuestionsControllerProvider;

}  // namespace halvoren
