#include "app/features/contacts/application/person_profile_opener.h"

#include "app/core/navigation/panes/adaptive_push.h"
#include "app/features/contacts/application/contacts_providers.h"

#include "foundation/async/spawn.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {

using namespace Qt::StringLiterals;

const foundation::Provider<PersonOpener> personOpenerProvider = foundation::Provider<PersonOpener>::keepAlive(
    u"personOpenerProvider"_s, [](foundation::Ref& ref) -> PersonOpener {
      foundation::ProviderContainer* container = &ref.container();
      return [container](QWidget* context, const PersonRef& person) {
        if (!context) return;
        const foundation::AsyncValue<QList<Contact>> list = container->read(contactsListProvider);
        std::optional<QList<Contact>> contacts;
        if (const QList<Contact>* value = list.valueOrNull()) contacts = *value;
        if (const std::optional<Contact> known =
                matchAddressBookEntry(contacts, person.userId, person.username)) {
          foundation::spawn(adaptivePush(*container, context, u"/contacts/detail"_s,
                                         std::make_shared<const Contact>(*known)),
                            u"[Contacts]"_s);
          return;
        }
        foundation::spawn(
            adaptivePush(*container, context, u"/person"_s, std::make_shared<const PersonRef>(person)),
            u"[Contacts]"_s);
      };
    });

std::function<void()> personProfileOpener(foundation::ProviderContainer& container, QWidget* context,
                                          PersonRef person) {
  foundation::ProviderContainer* c = &container;
  return [c, guard = QPointer<QWidget>(context), person = std::move(person)] {
    if (!guard) return;
    const PersonOpener open = c->read(personOpenerProvider);
    if (open) open(guard.data(), person);
  };
}

}  // namespace halvoren
