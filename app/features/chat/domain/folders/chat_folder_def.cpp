#include "app/features/chat/domain/folders/chat_folder_def.h"

#include <QtCore/QHashFunctions>

namespace halvoren {

using namespace Qt::StringLiterals;

QString ChatFolderDef::toString() const {
  return u"ChatFolderDef("_s + id + u", "_s + toWire(kind) + u", "_s + title.value_or(u"-"_s) + u", #"_s +
         QString::number(position) + u")"_s;
}

size_t qHash(const ChatFolderDef& f, size_t seed) {
  QtPrivate::QHashCombine combine;
  seed = combine(seed, f.id);
  seed = combine(seed, int(f.kind));
  seed = combine(seed, f.title.value_or(QString()));
  seed = combine(seed, f.title.has_value());
  seed = combine(seed, f.iconKey.value_or(QString()));
  seed = combine(seed, f.iconKey.has_value());
  seed = combine(seed, f.position);
  seed = combine(seed, qHash(f.rules));
  seed = combine(seed, qHashRange(f.alwaysChatIds.begin(), f.alwaysChatIds.end()));
  return combine(seed, qHashRange(f.neverChatIds.begin(), f.neverChatIds.end()));
}

ChatFolderDef builtInAllChatsFolder() {
  ChatFolderDef all;
  all.id = u"all"_s;
  all.kind = ChatFolderKind::systemAll;
  all.iconKey = u"chatCircle"_s;
  return all;
}

}  // namespace halvoren
