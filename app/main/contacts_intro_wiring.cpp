#include "app/main/contacts_intro_wiring.h"

#include "app/features/chat/presentation/open/open_chat_thread.h"
#include "app/features/chat/presentation/tab/chats_tab_sources.h"
#include "app/features/contacts/application/contact_intro_providers.h"
#include "app/features/contacts/application/shared_contact_consent.h"
#include "app/features/membership/presentation/cross_church_consent_view.h"

#include "foundation/di/provider_container.h"

namespace halvoren {

std::vector<foundation::Override> contactsIntroOverrides() {
  std::vector<foundation::Override> overrides;
  overrides.push_back(chatsTabIntroRequestsCountProvider.overrideWith(
      [](foundation::Ref& ref) { return ref.watch(inboundIntroCountProvider); }));
  overrides.push_back(contactIntroChatOpenerProvider.overrideWith([](foundation::Ref& ref) {
    foundation::ProviderContainer* container = &ref.container();
    return ContactIntroChatOpener([container](const QWidget* context, qint64 chatId, bool replace) {
      ChatArgs args;
      args.chatId = chatId;
      return openChatThread(container, context, std::move(args),
                            replace ? ChatOpenMode::replace : ChatOpenMode::push);
    });
  }));
  overrides.push_back(sharedContactConsentProvider.overrideWith([](foundation::Ref&) {
    SharedContactConsent consent;
    consent.text = [](const QWidget* context, const std::optional<QString>& churchName) {
      return crossChurchConsentText(context, churchName);
    };
    consent.build = [](std::optional<QString> churchName, bool accepted, bool enabled,
                       std::function<void(bool)> onChanged, QWidget* parent) -> QWidget* {
      return new CrossChurchConsentView(std::move(churchName), accepted, enabled, std::move(onChanged),
                                        parent);
    };
    consent.update = [](QWidget* view, bool accepted, bool enabled) {
      if (auto* consentView = qobject_cast<CrossChurchConsentView*>(view)) {
        consentView->setAccepted(accepted);
        consentView->setInteractive(enabled);
      }
    };
    return consent;
  }));
  return overrides;
}

}  // namespace halvoren
