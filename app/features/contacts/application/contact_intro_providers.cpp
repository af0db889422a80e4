#include "app/features/contacts/application/contact_intro_providers.h"

#include "app/core/api/api_providers.h"
#include "app/core/auth/current_user.h"
#include "app/core/realtime/realtime_providers.h"
#include "app/features/contacts/application/contact_intro_pending_notice.h"

#include "foundation/async/spawn.h"
#include "foundation/di/provider_container.h"

namespace halvoren {

using namespace Qt::StringLiterals;

InboundIntrosController::InboundIntrosController(foundation::Ref& ref)
    : repository_(ref.watch(contactIntroRepositoryProvider)) {}

QCoro::Task<InboundIntros> InboundIntrosController::build() {
  auto alive = lifetimeToken();
  const foundation::Ref ref = this->ref();
  std::optional<qint64> userId;
  try {
    userId = co_await ref.future(currentUserIdProvider);
  } catch (...) {
    userId.reset();
  }
  if (!alive || !ref.mounted()) co_return InboundIntros{};
  if (!userId) co_return InboundIntros{};
  // The user channel follows the signed-in user; the subscription ends with this build.
  foundation::ProviderContainer* container = &ref.container();
  ref.own(ref.watch(userChannelPublicationsProvider)
              .listen([container, alive](const foundation::CentrifugoPublication& publication) {
                if (!alive || !isContactIntroPending(publication)) return;
                auto controller = container->read(inboundIntrosControllerProvider.notifier());
                foundation::spawn(controller->refresh(), u"[ContactIntros]"_s);
              }));
  co_return co_await fetch();
}

QCoro::Task<InboundIntros> InboundIntrosController::fetch() const {
  auto repository = repository_;
  try {
    co_return co_await repository->listInbound();
  } catch (const ContactIntroException& e) {
    // Without a church, or signed out on the server: nobody can have asked.
    if (e.reason() != ContactIntroErrorReason::noWorkspace &&
        e.reason() != ContactIntroErrorReason::unauthorized)
      throw;
  }
  co_return InboundIntros{};
}

QCoro::Task<> InboundIntrosController::refresh() {
  auto alive = lifetimeToken();
  std::optional<InboundIntros> fresh;
  std::exception_ptr failure;
  try {
    fresh = co_await fetch();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!alive) co_return;
  if (fresh) {
    setData(std::move(*fresh));
    co_return;
  }
  // A background refresh that fails leaves a list already shown in place.
  if (state().hasValue()) co_return;
  setError(failure);
}

void InboundIntrosController::removeRow(qint64 introId) {
  const InboundIntros* current = state().valueOrNull();
  if (!current) return;
  InboundIntros rest;
  for (const InboundIntro& intro : *current) {
    if (intro.introId != introId) rest.append(intro);
  }
  setData(std::move(rest));
}

void InboundIntrosController::restoreOnTransient(const ContactIntroException& failure,
                                                 const std::optional<InboundIntros>& remembered) {
  if (!mounted() || !remembered) return;
  // The request is gone for good: its row stays removed.
  if (failure.reason() == ContactIntroErrorReason::notFound ||
      failure.reason() == ContactIntroErrorReason::notPending)
    return;
  setData(*remembered);
}

QCoro::Task<qint64> InboundIntrosController::confirm(qint64 introId) {
  auto alive = lifetimeToken();
  auto repository = repository_;
  std::optional<InboundIntros> remembered;
  if (const InboundIntros* current = state().valueOrNull()) remembered = *current;
  removeRow(introId);
  std::optional<ContactIntroException> refused;
  try {
    co_return co_await repository->confirm(introId);
  } catch (const ContactIntroException& e) {
    refused = e;
  }
  if (alive) restoreOnTransient(*refused, remembered);
  throw *refused;
}

QCoro::Task<> InboundIntrosController::decline(qint64 introId) {
  auto alive = lifetimeToken();
  auto repository = repository_;
  std::optional<InboundIntros> remembered;
  if (const InboundIntros* current = state().valueOrNull()) remembered = *current;
  removeRow(introId);
  std::optional<ContactIntroException> refused;
  try {
    co_await repository->decline(introId);
    co_return;
  } catch (const ContactIntroException& e) {
    refused = e;
  }
  if (alive) restoreOnTransient(*refused, remembered);
  throw *refused;
}

const foundation::Provider<std::shared_ptr<ContactIntroRepository>> contactIntroRepositoryProvider =
    foundation::Provider<std::shared_ptr<ContactIntroRepository>>::keepAlive(
        u"contactIntroRepositoryProvider"_s, [](foundation::Ref& ref) {
          return std::make_shared<ContactIntroRepository>(ref.watch(apiClientProvider));
        });

const foundation::AsyncNotifierProvider<InboundIntrosController> inboundIntrosControllerProvider =
    foundation::AsyncNotifierProvider<InboundIntrosController>::autoDispose(
        u"inboundIntrosControllerProvider"_s);

const foundation::Provider<int> inboundIntroCountProvider =
    foundation::Provider<int>::autoDispose(u"inboundIntroCountProvider"_s, [](foundation::Ref& ref) {
      const foundation::AsyncValue<InboundIntros> value = ref.watch(inboundIntrosControllerProvider);
      return value.valueOrNull() ? int(value.valueOrNull()->size()) : 0;
    });

const foundation::Provider<ContactIntroChatOpener> contactIntroChatOpenerProvider =
    foundation::Provider<ContactIntroChatOpener>::keepAlive(
        u"contactIntroChatOpenerProvider"_s, [](foundation::Ref&) { return ContactIntroChatOpener(); });

}  // namespace halvoren
