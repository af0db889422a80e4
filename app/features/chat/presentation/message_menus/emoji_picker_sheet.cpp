#include "app/features/chat/presentation/message_menus/emoji_picker_sheet.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/chat/presentation/composer/emoji_composer_panel.h"
#include "app/features/chat/presentation/message_menus/floating_card_sheet.h"

#include <QtWidgets/QVBoxLayout>

#include <any>

namespace halvoren {

namespace {

constexpr double kPickerHeightShare = 0.6;

// The title, centred and semibold, above the picker, which takes the rest of the card.
// Built inside `window` (not shown there) so that the picker reads its texts in the window's language; the
// card takes it over.
QWidget* emojiPickerSheetContent(QWidget* window, foundation::ProviderContainer& container,
                                 const QString& title, EmojiComposerPanel** panel) {
  auto* content = new QWidget(window);
  content->setObjectName(QStringLiteral("emoji-picker"));
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(0, 14, 0, 4);
  column->setSpacing(6);
  auto* heading =
      new KitLabel(title, TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; });
  heading->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  column->addWidget(heading);
  *panel = new EmojiComposerPanel(container, content, EmojiComposerPanel::Frame::plain);
  column->addWidget(*panel, 1);
  return content;
}

}  // namespace

QCoro::Task<std::optional<QString>> showEmojiPickerSheet(QPointer<QWidget> context,
                                                         foundation::ProviderContainer& container,
                                                         QString title) {
  if (!context) co_return std::nullopt;
  EmojiComposerPanel* panel = nullptr;
  QWidget* content = emojiPickerSheetContent(context->window(), container, title, &panel);
  ModalRoute* route = openFloatingCardSheet(context, content, {.heightShare = kPickerHeightShare});
  if (!route) {
    delete content;
    co_return std::nullopt;
  }
  panel->setOnSelected([panel](const QString& emoji) {
    if (auto* r = ModalRoute::of(panel)) r->close(std::any(emoji));
  });
  auto closed = route->result();
  const std::any value = co_await closed;
  if (const auto* emoji = std::any_cast<QString>(&value)) co_return *emoji;
  co_return std::nullopt;
}

}  // namespace halvoren
