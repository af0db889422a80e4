#include "app/features/contacts/application/contact_intro_pending_notice.h"

#include "foundation/json/json.h"

namespace halvoren {

bool isContactIntroPending(const foundation::CentrifugoPublication& publication) {
  const foundation::Json& json = publication.json();
  if (!json.is_object()) return false;
  const auto event = json.find("event");
  return event != json.end() && event->is_string() &&
         event->get_ref<const std::string&>() == "contact_intro.pending";
}

}  // namespace halvoren
