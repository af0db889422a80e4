// ChatComposeBar: sending texts and voice notes, and confirming an edit.
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/features/chat/data/chat_exception.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_bar.h"
#include "app/features/chat/presentation/compose_bar/chat_compose_sink.h"
#include "app/features/chat/presentation/compose_bar/compose_message_texts.h"
#include "app/features/chat/presentation/compose_bar/edit_submission.h"
#include "app/l10n/chat_compose_bar_strings.h"

#include "foundation/async/debug_print.h"
#include "foundation/async/spawn.h"

namespace halvoren {

void ChatComposeBar::onSend() {
  const QString text = text_->text();
  if (state_.editTarget) {
    const ChatMessage message = *state_.editTarget;
    if (text.trimmed().isEmpty() && !allowsEmptyEdit(message.content)) return;
    foundation::spawn(submitEdit(message, text), QStringLiteral("[ChatComposeBar]"));
    return;
  }
  if (text.trimmed().isEmpty()) return;
  const TextEditingValue kept = text_->value();
  text_->clear();
  clearDraft();
  foundation::spawn(sendOrRestore(text, kept), QStringLiteral("[ChatComposeBar]"));
}

QCoro::Task<> ChatComposeBar::sendOrRestore(QString text, TextEditingValue kept) {
  auto alive = lifetime_.token();
  bool taken = false;
  bool failed = false;
  try {
    auto sending = sink_->sendText(std::move(text));
    taken = co_await sending;
  } catch (const std::exception& e) {
    // A text that could not be stored is not lost: it comes back like one that was not taken.
    failed = true;
    foundation::debugPrint(QStringLiteral("[ChatComposeBar] send failed: ") + QString::fromUtf8(e.what()));
  }
  if (taken || !alive) co_return;
  const TextEditingValue now = text_->value();
  if (now.text.isEmpty()) {
    text_->setValue(kept);
  } else {
    // The member has gone on typing: the words that were not kept go back above theirs, and the caret
    // stays where they were typing.
    const QString before = kept.text + u'\n';
    text_->setValue({before + now.text, int(before.size()) + now.cursor});
  }
  if (failed || !now.text.isEmpty())
    showError(ChatComposeBarStrings::of(this).composeBarSendFailedTextBack());
}

QCoro::Task<> ChatComposeBar::submitEdit(ChatMessage message, QString text) {
  auto alive = lifetime_.token();
  const EditSubmission plan = planEditSubmission(message, text, removedIds_);
  switch (plan.action) {
    case EditSubmission::Action::ignore:
      co_return;
    case EditSubmission::Action::refuseNoContent:
      showError(ChatComposeBarStrings::of(this).composeBarKeepAttachmentOrText());
      co_return;
    case EditSubmission::Action::close:
      sink_->cancelEditing();
      co_return;
    case EditSubmission::Action::send:
      break;
  }
  std::optional<ChatErrorReason> refused;
  try {
    auto editing = sink_->editMessage(*message.id, plan.text, plan.keptIds);
    co_await editing;
  } catch (const ChatException& e) {
    refused = e.reason();
  } catch (const std::exception& e) {
    // Not one the member can act on: the edit stays open and the failure goes to the console.
    foundation::debugPrint(QStringLiteral("[ChatComposeBar] edit failed: ") + QString::fromUtf8(e.what()));
    co_return;
  }
  if (!alive) co_return;
  if (refused) {
    const ChatComposeBarStrings strings = ChatComposeBarStrings::of(this);
    showError(plan.keptIds && *refused == ChatErrorReason::unknown ? strings.composeBarAttachmentsChanged()
                                                                   : strings.composeBarEditFailed());
    co_return;
  }
  sink_->cancelEditing();
}

QCoro::Task<> ChatComposeBar::sendVoice(VoiceRecording recording) {
  auto alive = lifetime_.token();
  std::exception_ptr failure;
  try {
    auto sending = sink_->sendVoice(recording.durationMs, recording.path, recording.waveform);
    co_await sending;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && alive) handleMediaError(failure);
}

}  // namespace halvoren
