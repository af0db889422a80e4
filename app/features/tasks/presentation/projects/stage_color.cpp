#include "app/features/tasks/presentation/projects/stage_color.h"

#include "app/core/theme/theme_lookup.h"

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

std::optional<QColor> namedHue(const KitPalette& k, const QString& name) {
  if (name == u"gray"_s || name == u"grey"_s) return k.gray;
  if (name == u"red"_s) return k.red;
  if (name == u"orange"_s) return k.orange;
  if (name == u"yellow"_s) return k.yellow;
  if (name == u"green"_s) return k.green;
  if (name == u"mint"_s) return k.mint;
  if (name == u"teal"_s) return k.teal;
  if (name == u"cyan"_s) return k.cyan;
  if (name == u"blue"_s) return k.blue;
  if (name == u"indigo"_s) return k.indigo;
  if (name == u"purple"_s) return k.purple;
  if (name == u"pink"_s) return k.pink;
  if (name == u"brown"_s) return k.brown;
  return std::nullopt;
}

}  // namespace

const QStringList& StageColor::pickerNames() {
  static const QStringList names = {u"gray"_s,   u"blue"_s, u"teal"_s, u"green"_s,  u"yellow"_s,
                                    u"orange"_s, u"red"_s,  u"pink"_s, u"purple"_s, u"indigo"_s};
  return names;
}

QColor StageColor::resolve(const QWidget* widget, const std::optional<QString>& name) {
  return resolve(kitColors(widget), name);
}

QColor StageColor::resolve(const KitPalette& palette, const std::optional<QString>& name) {
  if (!name || name->isEmpty()) return palette.labelSecondary;
  if (auto hue = namedHue(palette, name->trimmed().toLower())) return *hue;
  return parseHex(*name).value_or(palette.labelSecondary);
}

std::optional<QColor> StageColor::parseHex(const QString& text) {
  QString digits = text.trimmed();
  if (digits.startsWith(u'#')) digits.remove(0, 1);
  if (digits.size() == 6) digits.prepend(u"FF"_s);
  if (digits.size() != 8) return std::nullopt;
  // toUInt would take a sign or blanks; only the 22 hexadecimal digits are a code.
  for (QChar c : digits) {
    if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
      return std::nullopt;
  }
  bool ok = false;
  const quint32 argb = digits.toUInt(&ok, 16);
  if (!ok) return std::nullopt;
  return QColor::fromRgb(qRed(argb), qGreen(argb), qBlue(argb), qAlpha(argb));
}

}  // namespace halvoren
