#include "app/features/chat/domain/folders/chat_folder_glyph.h"

#include <iterator>

namespace halvoren {
namespace {

struct Entry {
  const char16_t* key;
  char32_t codePoint;  // the same code point in the regular and the fill face
};

// Picker order. Code points of the icon font's glyphs of these names.
constexpr Entry kEntries[] = {
    {u"chatCircle", 0xE168},  {u"envelope", 0xE214},       {u"user", 0xE4C2},          {u"users", 0xE4D6},
    {u"megaphone", 0xE324},   {u"heart", 0xE2A8},          {u"church", 0xECEA},        {u"bookOpen", 0xE0E6},
    {u"checkSquare", 0xE186}, {u"bell", 0xE0CE},           {u"star", 0xE46A},          {u"flag", 0xE244},
    {u"house", 0xE2C2},       {u"musicNotes", 0xE340},     {u"calendarBlank", 0xE10A}, {u"gift", 0xE276},
    {u"briefcase", 0xE0EE},   {u"shield", 0xE40A},         {u"fire", 0xE242},          {u"globe", 0xE288},
    {u"coffee", 0xE1C2},      {u"bookmarkSimple", 0xE0EA}, {u"key", 0xE2D6},           {u"folder", 0xE24A},
};

constexpr char32_t kFolderCodePoint = 0xE24A;

}  // namespace

const QList<QString>& chatFolderIconKeys() {
  static const QList<QString> keys = [] {
    QList<QString> list;
    list.reserve(qsizetype(std::size(kEntries)));
    for (const Entry& e : kEntries) list.append(QString::fromUtf16(e.key));
    return list;
  }();
  return keys;
}

ChatFolderGlyph chatFolderGlyph(const std::optional<QString>& iconKey) {
  if (iconKey) {
    for (const Entry& e : kEntries) {
      if (*iconKey == QStringView(e.key)) return ChatFolderGlyph{e.codePoint, e.codePoint};
    }
  }
  return ChatFolderGlyph{kFolderCodePoint, kFolderCodePoint};
}

}  // namespace halvoren
