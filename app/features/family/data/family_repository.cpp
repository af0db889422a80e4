#include "app/features/family/data/family_repository.h"

#include "app/features/family/data/family_exception.h"

#include "foundation/http/http_exception.h"
#include "foundation/http/map_http_failure.h"
#include "foundation/time/date_time.h"
#include "halvoren_api/api/my_family_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

FamilyMember familyMemberOf(const api::MyFamilyMemberResponse& dto) {
  FamilyMember m;
  m.personId = dto.personId;
  m.firstName = dto.firstName;
  m.lastName = dto.lastName;
  m.middleName = dto.middleName;
  // The calendar fields as the server wrote them: a date is never moved into another zone.
  if (dto.birthDate) m.birthDate = dto.birthDate->date();
  m.sex = dto.sex;
  m.phone = dto.phone;
  m.role = dto.role;
  m.relationship = dto.relationship;
  m.hasAccount = dto.hasAccount;
  m.isSelf = dto.isSelf;
  m.editableByMe = dto.editableByMe;
  return m;
}

MyFamily familyOf(const api::MyFamilyResponse& dto) {
  MyFamily family;
  family.familyId = dto.familyId;
  family.familyName = dto.familyName;
  family.selfPersonId = dto.selfPersonId;
  for (const api::MyFamilyMemberResponse& member : dto.members) family.members.append(familyMemberOf(member));
  return family;
}

foundation::DateTime localMidnight(const QDate& date) {
  return foundation::DateTime::local(date.year(), date.month(), date.day());
}

template <typename Sex>
std::optional<Sex> sexOf(const QString& sex) {
  if (sex == u"MALE") return Sex::MALE;
  if (sex == u"FEMALE") return Sex::FEMALE;
  return std::nullopt;
}

// Runs a REST call and returns the family of its envelope, turning the HTTP client's failure into the
// feature's.
template <typename Reply>
QCoro::Task<MyFamily> familyReply(QCoro::Task<Reply> call) {
  QCoro::Task<Reply> mappedCall = foundation::mapHttpFailure(
      std::move(call), [](const foundation::HttpException& e) { return FamilyException::fromHttp(e); });
  const Reply reply = co_await std::move(mappedCall);
  if (!reply.data) throw FamilyException(FamilyErrorReason::unknown, u"Empty response from MyFamily"_s);
  co_return familyOf(reply.data->data);
}

}  // namespace

FamilyRepository::FamilyRepository(std::shared_ptr<foundation::HttpClient> client)
    : api_(std::make_shared<api::MyFamilyApi>(std::move(client))) {}

FamilyRepository::~FamilyRepository() = default;

QCoro::Task<MyFamily> FamilyRepository::getMyFamily() const {
  auto familyApi = api_;
  co_return co_await familyReply(familyApi->getMyFamily());
}

QCoro::Task<MyFamily> FamilyRepository::addChild(ChildDetails child) const {
  auto familyApi = api_;
  api::AddMyChildRequest request;
  request.firstName = child.firstName;
  if (!child.lastName.isEmpty()) request.lastName = child.lastName;
  request.middleName = child.middleName;
  request.birthDate = localMidnight(child.birthDate);
  request.sex = sexOf<api::AddMyChildRequestSexEnum>(child.sex);
  request.phone = child.phone;
  co_return co_await familyReply(familyApi->addMyChild(std::move(request)));
}

QCoro::Task<MyFamily> FamilyRepository::updateChild(qint64 personId, ChildDetails child) const {
  auto familyApi = api_;
  api::UpdateMyChildRequest request;
  request.firstName = child.firstName;
  if (!child.lastName.isEmpty()) request.lastName = child.lastName;
  request.middleName = child.middleName;
  request.birthDate = localMidnight(child.birthDate);
  request.sex = sexOf<api::UpdateMyChildRequestSexEnum>(child.sex);
  request.phone = child.phone;
  co_return co_await familyReply(familyApi->updateMyChild(personId, std::move(request)));
}

QCoro::Task<MyFamily> FamilyRepository::removeChild(qint64 personId) const {
  auto familyApi = api_;
  co_return co_await familyReply(familyApi->removeMyChild(personId));
}

}  // namespace halvoren
