// The chat-drawn parts of the appearance screen: the preview of two bubbles on the chosen background and the
// strip of background swatches. Chats paint both, so the app supplies them when it makes its container;
// without them the screen shows the text size and the theme alone.
//
//   const SettingsAppearanceChatViews views = container.read(settingsAppearanceChatViewsProvider);
//   if (views.preview) column->addWidget(views.preview(incoming, outgoing, column));
//
// Each builder returns a new widget that follows the appearance settings by itself. UI thread only.
#pragma once

#include "foundation/di/provider.h"

#include <QtCore/QString>

#include <functional>

class QWidget;

namespace halvoren {

struct SettingsAppearanceChatViews {
  std::function<QWidget*(QString incoming, QString outgoing, QWidget* parent)> preview;
  std::function<QWidget*(QWidget* parent)> backgrounds;
};

extern const foundation::Provider<SettingsAppearanceChatViews> settingsAppearanceChatViewsProvider;

}  // namespace halvoren
