#include "app/features/contacts/data/contact_intro_repository.h"

#include "app/features/contacts/data/contact_intro_exception.h"

#include "foundation/http/http_exception.h"
#include "halvoren_api/api/contact_intro_api.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

template <typename T>
T introRequired(const std::optional<T>& value, const char* name) {
  if (!value) {
    throw ContactIntroException(ContactIntroErrorReason::unknown,
                                u"Missing "_s + QLatin1String(name) + u" in contact-intro response"_s);
  }
  return *value;
}

// Awaits a call and maps the HTTP client's failure; every other failure passes on.
template <typename T>
QCoro::Task<T> introMapped(QCoro::Task<T> call) {
  std::optional<foundation::HttpException> failure;
  try {
    co_return co_await std::move(call);
  } catch (const foundation::HttpException& e) {
    failure = e;
  }
  throw ContactIntroException::fromHttp(*failure);
}

ContactIntroResult introResultOf(const api::InitiateContactIntroResponse& reply) {
  switch (reply.status) {
    case api::InitiateContactIntroState::PENDING:
      introRequired(reply.introId, "introId");
      return ContactIntroPending{};
    case api::InitiateContactIntroState::CONSENT_REQUIRED:
      introRequired(reply.connectWorkspaceId, "connectWorkspaceId");
      return ContactIntroConsentRequired{reply.connectWorkspaceName};
    case api::InitiateContactIntroState::ALREADY_CONNECTED:
      break;
  }
  return ContactIntroConnected{introRequired(reply.chatId, "chatId")};
}

}  // namespace

InboundIntro inboundIntroFromDto(const api::ContactIntroInboundItem& item) {
  return InboundIntro{.introId = item.introId,
                      .initiatorUserId = item.initiatorUserId,
                      .firstName = item.firstName,
                      .lastNameInitial = nonBlankText(item.lastNameInitial),
                      .username = nonBlankText(item.username),
                      .avatarUrl = nonBlankText(item.avatarUrl),
                      .draftMessagePreview = nonBlankText(item.draftMessagePreview)};
}

ContactIntroRepository::ContactIntroRepository(std::shared_ptr<foundation::HttpClient> client)
    : api_(std::make_shared<api::ContactIntroApi>(std::move(client))) {}

QCoro::Task<ContactIntroResult> ContactIntroRepository::initiate(qint64 targetUserId,
                                                                 std::optional<QString> draftMessage,
                                                                 std::optional<QString> consentVersion,
                                                                 std::optional<QString> consentHash) const {
  auto api = api_;
  api::InitiateContactIntroRequest request;
  request.targetUserId = targetUserId;
  request.draftMessage = std::move(draftMessage);
  request.consentVersion = std::move(consentVersion);
  request.consentHash = std::move(consentHash);
  std::exception_ptr other;
  try {
    const auto reply = co_await introMapped(api->initiateContactIntro(std::move(request)));
    if (!reply.data) {
      throw ContactIntroException(ContactIntroErrorReason::unknown,
                                  u"Empty response from initiateContactIntro"_s);
    }
    co_return introResultOf(reply.data->data);
  } catch (const ContactIntroException&) {
    throw;
  } catch (...) {
    other = std::current_exception();
  }
  QString text;
  try {
    std::rethrow_exception(other);
  } catch (const std::exception& e) {
    text = QString::fromUtf8(e.what());
  } catch (...) {
  }
  throw ContactIntroException(ContactIntroErrorReason::unknown, text);
}

QCoro::Task<QList<InboundIntro>> ContactIntroRepository::listInbound() const {
  auto api = api_;
  const auto reply = co_await introMapped(api->listInboundContactIntros());
  QList<InboundIntro> intros;
  if (!reply.data) co_return intros;
  for (const api::ContactIntroInboundItem& item : reply.data->data.items)
    intros.append(inboundIntroFromDto(item));
  co_return intros;
}

QCoro::Task<qint64> ContactIntroRepository::confirm(qint64 introId) const {
  auto api = api_;
  const auto reply = co_await introMapped(api->confirmContactIntro(introId));
  if (!reply.data) {
    throw ContactIntroException(ContactIntroErrorReason::unknown,
                                u"Missing chatId in confirmContactIntro response"_s);
  }
  co_return reply.data->data.chatId;
}

QCoro::Task<> ContactIntroRepository::decline(qint64 introId) const {
  auto api = api_;
  co_await introMapped(api->declineContactIntro(introId));
}

}  // namespace halvoren
