#include "app/features/contacts/presentation/scanned_user_texts.h"

#include "app/l10n/contacts_detail_strings.h"

namespace halvoren {

ScannedUserToast scannedUserToast(const QWidget* context, AddScannedContactResult result) {
  const ContactsDetailStrings s = ContactsDetailStrings::of(context);
  switch (result) {
    case AddScannedContactResult::added:
      return {FeedbackKind::success, s.personProfileAdded()};
    case AddScannedContactResult::alreadyExists:
      return {FeedbackKind::info, s.personProfileAlreadyExists()};
    case AddScannedContactResult::self:
      return {FeedbackKind::info, s.personProfileSelf()};
    case AddScannedContactResult::notLinkable:
      return {FeedbackKind::info, s.personProfileNotLinkable()};
    case AddScannedContactResult::failed:
      break;
  }
  return {FeedbackKind::error, s.personProfileAddFailed()};
}

}  // namespace halvoren
