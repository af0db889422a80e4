#include "app/features/chat/domain/chat_message_file_name.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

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
      {u"COM0.txt"_s, u"COM0.txt"_s},
      {u"console.txt"_s, u"console.txt"_s},
      {u"Отчёт 2025.docx"_s, u"Отчёт 2025.docx"_s},
  };
  for (const auto& [name, expected] : cases) {
    EXPECT_EQ(sanitizeAttachmentFileName(name), expected) << name.toStdString();
  }
}

TEST(AttachmentFileNameTest, LongNamesAreClampedTo200Utf8Bytes) {
  const QString cyrillic = QString(150, u'ж');
  EXPECT_EQ(sanitizeAttachmentFileName(cyrillic), cyrillic) << "decided by UTF-16 length alone";

  QString emoji;
  for (int i = 0; i < 110; ++i) emoji += u"😀"_s;
  QString fifty;
  for (int i = 0; i < 50; ++i) fifty += u"😀"_s;
  EXPECT_EQ(sanitizeAttachmentFileName(emoji), fifty);
  EXPECT_EQ(sanitizeAttachmentFileName(emoji + u".png"_s), fifty.left(49 * 2) + u".png"_s);

  EXPECT_EQ(sanitizeAttachmentFileName(QString(295, u'a') + u".jpeg"_s), QString(195, u'a') + u".jpeg"_s);
  const QString farDot = QString(280, u'a') + u"."_s + QString(19, u'b');
  EXPECT_EQ(sanitizeAttachmentFileName(farDot), QString(200, u'a')) << "no extension kept";
  EXPECT_EQ(sanitizeAttachmentFileName(QString(200, u'a')), QString(200, u'a'));
}

TEST(AttachmentFileNameTest, FileUnderOriginalNameCopiesOnlyWhenTheNameDiffers) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString downloaded = root.filePath(u"cache-17.bin"_s);
  QFile file(downloaded);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("payload");
  file.close();
  const QString tmp = root.filePath(u"tmp"_s);
  ASSERT_TRUE(QDir().mkpath(tmp));

  const QString copy = fileUnderOriginalName(downloaded, u"..\\Budget?.xlsx"_s, tmp);
  EXPECT_EQ(QFileInfo(copy).fileName(), u"Budget_.xlsx"_s);
  EXPECT_TRUE(QFileInfo(copy).absolutePath().startsWith(QDir(tmp).absolutePath() + u"/halvoren_share"_s))
      << copy.toStdString();
  QFile copied(copy);
  ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
  EXPECT_EQ(copied.readAll(), QByteArray("payload"));

  EXPECT_EQ(fileUnderOriginalName(downloaded, u"cache-17.bin"_s, tmp), downloaded);
  EXPECT_EQ(fileUnderOriginalName(downloaded, u"CON"_s, tmp), downloaded);
  EXPECT_EQ(fileUnderOriginalName(root.filePath(u"missing"_s), u"a.txt"_s, tmp), root.filePath(u"missing"_s));
  EXPECT_EQ(fileUnderOriginalName(downloaded, u"a.txt"_s, root.filePath(u"no/such/dir"_s)), downloaded);
}

}  // namespace
}  // namespace halvoren
