// The bottom bar's test fixture: a window in virtual time (FakeClock as the widgets' clock and the
// container's), the real draft store over a database in a temporary folder, a chat state the test sets, a
// sink that records what the bar hands to the chat (and fails where the test says), and sheets and pickers
// that answer from the test's script.
//
//   setState({.editTarget = message(5, TextContent{u"old"_s})});
//   makeBar();
//   type(u"new"_s); send();
//   EXPECT_EQ(sink->calls, QStringList{u"edit 5 [new] kept=-"_s, u"cancelEditing"_s});
//
// Tests only. UI thread.
#pragma once

#include "app/core/audio/audio_providers.h"
#include "app/core/auth/current_user.h"
#include "app/core/motion/widget_clock.h"
#include "app/core/platform/platform_providers.h"
#include "app/core/storage/db/daos/kv/kv_dao.h"
#include "app/core/storage/db/db_test_support.h"
#include "app/core/theme/halvoren_theme.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/feedback/app_toast.h"
#include "app/features/chat/application/voice/voice_recorder_controller.h"
#include "app/features/chat/data/chat_draft_providers.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_bar.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_dialogs.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_sink.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_state.h"
#include "app/features/chat/presentation/composer/chat_composer.h"

#include "foundation/async/completer.h"
#include "foundation/async/fake_clock.h"
#include "foundation/di/clock_provider.h"
#include "foundation/di/notifier_provider.h"
#include "foundation/di/provider_container.h"
#include "foundation/ports/app_directories.h"
#include "foundation/ports/fake_audio_recorder.h"
#include "foundation/ports/fake_clipboard.h"
#include "foundation/reactive/state_notifier.h"
#include "foundation/testing/run_async.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>

namespace halvoren::testing {

using namespace Qt::StringLiterals;

// The chat state the bar follows, set by the test.
class ComposeStateSource : public foundation::StateNotifier<ChatComposeState> {
 public:
  ComposeStateSource() : StateNotifier(ChatComposeState{}) {}
  void set(ChatComposeState next) { setState(std::move(next)); }
};

inline const auto composeTestStateProvider =
    foundation::NotifierProvider<ComposeStateSource>::keepAlive(QStringLiteral("composeTestStateProvider"));

// Writes down each call in a line; an operation named in `failures` throws that error instead.
class RecordingComposeSink final : public ChatComposeSink {
 public:
  QStringList calls;
  std::map<QString, std::exception_ptr> failures;
  bool textTaken = true;
  // When set, a text's answer waits for it (the failure named "text" is thrown once it is settled).
  std::optional<foundation::Completer<>> textHeld;

  QCoro::Task<bool> sendText(QString text) override {
    note(u"text ["_s + text + u']');
    if (textHeld) co_await textHeld->future();
    fail(QStringLiteral("text"));
    co_return textTaken;
  }
  QCoro::Task<> editMessage(qint64 messageId, QString text, std::optional<QList<qint64>> keptIds) override {
    QString kept = QStringLiteral("-");
    if (keptIds) {
      QStringList ids;
      for (qint64 id : *keptIds) ids.append(QString::number(id));
      kept = u'[' + ids.join(u',') + u']';
    }
    note(u"edit "_s + QString::number(messageId) + u" ["_s + text + u"] kept="_s + kept);
    fail(QStringLiteral("edit"));
    co_return;
  }
  QCoro::Task<> sendImage(QString caption, QList<PendingImage> images) override {
    QStringList names;
    for (const PendingImage& image : images) {
      imagePaths.append(image.path);
      names.append(nameOf(image.path) + u':' + QString::number(image.bytes.size()));
    }
    note(u"image ["_s + caption + u"] "_s + names.join(u','));
    fail(QStringLiteral("image"));
    co_return;
  }
  QCoro::Task<> sendVideo(QString caption, qint64, qint64, std::optional<QString>, QString path,
                          qint64) override {
    note(u"video ["_s + caption + u"] "_s + nameOf(path));
    co_return;
  }
  QCoro::Task<> sendAlbum(QString caption, QList<PendingMedia> items) override {
    QStringList names;
    for (const PendingMedia& item : items) names.append(nameOf(item.path));
    note(u"album ["_s + caption + u"] "_s + names.join(u','));
    co_return;
  }
  QCoro::Task<> sendFile(QByteArray bytes, QString caption, QString fileName, QString contentType) override {
    note(u"file ["_s + caption + u"] "_s + fileName + u' ' + contentType + u' ' +
         QString::number(bytes.size()));
    fail(u"file "_s + fileName);
    co_return;
  }
  QCoro::Task<> sendVoice(qint64 durationMs, QString path, QList<int>) override {
    note(u"voice "_s + QString::number(durationMs) + u' ' + nameOf(path));
    fail(QStringLiteral("voice"));
    co_return;
  }
  QCoro::Task<> sendPoll(QString question, QStringList options, bool, bool) override {
    note(u"poll ["_s + question + u"] "_s + options.join(u'|'));
    fail(QStringLiteral("poll"));
    co_return;
  }
  QCoro::Task<> sendSharedContact(ChatContactCard contact) override {
    note(u"contact "_s + QString::number(contact.userId.value_or(0)));
    fail(QStringLiteral("contact"));
    co_return;
  }
  void notifyTyping() override { ++typingNotices; }
  void clearReplyTarget() override { note(QStringLiteral("clearReply")); }
  void cancelEditing() override { note(QStringLiteral("cancelEditing")); }

  int typingNotices = 0;
  QStringList imagePaths;  // of every picture handed over, in order

 private:
  static QString nameOf(const QString& path) { return path.mid(path.lastIndexOf(u'/') + 1); }
  void note(const QString& line) { calls.append(line); }
  void fail(const QString& op) {
    const auto it = failures.find(op);
    if (it != failures.end()) std::rethrow_exception(it->second);
  }
};

// Answers the sheets and pickers from the script; each caption question is written down.
class ScriptedComposeDialogs final : public ChatComposeDialogs {
 public:
  struct CaptionQuestion {
    QString initial;
    QList<CaptionItem> items;
  };
  QList<CaptionQuestion> asked;
  // The caption sheet's answers in turn; when none is left the initial caption is confirmed.
  std::deque<std::optional<QString>> captions;
  std::optional<AttachResult> sheetResult;
  QList<AttachSheetMode> sheetModes;  // the mode of each attach sheet opened
  std::optional<QString> pickedFile;
  QStringList pickedImages;
  int pickerCalls = 0;

  QCoro::Task<std::optional<AttachResult>> attachSheet(QWidget*, AttachSheetMode mode) override {
    sheetModes.append(mode);
    co_return sheetResult;
  }
  QCoro::Task<std::optional<QString>> askCaption(QWidget*, QString initialCaption,
                                                 QList<CaptionItem> items) override {
    asked.append({initialCaption, items});
    if (captions.empty()) co_return initialCaption;
    std::optional<QString> answer = captions.front();
    captions.pop_front();
    co_return answer;
  }
  QCoro::Task<std::optional<QString>> pickFile(QWidget*) override {
    ++pickerCalls;
    co_return pickedFile;
  }
  QCoro::Task<QStringList> pickImages(QWidget*) override {
    ++pickerCalls;
    co_return pickedImages;
  }
};

class ComposeBarTestBase : public DbTestBase {
 protected:
  static constexpr qint64 kChat = 1;
  static constexpr qint64 kMe = 7;

  void SetUp() override {
    setApplicationTheme(HalvorenTheme::light());
    setWidgetClock(&window, clock.get());
    db = openDatabase();
    kv = std::make_shared<KvDao>(db, clock);
    drafts = std::make_shared<ChatDraftStore>(kv);
    std::vector<foundation::Override> overrides;
    overrides.push_back(
        foundation::clockProvider.overrideWithValue(std::shared_ptr<foundation::Clock>(clock)));
    overrides.push_back(chatDraftStoreProvider.overrideWithValue(drafts));
    overrides.push_back(chatComposeStateProvider.overrideWith(
        [](foundation::Ref& ref, const ChatKey&) { return ref.watch(composeTestStateProvider); }));
    overrides.push_back(chatComposeSinkProvider.overrideWith(
        [s = sink](foundation::Ref&, const ChatKey&) -> std::shared_ptr<ChatComposeSink> { return s; }));
    overrides.push_back(
        chatComposeDialogsProvider.overrideWithValue(std::shared_ptr<ChatComposeDialogs>(dialogs)));
    overrides.push_back(currentUserIdProvider.overrideWithValue(std::optional<qint64>(kMe)));
    overrides.push_back(audioRecorderPortProvider.overrideWithValue(
        std::shared_ptr<foundation::AudioRecorder>(std::make_shared<foundation::FakeAudioRecorder>())));
    overrides.push_back(voiceRecordingDirectoryProvider.overrideWithValue(files.path()));
    overrides.push_back(
        clipboardMediaAccessProvider.overrideWithValue(std::make_shared<const ClipboardMediaAccess>(
            std::make_shared<foundation::FakeClipboard>(), clock,
            std::make_shared<const foundation::FakeAppDirectories>(files.path()))));
    container = std::make_unique<foundation::ProviderContainer>(std::move(overrides));
    window.resize(420, 400);
  }
  void TearDown() override {
    closeBar();
    container.reset();
    settleDatabase(*db);
    clearApplicationTheme();
  }

  void setState(ChatComposeState state) {
    container->read(composeTestStateProvider.notifier())->set(std::move(state));
  }

  void makeBar(ChatArgs args = ChatArgs{.chatId = kChat}) {
    bar = new ChatComposeBar(*container, args, &window);
    bar->setGeometry(0, 0, 420, 400);
    bar->show();  // a bar made again in the shown window is not shown with it
    window.show();
    foundation::testing::runAsync([this]() { return bar->seeded(); });
    settle();
  }
  void closeBar() {
    delete bar;
    bar = nullptr;
    settle();
    settleDatabase(*db);
  }

  void settle() {
    foundation::testing::settleUi();
    clock->flushMicrotasks();
    foundation::testing::settleUi();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void advance(foundation::Duration d) {
    clock->advance(d);
    settle();
  }
  // Replaces the composer's text as typing would (the caret at the end).
  void type(const QString& text) {
    bar->text()->setText(text);
    settle();
  }
  void send() {
    bar->composer()->inputs().onSend();
    settle();
    settleDatabase(*db);
  }

  std::optional<QString> storedDraft() {
    settleDatabase(*db);
    return foundation::testing::runAsync([this]() { return drafts->read(kChat); });
  }
  void storeDraft(const QString& text) {
    foundation::testing::runAsync([this, text]() { return drafts->save(kChat, text); });
  }

  // Lets every toast on screen run out.
  void dismissToasts() {
    advance(std::chrono::seconds(10));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QStringList toasts() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList shown;
    for (auto* toast : window.findChildren<AppToast*>()) shown.append(toast->message());
    return shown;
  }

  QString writeFile(const QString& name, const QByteArray& bytes = QByteArrayLiteral("abc")) {
    const QString path = files.path() + u'/' + name;
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }

  std::shared_ptr<foundation::FakeClock> clock = std::make_shared<foundation::FakeClock>();
  QTemporaryDir files;
  std::shared_ptr<AppDatabase> db;
  std::shared_ptr<KvDao> kv;
  std::shared_ptr<ChatDraftStore> drafts;
  std::shared_ptr<RecordingComposeSink> sink = std::make_shared<RecordingComposeSink>();
  std::shared_ptr<ScriptedComposeDialogs> dialogs = std::make_shared<ScriptedComposeDialogs>();
  std::unique_ptr<foundation::ProviderContainer> container;
  QWidget window;
  ChatComposeBar* bar = nullptr;
};

}  // namespace halvoren::testing
