#include "app/core/utils/storage_file_extension.h"

namespace halvoren {

QString storageFileExtension(const QString& mimeType) {
  const qsizetype slash = mimeType.indexOf(u'/');
  if (slash < 0) return {};
  QString subtype = mimeType.mid(slash + 1);
  const qsizetype semicolon = subtype.indexOf(u';');
  if (semicolon >= 0) subtype.truncate(semicolon);
  subtype = subtype.trimmed().toLower();
  if (subtype.startsWith(u"x-")) subtype.remove(0, 2);
  if (subtype.isEmpty() || subtype.size() > 5) return {};
  for (const QChar c : subtype) {
    if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))) return {};
  }
  return subtype;
}

}  // namespace halvoren
