#include "app/features/chat/presentation/composer/emoji_catalog.h"

#include <QtCore/QHash>

namespace halvoren {

namespace {

std::optional<EmojiCategory> categoryOfGroup(const QString& group) {
  static const QHash<QString, EmojiCategory> byName{
      {QStringLiteral("Smileys & Emotion"), EmojiCategory::smileys},
      {QStringLiteral("People & Body"), EmojiCategory::people},
      {QStringLiteral("Animals & Nature"), EmojiCategory::animals},
      {QStringLiteral("Food & Drink"), EmojiCategory::food},
      {QStringLiteral("Travel & Places"), EmojiCategory::travel},
      {QStringLiteral("Activities"), EmojiCategory::activities},
      {QStringLiteral("Objects"), EmojiCategory::objects},
      {QStringLiteral("Symbols"), EmojiCategory::symbols},
      {QStringLiteral("Flags"), EmojiCategory::flags}};
  const auto it = byName.constFind(group);
  if (it == byName.constEnd()) return std::nullopt;
  return *it;
}

// "1F44D 1F3FB" → "👍🏻"; empty when a code point is not hexadecimal.
QString fromCodePoints(const QString& field) {
  QString out;
  for (const QString& part : field.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    bool ok = false;
    const uint cp = part.toUInt(&ok, 16);
    if (!ok || cp > 0x10FFFF) return {};
    const char32_t u = cp;
    out += QString::fromUcs4(&u, 1);
  }
  return out;
}

bool hasSkinTone(const QString& codePoints) {
  static const QStringList tones{QStringLiteral("1F3FB"), QStringLiteral("1F3FC"), QStringLiteral("1F3FD"),
                                 QStringLiteral("1F3FE"), QStringLiteral("1F3FF")};
  for (const QString& part : codePoints.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    if (tones.contains(part.toUpper())) return true;
  return false;
}

}  // namespace

const EmojiGroup* EmojiCatalog::group(EmojiCategory category) const {
  for (const EmojiGroup& g : groups)
    if (g.category == category) return &g;
  return nullptr;
}

QList<EmojiEntry> EmojiCatalog::search(const QString& query) const {
  const QStringList words = query.toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QList<EmojiEntry> found;
  if (words.isEmpty()) return found;
  for (const EmojiGroup& g : groups) {
    for (const EmojiEntry& e : g.emojis) {
      bool all = true;
      for (const QString& w : words) all = all && e.name.contains(w);
      if (all) found.append(e);
    }
  }
  return found;
}

EmojiCatalog parseEmojiTestFile(const QString& text, const std::function<bool(const QString&)>& canDraw) {
  EmojiCatalog catalog;
  EmojiGroup* current = nullptr;
  // Base entries of the current group by name, to attach skin-tone variants ("thumbs up: light skin tone").
  QHash<QString, qsizetype> byName;
  for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
    line = line.trimmed();
    if (line.isEmpty()) continue;
    if (line.startsWith(u"# group:")) {
      const QString name = line.mid(8).trimmed().toString();
      current = nullptr;
      byName.clear();
      if (const auto category = categoryOfGroup(name)) {
        catalog.groups.append(EmojiGroup{*category, name, {}});
        current = &catalog.groups.last();
      }
      continue;
    }
    if (line.startsWith(u'#') || !current) continue;
    // "1F44D 1F3FB ; fully-qualified # 👍🏻 E1.0 thumbs up: light skin tone"
    const qsizetype semi = line.indexOf(u';');
    const qsizetype hash = line.indexOf(u'#');
    if (semi < 0 || hash < semi) continue;
    const QString codePoints = line.first(semi).trimmed().toString();
    const QStringView status = line.sliced(semi + 1, hash - semi - 1).trimmed();
    if (status != u"fully-qualified") continue;
    const QString emoji = fromCodePoints(codePoints);
    if (emoji.isEmpty()) continue;
    // The comment: the emoji, its version ("E1.0"), then the name.
    const QStringList comment =
        line.sliced(hash + 1).trimmed().toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (comment.size() < 3) continue;
    const QString name = comment.mid(2).join(QLatin1Char(' '));
    if (canDraw && !canDraw(emoji)) continue;
    if (hasSkinTone(codePoints)) {
      const qsizetype colon = name.indexOf(QStringLiteral(": "));
      // Only single-tone variants; mixed tones of two people stay out of the popup.
      if (colon < 0 || name.indexOf(QLatin1Char(','), colon) >= 0) continue;
      const auto base = byName.constFind(name.first(colon));
      if (base != byName.constEnd() && current->emojis[*base].skinTones.size() < 5)
        current->emojis[*base].skinTones.append(emoji);
      continue;
    }
    byName.insert(name, current->emojis.size());
    current->emojis.append(EmojiEntry{emoji, name, {}});
  }
  return catalog;
}

}  // namespace halvoren
