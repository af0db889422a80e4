// ctest-label: realtime (the drafts go through the local database's own thread)
#include "app/features/chat/presentation/compose_bar/chat_compose_bar.h"

#include "app/core/people/contact.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/presentation/compose_bar/attachment_file_read.h"
#include "app/features/chat/presentation/compose_bar/compose_bar_test_support.h"
#include "app/features/chat/presentation/composer/chat_composer.h"
#include "app/features/chat/presentation/message_menus/poll_composer_form.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtWidgets/QApplication>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

class ChatComposeBarAttachmentsTest : public testing::ComposeBarTestBase {
 protected:
  void paste(const QStringList& paths) {
    foundation::testing::runAsync([this, paths]() { return bar->pasteFiles(paths); });
    settle();
  }
  void attach(AttachResult result) {
    dialogs->sheetResult = std::move(result);
    bar->composer()->inputs().onAttach();
    settle();
  }
  QString captionItemsText(int question) const {
    QStringList out;
    for (const CaptionItem& item : dialogs->asked.at(question).items) {
      if (const auto* image = std::get_if<CaptionImageFileItem>(&item)) {
        out.append(u"image:"_s + image->path.mid(image->path.lastIndexOf(u'/') + 1));
      } else if (const auto* doc = std::get_if<CaptionDocumentItem>(&item)) {
        out.append(u"doc:"_s + doc->name + u':' + QString::number(doc->size));
      } else {
        out.append(u"video"_s);
      }
    }
    return out.join(u' ');
  }
};

TEST_F(ChatComposeBarAttachmentsTest, PastedFilesAskOneCaptionAndGoOutPicturesFirst) {
  struct Case {
    const char* what;
    QStringList names;
    QString items;
    QStringList calls;
  };
  const Case cases[] = {
      {"two pictures and a document",
       {u"a.png"_s, u"notes.pdf"_s, u"b.JPG"_s},
       u"image:a.png image:b.JPG doc:notes.pdf:3"_s,
       {u"image [grace] a.png:3,b.JPG:3"_s, u"file [] notes.pdf application/pdf 3"_s}},
      {"three documents, the first with the caption",
       {u"1.txt"_s, u"2.docx"_s, u".profile"_s},
       u"doc:1.txt:3 doc:2.docx:3 doc:.profile:3"_s,
       {u"file [grace] 1.txt text/plain 3"_s,
        u"file [] 2.docx application/vnd.openxmlformats-officedocument.wordprocessingml.document 3"_s,
        u"file [] .profile application/octet-stream 3"_s}},
      {"a video is a document on this platform",
       {u"clip.mp4"_s},
       u"doc:clip.mp4:3"_s,
       {u"file [grace] clip.mp4 video/mp4 3"_s}},
  };
  for (const Case& c : cases) {
    sink->calls.clear();
    dialogs->asked.clear();
    dialogs->captions = {u"grace"_s};
    QStringList paths;
    for (const QString& name : c.names) paths.append(writeFile(name));
    makeBar();
    paste(paths);
    ASSERT_EQ(dialogs->asked.size(), 1) << c.what;
    EXPECT_EQ(captionItemsText(0), c.items) << c.what;
    EXPECT_EQ(sink->calls, c.calls) << c.what;
    closeBar();
  }
}

// A dismissed caption sheet sends none of what was pasted, pictures and documents alike.
TEST_F(ChatComposeBarAttachmentsTest, ADismissedCaptionSheetSendsNoneOfThePastedFiles) {
  makeBar();
  dialogs->captions = {std::nullopt};
  paste({writeFile(u"a.png"_s), writeFile(u"notes.pdf"_s)});
  EXPECT_EQ(dialogs->asked.size(), 1);
  EXPECT_EQ(sink->calls, QStringList{});
}

// Send on the caption sheet after the system's file dialog, which left the window's keyboard nowhere: the
// member goes on in the composer's field; a cancelled sheet, or a keyboard held elsewhere, stays as it is.
TEST_F(ChatComposeBarAttachmentsTest, AfterSendOnTheCaptionSheetTheKeyboardIsInTheComposer) {
  const QString doc = writeFile(u"plan.pdf"_s);
  makeBar();
  QApplication::setActiveWindow(&window);
  QWidget* field = window.findChild<QWidget*>(u"composer-field"_s);
  ASSERT_NE(field, nullptr);
  struct Case {
    const char* what;
    std::optional<QString> caption;
    bool keyboardElsewhere;
    bool inTheComposer;
  };
  const Case cases[] = {
      {"sent", u""_s, false, true},
      {"cancelled", std::nullopt, false, false},
      {"sent with the keyboard elsewhere", u""_s, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs->captions = {c.caption};
    if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
    if (c.keyboardElsewhere) window.setFocus(Qt::OtherFocusReason);
    paste({doc});
    QWidget* focused = QApplication::focusWidget();
    EXPECT_EQ(focused && (focused == field || field->isAncestorOf(focused)), c.inTheComposer)
        << (focused ? focused->metaObject()->className() : "nothing");
  }
}

TEST_F(ChatComposeBarAttachmentsTest, TheCaptionTakesTheComposerTextOnlyWhenConfirmed) {
  const QString doc = writeFile(u"plan.pdf"_s);
  storeDraft(u"  my words "_s);
  makeBar();
  dialogs->captions = {std::nullopt};
  paste({doc});
  EXPECT_EQ(dialogs->asked.at(0).initial, u"my words"_s);
  EXPECT_EQ(sink->calls, QStringList{}) << "a cancelled caption sheet sends nothing";
  EXPECT_EQ(bar->text()->text(), u"  my words "_s);

  paste({doc});
  EXPECT_EQ(sink->calls, QStringList{u"file [my words] plan.pdf application/pdf 3"_s});
  EXPECT_EQ(bar->text()->text(), u""_s);
  advance(1s);
  EXPECT_EQ(storedDraft(), std::nullopt);
}

TEST_F(ChatComposeBarAttachmentsTest, AFailedDocumentDoesNotStopTheNextOne) {
  sink->failures[u"file a.pdf"_s] = std::make_exception_ptr(Error(u"store failed"_s));
  makeBar();
  paste({writeFile(u"a.pdf"_s), writeFile(u"b.pdf"_s)});
  EXPECT_EQ(sink->calls,
            (QStringList{u"file [] a.pdf application/pdf 3"_s, u"file [] b.pdf application/pdf 3"_s}));
  EXPECT_EQ(toasts(), QStringList{u"Couldn't send the attachment. Please try again."_s});
}

TEST_F(ChatComposeBarAttachmentsTest, AFileOverTheUploadLimitIsRefusedBeforeItIsRead) {
  const QString huge = files.path() + u"/huge.iso"_s;
  {
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(attachmentUploadLimitBytes() + 1));  // sparse: nothing of it is on disk
  }
  const QString small = writeFile(u"ok.pdf"_s);
  EXPECT_THROW(readAttachmentFile(huge), AttachmentTooLarge);

  makeBar();
  paste({small, huge});
  EXPECT_TRUE(dialogs->asked.isEmpty()) << "no caption is asked for a batch that cannot go";
  EXPECT_EQ(sink->calls, QStringList{});
  EXPECT_EQ(toasts(), QStringList{u"The video is too large to send."_s});

  dialogs->pickedFile = huge;
  attach(AttachFilePickResult{});
  advance(350ms);
  EXPECT_EQ(dialogs->pickerCalls, 1);
  EXPECT_TRUE(dialogs->asked.isEmpty());
  EXPECT_EQ(sink->calls, QStringList{});
}

TEST_F(ChatComposeBarAttachmentsTest, TheFilePickerOpensAfterTheSheetHasSettled) {
  dialogs->pickedFile = writeFile(u"clip.mp4"_s);
  makeBar();
  attach(AttachFilePickResult{});
  advance(349ms);
  EXPECT_EQ(dialogs->pickerCalls, 0) << "the picker opened while the sheet was still closing";
  advance(1ms);
  EXPECT_EQ(dialogs->pickerCalls, 1);
  EXPECT_EQ(captionItemsText(0), u"doc:clip.mp4:3"_s);
  EXPECT_EQ(sink->calls, QStringList{u"file [] clip.mp4 video/mp4 3"_s});
}

TEST_F(ChatComposeBarAttachmentsTest, PickedPicturesGoOutTogether) {
  dialogs->pickedImages = {writeFile(u"1.png"_s), writeFile(u"2.webp"_s, "12345")};
  makeBar();
  attach(AttachSystemGalleryResult{});
  advance(350ms);
  EXPECT_EQ(captionItemsText(0), u"image:1.png image:2.webp"_s);
  EXPECT_EQ(sink->calls, QStringList{u"image [] 1.png:3,2.webp:5"_s});
}

TEST_F(ChatComposeBarAttachmentsTest, AttachedContactsAndPollsReportTheirRefusals) {
  struct Case {
    const char* what;
    AttachResult result;
    std::optional<std::pair<QString, ChatErrorReason>> failure;
    QStringList calls;
    QStringList toasts;
  };
  Contact withAccount;
  withAccount.userId = 42;
  withAccount.firstName = u"Ann"_s;
  Contact withoutAccount;
  withoutAccount.firstName = u"Paper"_s;
  const PollDraft draft{u"Lunch?"_s, {u"Yes"_s, u"No"_s}, false, false};
  const Case cases[] = {
      {"a contact with an account", AttachContactResult{withAccount}, std::nullopt, {u"contact 42"_s}, {}},
      {"a contact without an account is not sent", AttachContactResult{withoutAccount}, std::nullopt, {}, {}},
      {"a contact the member may not share",
       AttachContactResult{withAccount},
       std::pair(u"contact"_s, ChatErrorReason::contactShareForbidden),
       {u"contact 42"_s},
       {u"You can only share a contact you can message yourself."_s}},
      {"another contact refusal",
       AttachContactResult{withAccount},
       std::pair(u"contact"_s, ChatErrorReason::notAllowed),
       {u"contact 42"_s},
       {u"Couldn't send the attachment. Please try again."_s}},
      {"a poll", AttachPollResult{draft}, std::nullopt, {u"poll [Lunch?] Yes|No"_s}, {}},
      {"a refused poll",
       AttachPollResult{draft},
       std::pair(u"poll"_s, ChatErrorReason::pollCreateForbidden),
       {u"poll [Lunch?] Yes|No"_s},
       {u"Couldn't create the poll. Please try again."_s}},
  };
  for (const Case& c : cases) {
    sink->calls.clear();
    sink->failures.clear();
    if (c.failure) {
      sink->failures[c.failure->first] =
          std::make_exception_ptr(ChatException(c.failure->second, std::nullopt));
    }
    makeBar();
    attach(c.result);
    EXPECT_EQ(sink->calls, c.calls) << c.what;
    EXPECT_EQ(toasts(), c.toasts) << c.what;
    closeBar();
    dismissToasts();
  }
}

TEST_F(ChatComposeBarAttachmentsTest, APastedPictureIsWrittenOnceAndItsFileGoesWithTheBar) {
  const QByteArray png = QByteArray::fromHex("89504e470d0a1a0a") + QByteArray(24, 'x');
  auto pastedPath = [this](int question) {
    return std::get<CaptionImageFileItem>(dialogs->asked.at(question).items.at(0)).path;
  };
  makeBar();
  dialogs->captions = {std::nullopt};
  bar->composer()->inputs().onPasteMedia(ClipboardImageMedia{png, u"png"_s});
  settle();
  ASSERT_EQ(dialogs->asked.size(), 1);
  EXPECT_TRUE(QFileInfo(pastedPath(0)).fileName().startsWith(u"clipboard_"_s));
  EXPECT_FALSE(QFile::exists(pastedPath(0))) << "a cancelled picture left its file behind";

  bar->composer()->inputs().onPasteMedia(ClipboardImageMedia{png, u"png"_s});
  settle();
  ASSERT_EQ(sink->imagePaths.size(), 1);
  EXPECT_EQ(sink->imagePaths.at(0), pastedPath(1));
  EXPECT_TRUE(QFile::exists(pastedPath(1))) << "the bubble still shows the picture from its file";
  closeBar();
  EXPECT_FALSE(QFile::exists(pastedPath(1))) << "the pasted picture's file outlived the chat";
}

}  // namespace
}  // namespace halvoren
