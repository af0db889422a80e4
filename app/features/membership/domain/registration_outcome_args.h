// RegistrationOutcomeArgs: what the outcome screen after a registration, an accepted invite or a church join
// says happened — joined, one step left (the consents), or refused — with the church's name and slug.
//
//   router->go(u"/registration/outcome"_s, std::make_shared<const RegistrationOutcomeArgs>(
//       RegistrationOutcomeArgs{RegistrationOutcomeKind::joined, name, slug, false, std::nullopt}));
//
// Travels as the route's extra (std::shared_ptr<const RegistrationOutcomeArgs>). Plain value; any thread.
#pragma once

#include "app/features/membership/domain/church_join_error_reason.h"

#include <QtCore/QString>

#include <optional>

namespace halvoren {

enum class RegistrationOutcomeKind { joined, joinPending, joinFailed };

// "RegistrationOutcomeKind.joined".
QString registrationOutcomeKindName(RegistrationOutcomeKind kind);

struct RegistrationOutcomeArgs {
  RegistrationOutcomeKind kind = RegistrationOutcomeKind::joined;
  QString churchName;
  QString slug;  // may be empty (an invite without a slug); only the pending and failed kinds use it
  bool accountCreated = false;
  std::optional<ChurchJoinErrorReason> failureReason;  // for joinFailed
  bool operator==(const RegistrationOutcomeArgs&) const = default;
};

}  // namespace halvoren
