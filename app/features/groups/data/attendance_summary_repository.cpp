#include "app/features/groups/data/attendance_summary_repository.h"

#include "app/core/api/api_providers.h"
#include "app/features/groups/domain/attendance_period.h"
#include "app/features/groups/domain/groups_exception.h"

#include "foundation/http/http_client.h"
#include "foundation/http/http_exception.h"
#include "halvoren_api/model/groups_models.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// GET of one attendance read: the JSON body of the reply, or the feature's failure.
QCoro::Task<foundation::Json> fetchAttendance(std::shared_ptr<foundation::HttpClient> client, QString path,
                                              QDate from) {
  auto options = client->compose(u"GET"_s, path);
  options->queryParameters.insert(u"from"_s, formatAttendanceWireDate(from));
  std::optional<foundation::HttpException> failure;
  std::optional<foundation::HttpResponse> reply;
  try {
    reply = co_await client->fetch(options);
  } catch (const foundation::HttpException& e) {
    failure = e;
  }
  if (failure) throw mapGroupsHttpException(*failure);
  const foundation::Json* body = reply->data.json();
  if (!body || !body->is_object()) throw GroupsException::unreadableReply();
  co_return *body;
}

template <typename Envelope, typename Record>
Record readEnvelope(const foundation::Json& body) {
  try {
    return Record::fromResponse(Envelope::fromJson(body).data);
  } catch (...) {
    throw GroupsException::unreadableReply();
  }
}

QString attendancePath(qint64 groupId, const char16_t* read) {
  return u"/api/v1/groups/%1/attendance/%2"_s.arg(groupId).arg(QString::fromUtf16(read));
}

QCoro::Task<AttendanceSummary> readSummary(std::shared_ptr<foundation::HttpClient> client, qint64 groupId,
                                           QDate from) {
  const foundation::Json body = co_await fetchAttendance(client, attendancePath(groupId, u"summary"), from);
  co_return readEnvelope<api::GetAttendanceSummaryApiResponse, AttendanceSummary>(body);
}

QCoro::Task<MyAttendance> readMine(std::shared_ptr<foundation::HttpClient> client, qint64 groupId,
                                   QDate from) {
  const foundation::Json body = co_await fetchAttendance(client, attendancePath(groupId, u"me"), from);
  co_return readEnvelope<api::GetMyAttendanceApiResponse, MyAttendance>(body);
}

}  // namespace

AttendanceSummaryRepository::AttendanceSummaryRepository(std::shared_ptr<foundation::HttpClient> client)
    : client_(std::move(client)) {}

QCoro::Task<AttendanceSummary> AttendanceSummaryRepository::getSummary(qint64 groupId, QDate from) {
  return readSummary(client_, groupId, from);
}

QCoro::Task<MyAttendance> AttendanceSummaryRepository::getMine(qint64 groupId, QDate from) {
  return readMine(client_, groupId, from);
}

const foundation::Provider<std::shared_ptr<AttendanceSummaryRepository>> attendanceSummaryRepositoryProvider =
    foundation::Provider<std::shared_ptr<AttendanceSummaryRepository>>::autoDispose(
        u"attendanceSummaryRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<AttendanceSummaryRepository>(ref.watch(apiClientProvider));
        });

}  // namespace halvoren
