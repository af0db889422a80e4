#include "app/features/chat/domain/text/message_text_token.h"

namespace halvoren {

using namespace Qt::StringLiterals;

std::optional<QString> MessageTextToken::handle() const {
  if (kind != MessageTokenKind::mention) return std::nullopt;
  return (text.startsWith(u'@') ? text.mid(1) : text).toLower();
}

QString MessageTextToken::toString() const {
  const QString name = kind == MessageTokenKind::plain  ? u"plain"_s
                       : kind == MessageTokenKind::link ? u"link"_s
                                                        : u"mention"_s;
  return name + u"("_s + text + (url ? u" -> "_s + *url : QString()) + u")"_s;
}

}  // namespace halvoren
