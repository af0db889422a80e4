#include "app/features/contacts/application/contact_intro_pending_notice.h"

#include "foundation/json/json.h"

#include <QtCore/QStringDecoder>

namespace halvoren {

bool isContactIntroPending(const QByteArray& payload) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder(payload);
  if (decoder.hasError()) return false;
  try {
    const foundation::Json json = foundation::parseJson(text.toUtf8());
    if (!json.is_object()) return false;
    const auto event = json.find("event");
    return event != json.end() && event->is_string() && event->get<std::string>() == "contact_intro.pending";
  } catch (...) {
    return false;
  }
}

}  // namespace halvoren
