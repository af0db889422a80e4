// IdeaMediaPicker: how the idea form asks the system for photos (several at once) and for one video. The
// default opens the system's file dialog; tests put their own in the container.
//
//   QStringList photos = co_await container.read(ideaMediaPickerProvider).pickImages();
//
// A throw is a picker failure; an empty result means the user picked nothing. UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QStringList>

#include <functional>
#include <optional>

namespace halvoren {

struct IdeaMediaPicker {
  std::function<QCoro::Task<QStringList>()> pickImages;
  std::function<QCoro::Task<std::optional<QString>>()> pickVideo;
};

extern const foundation::Provider<IdeaMediaPicker> ideaMediaPickerProvider;

}  // namespace halvoren
