#include "app/features/chat/message_menus/emoji_picker_sheet.h"

#include "app/core/theme/text_styles.h"
#include "app/core/theme/theme_lookup.h"
#include "app/core/ui/common/kit_label.h"
#include "app/features/chat/message_menus/floating_card_sheet.h"
#include "app/features/chat/message_menus/reaction_bar.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <any>

namespace halvoren {

namespace {

constexpr int kColumns = 8;
constexpr double kPickerHeightShare = 0.6;

}  // namespace

const QStringList& emojiPickerChoices() {
  static const QStringList choices =
      QStringLiteral(
          "👍 ❤️ 😂 😮 😢 🙏 😀 😃 😄 😁 😆 😅 🤣 😊 😇 🙂 😉 😍 🥰 "
          "😘 "
          "😋 "
          "😎 "
          "🤩 "
          "🥳 "
          "😏 "
          "😌 🤔 🤗 🤭 😐 😴 😬 🙄 😳 🥺 😭 😤 😡 🤯 😱 🤝 👏 🙌 👋 "
          "✌️ "
          "👌 "
          "💪 🔥 "
          "✨ 🎉 🎊 💯 ✅ ❌ ⭐ 🌟 💡 📌 🕊️ ⛪ 📖 🎵 🎶 🌷 🌹 🌻 ☀️ "
          "🌈 "
          "🍰 "
          "☕ "
          "🍎 "
          "🎁 "
          "💙 💚 💛 🧡 💜 🤍 💔")
          .split(QLatin1Char(' '), Qt::SkipEmptyParts);
  return choices;
}

EmojiPickerGrid::EmojiPickerGrid(QString title, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("emoji-picker"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 14, 12, 12);
  column->setSpacing(10);
  auto* heading =
      new KitLabel(title, TextStyles::headline, [](const QWidget* w) { return kitColors(w).labelPrimary; });
  heading->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  column->addWidget(heading);
  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // the wheel scrolls, as in the kit's lists
  scroll->viewport()->setAutoFillBackground(false);
  auto* cells = new QWidget;
  auto* grid = new QGridLayout(cells);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(4);
  const QStringList& choices = emojiPickerChoices();
  for (int i = 0; i < choices.size(); ++i) {
    auto* cell = new ReactionButton(choices[i], false, cells);
    cell->setObjectName(QStringLiteral("emoji-picker-") + choices[i]);
    const QString emoji = choices[i];
    cell->setOnTap([this, emoji] {
      if (onPick_) onPick_(emoji);
    });
    grid->addWidget(cell, i / kColumns, i % kColumns, Qt::AlignCenter);
  }
  grid->setRowStretch(int(choices.size()) / kColumns + 1, 1);
  scroll->setWidget(cells);
  cells->setAutoFillBackground(false);  // setWidget turns it on; the card shows through
  column->addWidget(scroll, 1);
}

QCoro::Task<std::optional<QString>> showEmojiPickerSheet(QPointer<QWidget> context, QString title) {
  if (!context) co_return std::nullopt;
  auto* grid = new EmojiPickerGrid(std::move(title));
  ModalRoute* route = openFloatingCardSheet(context, grid, {.heightShare = kPickerHeightShare});
  if (!route) {
    delete grid;
    co_return std::nullopt;
  }
  grid->setOnPick([grid](const QString& emoji) {
    if (auto* r = ModalRoute::of(grid)) r->close(std::any(emoji));
  });
  auto closed = route->result();
  const std::any value = co_await closed;
  if (const auto* emoji = std::any_cast<QString>(&value)) co_return *emoji;
  co_return std::nullopt;
}

}  // namespace halvoren
