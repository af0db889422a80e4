#include "app/features/chat/domain/chat_message_file_name.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace halvoren {
namespace {

TEST(AttachmentFileNameTest, SanitisedToOneSafeName) {
  const std::pair<QString, QString> cases[] = {
      {u"C:\\Users\\ann\\report?.pdf"_s, u"report_.pdf"_s},
      {u"/var/tmp/ a:b*c\"d<e>f|g.txt "_s, u"a_b_c_d_e_f_g.txt"_s},
      {u"tab\there\x7f.txt"_s, u"tab_here_.txt"_s},
      {u"...hidden"_s, u"hidden"_s},
      {u"///"_s, QString()},
      {u"a/.."_s, QString()},
      {u".."_s, QString()},
      {u". ."_s, QString()},
      {u"folder/ \\ "_s, QString()},
      {u"CON"_s, QString()},
      {u"con.txt"_s, QString()},
      {u"Lpt9.tar.gz"_s, QString()},
      {u"nul .txt"_s, QString()},
      {u"console.txt"_s, u"console.txt"_s},
      {u"COM10.txt"_s, u"COM10.txt"_s},
      {u"CONIN.txt"_s, u"CONIN.txt"_s},
      {u"report.exe. . "_s, u"report.exe"_s},
      {u"notes.txt..."_s, u"notes.txt"_s},
      {u"Отчёт 2025.docx"_s, u"Отчёт 2025.docx"_s},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(sanitizeAttachmentFileName(name), expected) << name.toStdString();
  }
}

// Each opens a device on Windows whatever its case and extension: none is ever a file name.
TEST(AttachmentFileNameTest, EveryWindowsDeviceNameIsRefused) {
  const QString names[] = {
      u"CON"_s,         u"prn.txt"_s,  u"Aux.tar.gz"_s, u"nul"_s,    u"COM0"_s,       u"com1.log"_s,
      u"COM9"_s,        u"LPT0.pdf"_s, u"lpt9"_s,       u"COM¹"_s,   u"com².txt"_s,   u"COM³.pdf"_s,
      u"LPT¹"_s,        u"lpt².doc"_s, u"LPT³"_s,       u"CONIN$"_s, u"conin$.txt"_s, u"CONOUT$"_s,
      u"Conout$.log"_s, u"CON .txt"_s, u"COM0 .txt"_s,
  };
  for (const QString& name : names) {
    EXPECT_EQ(sanitizeAttachmentFileName(name), QString()) << name.toStdString();
    EXPECT_EQ(sanitizeAttachmentFileName(u"C:\\Users\\"_s + name), QString()) << name.toStdString();
  }
}

TEST(AttachmentFileNameTest, LongNamesAreClampedTo200Utf8Bytes) {
  const auto utf8 = [](const QString& s) { return s.toUtf8().size(); };
  // Two bytes a letter: 150 letters are 300 bytes, however few UTF-16 units they take.
  const QString cyrillic = QString(150, u'Ж') + u".pdf"_s;
  EXPECT_EQ(sanitizeAttachmentFileName(cyrillic), QString(98, u'Ж') + u".pdf"_s);
  EXPECT_EQ(sanitizeAttachmentFileName(QString(101, u'ж')), QString(100, u'ж'));
  // Never cut inside a three-byte letter.
  EXPECT_EQ(sanitizeAttachmentFileName(QString(70, u'語')), QString(66, u'語'));

  QString emoji;
  for (int i = 0; i < 110; ++i) emoji += u"😀"_s;
  QString fifty;
  for (int i = 0; i < 50; ++i) fifty += u"😀"_s;
  EXPECT_EQ(sanitizeAttachmentFileName(emoji), fifty);
  EXPECT_EQ(sanitizeAttachmentFileName(emoji + u".png"_s), fifty.left(49 * 2) + u".png"_s);

  EXPECT_EQ(sanitizeAttachmentFileName(QString(295, u'a') + u".jpeg"_s), QString(195, u'a') + u".jpeg"_s);
  EXPECT_EQ(sanitizeAttachmentFileName(QString(200, u'a')), QString(200, u'a'));
  EXPECT_EQ(sanitizeAttachmentFileName(QString(201, u'a')), QString(200, u'a'));
  const QString odd = QString(199, u'a') + u"😀"_s;
  EXPECT_EQ(sanitizeAttachmentFileName(odd), QString(199, u'a')) << "a surrogate pair is never split";
  for (const QString& name : {cyrillic, QString(70, u'語'), emoji + u".png"_s, odd}) {
    EXPECT_LE(utf8(sanitizeAttachmentFileName(name)), 200) << name.toStdString();
  }
}

// The last suffix is what the system opens a file by: clamping keeps it and never uncovers an inner one.
TEST(AttachmentFileNameTest, ClampingKeepsTheLastSuffix) {
  const std::pair<QString, QString> cases[] = {
      {QString(196, u'a') + u".exe."_s + QString(20, u'b'), QString(179, u'a') + u"."_s + QString(20, u'b')},
      {QString(280, u'a') + u"."_s + QString(19, u'b'), QString(180, u'a') + u"."_s + QString(19, u'b')},
      {QString(190, u'a') + u".exe.txt"_s + QString(10, u' '), QString(190, u'a') + u".exe.txt"_s},
      {QString(250, u'a') + u".pdf.exe"_s, QString(196, u'a') + u".exe"_s},
      {u"a"_s + u"."_s + QString(300, u'b'), u"a."_s + QString(198, u'b')},
      {u"con"_s + u".x"_s + QString(300, u'b'), QString()},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(sanitizeAttachmentFileName(name), expected) << name.toStdString();
  }
}

// Names a sender chose so that the saved or copied file runs as a program: a last suffix too long for the
// budget must not give way to an inner ".exe", and the controls that reverse the order in which letters show
// must not make "gpj.exe" read as "exe.jpg". What is kept of a long suffix is always the start of the name's
// own last suffix.
TEST(AttachmentFileNameTest, HostileNamesNeverTurnIntoAProgramsName) {
  const QString longTail = QString(300, u'b');
  const std::pair<QString, QString> cases[] = {
      {QString(195, u'a') + u".exe."_s + longTail, QString(100, u'a') + u"."_s + QString(99, u'b')},
      {u"x.exe."_s + QString(300, u' ') + u"b"_s, u"x.exe.b"_s},
      {u"x.exe.\t"_s + longTail, u"x.exe._"_s + QString(193, u'b')},
      {u"😀.exe."_s + longTail, u"😀.exe."_s + QString(191, u'b')},
      {QString(120, u'Ж') + u".exe."_s + longTail, QString(50, u'Ж') + u"."_s + QString(99, u'b')},
      {u"photo\u202Egpj.exe"_s, u"photo_gpj.exe"_s},
      {u"invoice\u202Efdp.scr"_s, u"invoice_fdp.scr"_s},
      {u"\u2066report\u2069.pdf\u202C"_s, u"_report_.pdf_"_s},
      {u"a\u202Ab\u202Bc\u202Cd\u202De\u2067f\u2068g.txt"_s, u"a_b_c_d_e_f_g.txt"_s},
  };
  for (const auto& [name, expected] : cases) {
    const QString safe = sanitizeAttachmentFileName(name);
    EXPECT_EQ(safe, expected) << name.toStdString();
    EXPECT_LE(safe.toUtf8().size(), 200) << name.toStdString();
    const QString kept = safe.mid(safe.lastIndexOf(u'.') + 1);
    const QString given = name.mid(name.lastIndexOf(u'.') + 1).trimmed();
    EXPECT_FALSE(kept.isEmpty()) << name.toStdString();
    EXPECT_FALSE(kept.startsWith(u"exe"_s, Qt::CaseInsensitive) && !given.startsWith(u"exe"_s))
        << "an inner suffix was uncovered: " << safe.toStdString();
  }
}

// A received name is drawn (bubble, preview, the chat's files) with the same characters replaced as Save
// replaces: each control of bidirectional text, invisible mark, control character, line or paragraph break and
// character that stands for an object, so that it reads on its one line in the order it was written. What only Windows refuses stays as the sender wrote it.
TEST(AttachmentFileNameTest, ADrawnNameReadsInTheOrderItWasWrittenAsSaveNamesIt) {
  const char16_t hidden[] = {0x202A, 0x202B, 0x202C, 0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069,
                             0x200E, 0x200F, 0x061C, 0x200B, 0x200C, 0x200D, 0x2060, u'\n',  u'\t',
                             0x7F,   0x0085, 0x2028, 0x2029, 0xFFF9, 0xFFFA, 0xFFFB, 0xFFFC};
  for (const char16_t c : hidden) {
    const QString name = u"photo"_s + QChar(c) + u"gpj.exe"_s;
    SCOPED_TRACE(QString::number(int(c), 16).toStdString());
    EXPECT_EQ(readableFileName(name), u"photo_gpj.exe"_s);
    EXPECT_EQ(readableFileName(name), sanitizeAttachmentFileName(name))
        << "drawn otherwise than Save names it";
    EXPECT_EQ(readableFileName(QChar(c) + name + QChar(c)), u"_photo_gpj.exe_"_s);
  }
  for (const QString& name :
       {u"report?.pdf"_s, u"C:\\docs\\a:b.pdf"_s, u"Отчёт 2025.docx"_s, u"עברית.pdf"_s}) {
    EXPECT_EQ(readableFileName(name), name) << name.toStdString();
  }
}

}  // namespace
}  // namespace halvoren
