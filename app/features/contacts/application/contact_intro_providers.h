// The introductions' providers:
// - contactIntroRepositoryProvider: the one ContactIntroRepository over the shared HTTP client (keep-alive);
// - inboundIntrosControllerProvider: the requests other users sent to the signed-in user, refreshed on each
//   "contact_intro.pending" notice of the user channel, with confirm and decline that take the row off the
//   list at once (auto-dispose: it lives while the requests screen or the chats list watches it);
// - inboundIntroCountProvider: how many of them wait (0 while none are known);
// - contactIntroChatOpenerProvider: how these screens open a chat (start-up fills it from the chat feature).
//
//   scope_.watch(inboundIntrosControllerProvider, [this](const AsyncValue<QList<InboundIntro>>& v) { … });
//   const qint64 chatId = co_await container.read(inboundIntrosControllerProvider.notifier())->confirm(7);
//
// The list treats the refusals noWorkspace and unauthorized as no requests; a failed refresh never replaces
// a list on screen; a failed confirm or decline puts the row back unless the server says the request is gone
// or already answered. UI thread only.
#pragma once

#include "app/features/contacts/data/contact_intro_exception.h"
#include "app/features/contacts/data/contact_intro_repository.h"
#include "app/features/contacts/domain/contact_intro.h"

#include "foundation/async/task.h"
#include "foundation/di/async_notifier.h"
#include "foundation/di/async_notifier_provider.h"
#include "foundation/di/provider.h"

#include <QtCore/QList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace halvoren {

extern const foundation::Provider<std::shared_ptr<ContactIntroRepository>> contactIntroRepositoryProvider;

using InboundIntros = QList<InboundIntro>;

class InboundIntrosController : public foundation::AsyncNotifier<InboundIntros> {
 public:
  explicit InboundIntrosController(foundation::Ref& ref);

  QCoro::Task<InboundIntros> build() override;
  QCoro::Task<> refresh();
  QCoro::Task<qint64> confirm(qint64 introId);
  QCoro::Task<> decline(qint64 introId);

 private:
  QCoro::Task<InboundIntros> fetch() const;
  void removeRow(qint64 introId);
  void restoreOnTransient(const ContactIntroException& failure,
                          const std::optional<InboundIntros>& remembered);

  std::shared_ptr<ContactIntroRepository> repository_;
};

extern const foundation::AsyncNotifierProvider<InboundIntrosController> inboundIntrosControllerProvider;

extern const foundation::Provider<int> inboundIntroCountProvider;

// Opens chat `chatId` over `context`; `replace` puts it in place of the screen that opens it.
using ContactIntroChatOpener =
    std::function<QCoro::Task<>(const QWidget* context, qint64 chatId, bool replace)>;
// Empty until start-up wires the chat feature in; while empty a confirmed request opens no chat.
extern const foundation::Provider<ContactIntroChatOpener> contactIntroChatOpenerProvider;

}  // namespace halvoren
