#include "app/features/ideas/domain/idea_type.h"

namespace halvoren {

using namespace Qt::StringLiterals;

IdeaType ideaTypeFromRaw(QStringView raw) {
  const QString upper = raw.toString().toUpper();
  if (upper == u"BUG"_s) return IdeaType::bug;
  if (upper == u"IDEA"_s) return IdeaType::idea;
  return IdeaType::unknown;
}

QString toString(IdeaType type) {
  switch (type) {
    case IdeaType::bug:
      return u"IdeaType.bug"_s;
    case IdeaType::idea:
      return u"IdeaType.idea"_s;
    case IdeaType::unknown:
      break;
  }
  return u"IdeaType.unknown"_s;
}

}  // namespace halvoren
