#include "app/features/chat/data/chat_folder_op.h"

namespace halvoren {

using namespace Qt::StringLiterals;

QString ChatFolderOp::key() const {
  if (const auto* upsert = std::get_if<ChatFolderUpsertOp>(&change)) return upsert->folder.id;
  if (const auto* removal = std::get_if<ChatFolderDeleteOp>(&change)) return removal->id;
  return u"#order"_s;
}

QString ChatFolderOp::toString() const {
  const QString number = QString::number(seq);
  if (const auto* upsert = std::get_if<ChatFolderUpsertOp>(&change)) {
    return u"ChatFolderUpsertOp(seq: "_s + number + u", folder: "_s + upsert->folder.id + u")"_s;
  }
  if (const auto* removal = std::get_if<ChatFolderDeleteOp>(&change)) {
    return u"ChatFolderDeleteOp(seq: "_s + number + u", id: "_s + removal->id + u")"_s;
  }
  return u"ChatFolderReorderOp(seq: "_s + number + u", ids: "_s +
         std::get<ChatFolderReorderOp>(change).ids.join(u',') + u")"_s;
}

}  // namespace halvoren
