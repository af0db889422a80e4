#include "app/features/church/data/church_vitrine_repository.h"

#include "foundation/http/http_exception.h"

#include "halvoren_api/api/course_public_api.h"
#include "halvoren_api/api/forms_public_api.h"
#include "halvoren_api/api/workspace_public_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// A section the page can do without: a failed request leaves it empty.
QCoro::Task<QList<GuestCourse>> fetchGuestCourses(std::shared_ptr<api::CoursePublicApi> api, QString slug) {
  QList<GuestCourse> courses;
  std::optional<api::ApiReply<api::ListPublicWorkspaceCoursesApiResponse>> reply;
  try {
    reply = co_await api->listPublicWorkspaceCourses(std::move(slug));
  } catch (const foundation::HttpException&) {
    co_return courses;
  }
  if (reply->data) {
    for (const api::CourseCardResponse& card : reply->data->data) courses.append(GuestCourse::fromCard(card));
  }
  co_return courses;
}

QCoro::Task<QList<PublicFormCard>> fetchPublicForms(std::shared_ptr<api::FormsPublicApi> api, QString slug) {
  QList<PublicFormCard> forms;
  std::optional<api::ApiReply<api::ListPublicFormsApiResponse>> reply;
  try {
    reply = co_await api->listPublicForms(std::move(slug));
  } catch (const foundation::HttpException&) {
    co_return forms;
  }
  if (reply->data) {
    for (const api::PublicFormCardResponse& card : reply->data->data)
      forms.append(PublicFormCard::fromCard(card));
  }
  co_return forms;
}

}  // namespace

ChurchVitrineRepository::ChurchVitrineRepository(std::shared_ptr<foundation::HttpClient> client)
    : api_(std::make_shared<api::WorkspacePublicApi>(client)),
      courses_(std::make_shared<api::CoursePublicApi>(client)),
      forms_(std::make_shared<api::FormsPublicApi>(std::move(client))) {}

QCoro::Task<ChurchShowcase> ChurchVitrineRepository::fetch(QString slug) const {
  auto publicApi = api_;
  auto coursesApi = courses_;
  auto formsApi = forms_;
  std::optional<api::ApiReply<api::GetPublicWorkspaceApiResponse>> reply;
  try {
    reply = co_await publicApi->getPublicWorkspace(slug);
  } catch (const foundation::HttpException& e) {
    const std::optional<foundation::HttpResponse>& response = e.response();
    if (response && response->statusCode == 404)
      throw ChurchVitrineException(ChurchVitrineErrorReason::notFound, std::nullopt);
    const QString message = e.message();
    throw ChurchVitrineException(ChurchVitrineErrorReason::unknown,
                                 message.isEmpty() ? std::nullopt : std::optional<QString>(message));
  }
  if (!reply->data) {
    throw ChurchVitrineException(ChurchVitrineErrorReason::unknown,
                                 u"Empty response from getPublicWorkspace"_s);
  }
  QList<GuestCourse> courses = co_await fetchGuestCourses(coursesApi, slug);
  QList<PublicFormCard> forms = co_await fetchPublicForms(formsApi, slug);
  co_return ChurchShowcase::fromPublicWorkspace(reply->data->data, std::move(courses), std::move(forms));
}

}  // namespace halvoren
