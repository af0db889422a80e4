// AddScannedContact: adds a person the user found by a profile link, a scanned card or a person profile as
// a personal contact, and tells how it went. Every card that offers "Add to contacts" watches the one
// notifier: while an add runs its state is loading and every such tile is disabled.
//
//   auto adder = container.read(addScannedContactProvider.notifier());
//   AddScannedContactResult r = co_await adder->addPersonal(u"Maria"_s, u"Ivanova"_s, u"MANUAL"_s, u"maria"_s);
//
// A successful add starts a contacts sync in the background (its failure is only printed). Only the
// contacts feature's failure is turned into a result; anything else passes through. UI thread only.
#pragma once

#include "app/features/contacts/data/contacts_repository.h"
#include "app/features/contacts/domain/scanned_user.h"

#include "foundation/async/task.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/ref.h"
#include "foundation/reactive/state_notifier.h"

#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren {

enum class AddScannedContactResult { added, alreadyExists, self, notLinkable, failed };
// "AddScannedContactResult.added", …
QString toString(AddScannedContactResult result);

enum class AddScannedContactPhase { idle, loading, done, failed };

class AddScannedContact : public foundation::StateNotifier<AddScannedContactPhase> {
 public:
  explicit AddScannedContact(foundation::Ref& ref);

  QCoro::Task<AddScannedContactResult> add(PublicUserProfile user);
  QCoro::Task<AddScannedContactResult> addPersonal(QString firstName, std::optional<QString> lastName,
                                                   QString source, std::optional<QString> username);
  bool adding() const { return state() == AddScannedContactPhase::loading; }

 private:
  std::shared_ptr<ContactsRepository> repository_;
};

extern const foundation::NotifierProvider<AddScannedContact> addScannedContactProvider;

}  // namespace halvoren
