// ChatComposeBar: the bottom bar of a conversation — the composer bound to the chat's controller: the draft
// restored and saved, texts, media, files, voice notes, contacts and polls sent, replies and edits.
//
//   auto* bar = new ChatComposeBar(container, args, this);
//   co_await bar->seeded();                 // the draft is in the composer
//   co_await bar->pasteFiles({path});       // dropped or handed-over files
//
// UI thread only; the container must outlive the bar.
#pragma once

#include "app/features/chat/open/chat_args.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"

#include <QtWidgets/QWidget>

#include <memory>

namespace halvoren {

class ChatComposer;
class FocusNode;
class TextEditingController;

class ChatComposeBar : public QWidget {
  Q_OBJECT

 public:
  ChatComposeBar(foundation::ProviderContainer& container, const ChatArgs& args, QWidget* parent = nullptr);
  // Cancels the draft timer and saves the draft (the pre-edit text while editing).
  ~ChatComposeBar() override;

  // Completes once the draft (or the opener's composer text after it) is in the composer.
  QCoro::Task<> seeded();
  // Pasted, dropped and handed-over files.
  QCoro::Task<> pasteFiles(QStringList paths);
  bool isEditing() const;
  bool canPost() const;
  void focusComposer();
  // Puts the text at the caret, e.g. an emoji chosen elsewhere.
  void insertText(const QString& text);

  ChatComposer* composer() const { return composer_; }

 private:
  foundation::ProviderContainer& container_;
  ChatArgs args_;
  foundation::ConsumerScope scope_;
  std::unique_ptr<TextEditingController> text_;
  std::unique_ptr<FocusNode> focus_;
  ChatComposer* composer_;
  foundation::Lifetime lifetime_;
};

}  // namespace halvoren
