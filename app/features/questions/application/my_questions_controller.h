// MyQuestionsController: the signed-in user's questions to one church, page by page (the server lists the
// questions to every church; only those whose slug is this church's stay). It refreshes quietly when the
// server announces an answer on the user's realtime channel ("question.answered").
//
//   scope_.watch(myQuestionsControllerProvider(slug), [this](const AsyncValue<MyQuestionsState>& v) { … });
//   foundation::spawn(container.read(myQuestionsControllerProvider(slug).notifier())->loadMore(), area);
//
// Signed out, or refused as unauthorized, the list is empty rather than failed. A later failure of refresh or
// loadMore leaves the shown list as it was. Each build listens anew; results that arrive after the build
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
};

extern const foundation::AsyncNotifierFamily<MyQuestionsController, QString> myQuestionsControllerProvider;

}  // namespace halvoren
