#include "app/features/chat/domain/file_launch_policy.h"

#include "app/features/chat/domain/chat_message_file_name.h"

#include <gtest/gtest.h>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

// The name a received file leaves the client under: its sanitised name, or, when nothing of it is usable
// (a device name of Windows, only dots), "file" with the suffix it was sent with.
TEST(FileLaunchPolicyTest, AReceivedFileLeavesUnderItsSanitisedNameOrAFallbackOfItsType) {
  const std::pair<QString, QString> cases[] = {
      {u"C:\\docs\\report?.pdf"_s, u"report_.pdf"_s},
      {u"x.exe/"_s, u"x.exe"_s},
      {u"CON.pdf"_s, u"file.pdf"_s},
      {u"lpt1.tar.GZ"_s, u"file.GZ"_s},
      {u"CON"_s, u"file"_s},
      {u"..\\..\\"_s, u"file"_s},
      {u". ."_s, u"file"_s},
  };
  for (const auto& [name, expected] : cases)
    EXPECT_EQ(receivedFileName(name), expected) << name.toStdString();
}

// The launch policy reads the name as Save suggests it and the staged copy carries it: what the system
// would open the copy by is what is judged, never the sender's raw text beside it.
TEST(FileLaunchPolicyTest, ThePolicyJudgesTheNameTheFileLeavesUnder) {
  struct Case {
    QString name;
    QString mime;
    bool program;
    bool opens;
  };
  const QString blanks(220, u' ');
  const Case cases[] = {
      {u"x.exe/"_s, {}, true, false},
      {u"file."_s + blanks + u"exe"_s, {}, true, false},
      {u"file."_s + blanks + u"hta"_s, {}, false, false},
      {u"CON.exe"_s, {}, true, false},
      {u"photo\u202Egpj.exe"_s, {}, true, false},
      {u"report.pdf/"_s, {}, false, true},
      {u"CON.pdf"_s, u"application/pdf"_s, false, true},
      {u"scan.pdf. "_s, {}, false, true},
      {u"..\\..\\"_s, {}, false, false},
      {u"notes.txt"_s, u"application/hta"_s, true, false},
  };
  for (const Case& c : cases) {
    const std::string label = c.name.toStdString() + " " + c.mime.toStdString();
    EXPECT_EQ(isExecutableFile(c.name, c.mime), c.program) << label;
    EXPECT_EQ(mayOpenDownloadedFile(c.name, c.mime), c.opens) << label;
    // The same answer for the name it leaves under.
    const QString leaving = receivedFileName(c.name);
    EXPECT_EQ(isExecutableFile(leaving, c.mime), c.program) << label;
    EXPECT_EQ(mayOpenDownloadedFile(leaving, c.mime), c.opens) << label;
  }
}

}  // namespace
}  // namespace halvoren
