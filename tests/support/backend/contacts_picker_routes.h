// ContactsPickerRoutes: the address suggestions of the local test backend, standing in for the outside
// address service the real server relays: a fixed set of streets in Moscow, Saint Petersburg and London,
// each with its postal code, region and nearest metro stations where there are any. A query matches an
// address whose text holds every word of it (any case, "ё" as "е"); the answer keeps the set's order and
// at most `count` (10 by default, at most 20).
//
//   ContactsPickerRoutes picker(core);
//   if (auto reply = picker.route(call)) return *reply;      // POST /api/v1/dadata/suggest/address
//
// A body without a query, or a blank one, is refused with 400 REQUEST.INVALID. Test equipment; UI thread.
#pragma once

#include "tests/support/backend/backend_call.h"
#include "tests/support/backend/backend_state.h"

#include <optional>

namespace halvoren::testing {

class ContactsPickerRoutes {
 public:
  explicit ContactsPickerRoutes(BackendState& state) : state_(state) {}

  std::optional<BackendReply> route(const BackendCall& call);

  // The addresses a query finds, as the wire lists them.
  static foundation::Json suggestAddresses(const QString& query, int count);

 private:
  BackendState& state_;
};

}  // namespace halvoren::testing
