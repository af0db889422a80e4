#include "app/features/contacts/application/add_scanned_contact.h"

#include "app/features/contacts/application/contacts_providers.h"
#include "app/features/contacts/data/contacts_exception.h"

#include "foundation/async/spawn.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

AddScannedContactResult resultFor(ContactsErrorReason reason) {
  switch (reason) {
    case ContactsErrorReason::alreadyExists:
      return AddScannedContactResult::alreadyExists;
    case ContactsErrorReason::selfContact:
      return AddScannedContactResult::self;
    case ContactsErrorReason::notLinkable:
      return AddScannedContactResult::notLinkable;
    default:
      return AddScannedContactResult::failed;
  }
}

}  // namespace

QString toString(AddScannedContactResult result) {
  static const char* const names[] = {"added", "alreadyExists", "self", "notLinkable", "failed"};
  return u"AddScannedContactResult."_s + QString::fromLatin1(names[static_cast<int>(result)]);
}

AddScannedContact::AddScannedContact(foundation::Ref& ref)
    : StateNotifier(AddScannedContactPhase::idle), repository_(ref.read(contactsRepositoryProvider)) {}

QCoro::Task<AddScannedContactResult> AddScannedContact::add(PublicUserProfile user) {
  return addPersonal(user.firstName, user.lastNameInitial, u"QR"_s, user.username);
}

QCoro::Task<AddScannedContactResult> AddScannedContact::addPersonal(QString firstName,
                                                                    std::optional<QString> lastName,
                                                                    QString source,
                                                                    std::optional<QString> username) {
  // The repository outlives a notifier disposed while the request runs; the state is only set while the
  // notifier is alive.
  auto repository = repository_;
  auto alive = lifetime().token();
  setState(AddScannedContactPhase::loading);
  std::optional<ContactsErrorReason> refused;
  try {
    co_await repository->createPersonal(std::move(firstName), std::move(lastName), std::move(source),
                                        std::move(username));
  } catch (const ContactsException& e) {
    refused = e.reason();
  }
  if (refused) {
    if (alive) setState(AddScannedContactPhase::failed);
    co_return resultFor(*refused);
  }
  if (alive) setState(AddScannedContactPhase::done);
  foundation::spawn(repository->sync(), u"[Contacts]"_s);
  co_return AddScannedContactResult::added;
}

const foundation::NotifierProvider<AddScannedContact> addScannedContactProvider =
    foundation::NotifierProvider<AddScannedContact>::autoDispose(u"addScannedContactProvider"_s);

}  // namespace halvoren
