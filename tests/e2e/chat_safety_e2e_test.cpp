// What another person sends cannot make the real client run or fetch anything, driven only by input events
// under Xvfb against the local test backend: the demo user signs in and opens the chat with Мария Иванова,
// whose seed holds a file "Order of service.hta" and a photo whose caption is written in markup. The file's
// menu offers no copy of it for the clipboard, and its preview offers saving it and nothing that hands it to
// the system; the photo's caption, expanded in the viewer, shows the characters that were sent. A document
// she sends is shared from its preview as Copy file puts a file on the clipboard: a copy of its own name in
// the client's private clipboard folder, marked as downloaded, gone once the person signs out. The trace
// says which controls are there, the screenshots show the rest.

#include "tests/e2e/backend_process.h"
#include "tests/e2e/client_run.h"
#include "tests/e2e/e2e_steps.h"
#include "tests/e2e/virtual_display.h"

#include "foundation/ports/downloaded_file_mark_testing.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <algorithm>

// Named apart from the chat test's helpers, which share its translation unit in a unity build.
namespace chat_safety {
namespace {

// The personal chat of the two demo users in the backend's seed, and what its second user sent there.
constexpr qint64 kPersonalChatId = 1;
const QString kMarkupCaption = QStringLiteral("<b>Bold?</b> <img src=\"file://host/share/x.png\">");

const QString kChatRow = QStringLiteral("chat-list-rows/row-chat-row-%1").arg(kPersonalChatId);
QString messageRow(qint64 id) { return QStringLiteral("message-list-view/row-msg-srv-%1").arg(id); }

std::optional<qint64> seededFile(BackendProcess& backend) {
  return backendMessageId(backend, kPersonalChatId, [](const QJsonObject& m) {
    return m[QStringLiteral("type")].toString() == QStringLiteral("FILE");
  });
}

std::optional<qint64> seededMarkupPhoto(BackendProcess& backend) {
  return backendMessageId(backend, kPersonalChatId, [](const QJsonObject& m) {
    return m[QStringLiteral("type")].toString() == QStringLiteral("IMAGE") &&
           m[QStringLiteral("content")].toString() == kMarkupCaption;
  });
}

// How many pixel columns of `area` on the screen hold white text. The caption's raw characters cover some
// 250 columns at the body size; the word "Bold?" alone covers under 60.
constexpr int kRawCaptionMinColumns = 150;
int whiteColumns(const QImage& screen, const QRect& area) {
  const QRect inside = area & screen.rect();
  int columns = 0;
  for (int x = inside.left(); x <= inside.right(); ++x) {
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      const QColor c = screen.pixelColor(x, y);
      if (c.red() > 235 && c.green() > 235 && c.blue() > 235) {
        ++columns;
        break;
      }
    }
  }
  return columns;
}

// Every copy of `name` under a folder "halvoren_clipboard" of the client's home.
QStringList stagedCopies(const QString& home, const QString& name) {
  QStringList found;
  QDirIterator it(home, {name}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (path.contains(u"/halvoren_clipboard/")) found << path;
  }
  return found;
}

constexpr qint64 kMariaId = 102;  // the demo user's partner in the personal chat

class ChatSafetyE2ETest : public OneClientE2ETest {
 protected:
  ChatSafetyE2ETest() : OneClientE2ETest(QStringLiteral("chat-safety")) {}
};

TEST_F(ChatSafetyE2ETest, AReceivedScriptIsOnlySavedAndAMarkupCaptionShowsItsCharacters) {
  const std::optional<qint64> file = seededFile(backend_);
  const std::optional<qint64> photo = seededMarkupPhoto(backend_);
  ASSERT_TRUE(file && photo) << "the seed has no file or no photo with a markup caption";

  ClientRun client(home_.path(), QStringLiteral("safety"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));
  ASSERT_TRUE(steps_.clickOn(client, kChatRow));

  // The file's bubble opens its preview. An incoming bubble stands at the row's leading edge: the click goes
  // 120 px into the row, onto the file's name, rather than to its middle.
  std::optional<QRect> fileRow = client.waitForSettledWidget(messageRow(*file));
  ASSERT_TRUE(fileRow) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("1-chat"));

  // Its menu (a right click on the bubble) offers no copy of the file for the clipboard, where a paste into
  // a file manager would make it a file that runs on a double click.
  ASSERT_TRUE(
      display_.click(QPoint(fileRow->left() + 120, fileRow->center().y()), VirtualDisplay::Button::right));
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("message-menu/message-menu-row-0")))
      << E2ESteps::describe(client);
  QStringList offered;
  for (const QString& row : client.widgets(QStringLiteral("message-menu/message-menu-row-*")))
    offered << client.spokenName(row).value_or(QString());
  EXPECT_TRUE(offered.contains(QStringLiteral("Forward"))) << offered.join(u", ").toStdString();
  EXPECT_FALSE(offered.contains(QStringLiteral("Copy file"))) << offered.join(u", ").toStdString();
  steps_.keep(client, QStringLiteral("1-file-menu"));
  ASSERT_TRUE(display_.key(QStringLiteral("Escape")));
  ASSERT_TRUE(eventually(
      [&] {
        client.waitForNextListing(1000);
        return client.widgets(QStringLiteral("message-menu")).isEmpty();
      },
      10000))
      << "the menu stayed open\n"
      << E2ESteps::describe(client);
  fileRow = client.waitForSettledWidget(messageRow(*file));
  ASSERT_TRUE(fileRow) << E2ESteps::describe(client);
  ASSERT_TRUE(display_.click(QPoint(fileRow->left() + 120, fileRow->center().y())));
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/chat/%1/file").arg(kPersonalChatId)))
      << E2ESteps::describe(client);
  ASSERT_TRUE(client.waitForWidget(QStringLiteral("file-preview-card-save"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("2-file-preview"));
  // Saving is there, in the bar and on the card; opening it with the system, or sharing a copy of it, not.
  EXPECT_TRUE(client.widget(QStringLiteral("file-preview-save"))) << E2ESteps::describe(client);
  EXPECT_TRUE(client.widget(QStringLiteral("file-preview-name")));
  for (const QString& absent :
       {QStringLiteral("file-preview-open"), QStringLiteral("file-preview-share"),
        QStringLiteral("file-preview-card-share"), QStringLiteral("file-preview-show")}) {
    EXPECT_TRUE(client.widgets(absent).isEmpty()) << absent.toStdString() << " is offered\n"
                                                  << E2ESteps::describe(client);
  }

  // Back in the chat, the photo opens in the viewer; a click on its caption expands it.
  const QStringList backs = client.widgets(QStringLiteral("top-bar-back"));
  const auto back = std::find_if(backs.begin(), backs.end(),
                                 [](const QString& path) { return path.contains(u"/file-preview/"); });
  ASSERT_NE(back, backs.end()) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, *back));
  // The chat shows again in its pane at home; clicks wait for a listing without the preview, as one taken
  // while it slides away still shows it above the chat.
  std::optional<QRect> photoRow;
  ASSERT_TRUE(eventually(
      [&] {
        client.waitForNextListing(1000);
        photoRow = client.widget(messageRow(*photo));
        return client.widgets(QStringLiteral("file-preview")).isEmpty() && photoRow;
      },
      20000))
      << E2ESteps::describe(client);
  photoRow = client.waitForSettledWidget(messageRow(*photo));
  ASSERT_TRUE(photoRow) << E2ESteps::describe(client);
  // The picture fills the bubble's top, the caption its last line.
  ASSERT_TRUE(display_.click(QPoint(photoRow->left() + 120, photoRow->top() + photoRow->height() / 3)));
  const QString caption = QStringLiteral("media-viewer/cap-%1-0").arg(*photo);
  ASSERT_TRUE(client.waitForWidget(caption)) << E2ESteps::describe(client);
  EXPECT_TRUE(client.widget(caption + QStringLiteral("/viewerCaptionText"))) << "starts collapsed";
  steps_.keep(client, QStringLiteral("3-viewer"));
  ASSERT_TRUE(steps_.clickOn(client, caption));
  const std::optional<QRect> full =
      client.waitForWidget(caption + QStringLiteral("/qt_scrollarea_viewport/viewerCaptionFull"));
  ASSERT_TRUE(full) << E2ESteps::describe(client);
  EXPECT_TRUE(client.widgets(caption + QStringLiteral("/viewerCaptionText")).isEmpty());
  steps_.keep(client, QStringLiteral("4-caption-expanded"));
  // The white text runs as wide as the characters that were sent: rendered as markup, it would be the one
  // word "Bold?" and an image.
  const QString shotFile = QDir::current().filePath(QStringLiteral("e2e-chat-safety-4-caption-expanded.png"));
  const QImage shot(shotFile);
  ASSERT_FALSE(shot.isNull()) << shotFile.toStdString();
  EXPECT_GE(whiteColumns(shot, *full), kRawCaptionMinColumns) << "see " << shotFile.toStdString();
}

// Share in a received document's preview hands over a staged copy of its own name: in the client's private
// clipboard folder (the folder 0700, the file 0600), marked as downloaded from the server, never the media
// cache's file; the sign-out removes it.
TEST_F(ChatSafetyE2ETest, ASharedDocumentIsAMarkedPrivateCopyThatTheSignOutRemoves) {
  const QString name = QStringLiteral("Service notes.txt");
  const std::optional<qint64> file =
      backend_.sendChatFile(kPersonalChatId, kMariaId, QStringLiteral("text/plain"), name);
  ASSERT_TRUE(file) << backend_.output().constData();

  ClientRun client(home_.path(), QStringLiteral("share"), backend_, display_, ClientRun::Keyring::none);
  ASSERT_TRUE(client.start());
  ASSERT_TRUE(steps_.signIn(client, kDemoPhoneDigits, kDemoPhone));
  ASSERT_TRUE(steps_.clickOn(client, kChatRow));
  const std::optional<QRect> fileRow = client.waitForSettledWidget(messageRow(*file));
  ASSERT_TRUE(fileRow) << E2ESteps::describe(client);
  ASSERT_TRUE(display_.click(QPoint(fileRow->left() + 120, fileRow->center().y())));
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/chat/%1/file").arg(kPersonalChatId)))
      << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("file-preview-share"))) << E2ESteps::describe(client);

  QStringList staged;
  ASSERT_TRUE(eventually(
      [&] {
        staged = stagedCopies(home_.path(), name);
        return !staged.isEmpty();
      },
      20000))
      << "no staged copy of " << name.toStdString() << "\n"
      << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("5-shared"));
  ASSERT_EQ(staged.size(), 1) << staged.join(u", ").toStdString();
  const QFileInfo copy(staged.first());
  EXPECT_EQ(copy.permissions() & ~(QFile::ReadUser | QFile::WriteUser), QFile::ReadOwner | QFile::WriteOwner)
      << "the copy can be read by others";
  const QFileInfo folder(copy.absolutePath());
  EXPECT_FALSE(folder.permissions() &
               (QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther))
      << "others may enter the copy's folder";
  const QString mark = halvoren::foundation::testing::downloadedMarkOf(copy.absoluteFilePath());
  EXPECT_TRUE(mark.startsWith(u"http")) << "the copy is not marked as downloaded: " << mark.toStdString();
  EXPECT_FALSE(mark.contains(u'?')) << "the mark keeps the address's query: " << mark.toStdString();

  // Signing out in the settings removes it.
  const QStringList backs = client.widgets(QStringLiteral("top-bar-back"));
  const auto back = std::find_if(backs.begin(), backs.end(),
                                 [](const QString& path) { return path.contains(u"/file-preview/"); });
  ASSERT_NE(back, backs.end()) << E2ESteps::describe(client);
  ASSERT_TRUE(steps_.clickOn(client, *back));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("home-rail-module-settings")));
  ASSERT_TRUE(
      steps_.scrollIntoView(client, QStringLiteral("settings-row-log-out"), QStringLiteral("settings-pane")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("settings-row-log-out")));
  ASSERT_TRUE(steps_.clickOn(client, QStringLiteral("halvoren-dialog-primary")));
  ASSERT_TRUE(client.waitForScreen(QStringLiteral("/market"))) << E2ESteps::describe(client);
  steps_.keep(client, QStringLiteral("6-signed-out"));
  EXPECT_FALSE(QFileInfo::exists(copy.absoluteFilePath())) << "the staged copy outlived the sign-out";
  EXPECT_TRUE(stagedCopies(home_.path(), name).isEmpty());
  ASSERT_TRUE(steps_.quit(client));
}

}  // namespace
}  // namespace chat_safety
