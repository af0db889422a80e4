#include "app/features/chat/compose_bar/chat_compose_bar.h"

#include "app/core/ui/inputs/focus_node.h"
#include "app/core/ui/inputs/text_editing_controller.h"
#include "app/features/chat/composer/chat_composer.h"

#include <QtWidgets/QVBoxLayout>

namespace halvoren {

ChatComposeBar::ChatComposeBar(foundation::ProviderContainer& container, const ChatArgs& args,
                               QWidget* parent)
    : QWidget(parent),
      container_(container),
      args_(args),
      scope_(container, this),
      text_(std::make_unique<TextEditingController>()),
      focus_(std::make_unique<FocusNode>()) {
  setObjectName("chat-compose-bar");
  composer_ = new ChatComposer(container, text_.get(), focus_.get(), this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(composer_);
}

ChatComposeBar::~ChatComposeBar() = default;

QCoro::Task<> ChatComposeBar::seeded() { co_return; }

QCoro::Task<> ChatComposeBar::pasteFiles(QStringList paths) {
  Q_UNUSED(paths);
  co_return;
}

bool ChatComposeBar::isEditing() const { return false; }

bool ChatComposeBar::canPost() const { return true; }

void ChatComposeBar::focusComposer() { focus_->requestFocus(); }

void ChatComposeBar::insertText(const QString& text) {
  auto value = text_->value();
  value.text.insert(value.cursor, text);
  value.cursor += text.size();
  text_->setValue(value);
}

}  // namespace halvoren
