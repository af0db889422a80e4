#include "app/features/chat/domain/pinned_message.h"

#include "halvoren_api/model/chat_pins_models.h"

#include <QtCore/QHashFunctions>

namespace halvoren {

using namespace Qt::StringLiterals;

QString toWire(PinScope scope) { return scope == PinScope::self ? u"SELF"_s : u"ALL"_s; }

PinScope pinScopeFromWire(QStringView text) {
  return text.trimmed().toString().toUpper() == u"SELF"_s ? PinScope::self : PinScope::all;
}

QString toString(PinScope scope) { return scope == PinScope::self ? u"PinScope.self"_s : u"PinScope.all"_s; }

PinnedMessage PinnedMessage::fromResponse(const api::PinnedMessageResponse& pin) {
  PinnedMessage p;
  p.messageId = pin.messageId;
  p.senderId = pin.senderId;
  p.type = pin.type;
  p.preview = pin.preview;
  p.sentAt = pin.sentAt.toLocal();
  p.scope = pinScopeFromWire(pin.scope);
  p.pinnedAt = pin.pinnedAt.toLocal();
  p.pinnedBy = pin.pinnedBy;
  return p;
}

size_t qHash(const PinnedMessage& pin, size_t seed) {
  return qHashMulti(seed, pin.messageId, pin.senderId.value_or(-1), pin.senderId.has_value(), pin.type,
                    pin.preview.value_or(QString()), pin.preview.has_value(),
                    pin.sentAt.microsecondsSinceEpoch(), int(pin.scope),
                    pin.pinnedAt.microsecondsSinceEpoch(), pin.pinnedBy.value_or(-1),
                    pin.pinnedBy.has_value());
}

}  // namespace halvoren
