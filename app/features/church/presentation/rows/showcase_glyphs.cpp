#include "app/features/church/presentation/rows/showcase_glyphs.h"

#include <QtCore/QHash>

namespace halvoren {

using namespace Qt::StringLiterals;

char32_t questionTopicIcon(const std::optional<QString>& key) {
  static const QHash<QString, char32_t> glyphs{
      {u"question"_s, ShowcaseGlyphs::question},
      {u"chat-circle"_s, ShowcaseGlyphs::chatCircle},
      {u"chats-circle"_s, ShowcaseGlyphs::chatsCircle},
      {u"microphone"_s, ShowcaseGlyphs::microphone},
      {u"mic"_s, ShowcaseGlyphs::microphone},
      {u"hands-praying"_s, ShowcaseGlyphs::handsPraying},
      {u"hand-waving"_s, ShowcaseGlyphs::handWaving},
      {u"heart"_s, ShowcaseGlyphs::heart},
      {u"users"_s, ShowcaseGlyphs::users},
      {u"users-three"_s, ShowcaseGlyphs::usersThree},
      {u"book-open-text"_s, ShowcaseGlyphs::bookOpenText},
      {u"church"_s, ShowcaseGlyphs::church},
      {u"baby"_s, ShowcaseGlyphs::baby},
      {u"lifebuoy"_s, ShowcaseGlyphs::lifebuoy},
  };
  if (!key) return ShowcaseGlyphs::question;
  return glyphs.value(*key, ShowcaseGlyphs::question);
}

}  // namespace halvoren
