#include "app/features/questions/presentation/my_questions/questions_my_questions_screens.h"

#include "app/core/navigation/route_table/route_arguments.h"
#include "app/core/navigation/screens/app_screen_registry.h"
#include "app/features/questions/presentation/my_questions/my_questions_screen.h"
#include "app/features/questions/presentation/my_questions/question_detail_screen.h"

namespace halvoren {

using namespace Qt::StringLiterals;

void registerQuestionsMyQuestionsScreens(AppScreenRegistry& registry) {
  registry.add(u"/c/:slug/questions"_s,
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) {
                 return new MyQuestionsScreen(c, RouteArguments::slug(s), RouteArguments::questionTopicId(s));
               });
  registry.add(u"/c/:slug/questions/:questionId"_s,
               [](foundation::ProviderContainer& c, const foundation::RouteState& s) -> QWidget* {
                 const QString text = s.pathParameter(u"questionId"_s).value_or(QString());
                 bool ok = false;
                 const qint64 id = text.toLongLong(&ok, 10);
                 if (!ok || text.isEmpty() || !text.at(0).isDigit()) return nullptr;
                 return new QuestionDetailScreen(c, RouteArguments::slug(s), id);
               });
}

}  // namespace halvoren
