// FakeImagePicker: an ImagePicker for tests that "chooses" the path it is given, or cancels.
//
//   auto picker = std::make_shared<FakeImagePicker>();
//   picker->path = dir.filePath(u"me.png"_s);
//   picker->cancel = true;                 // the next picks answer none
//
// UI thread only.
#pragma once

#include "foundation/ports/image_picker.h"

namespace halvoren::foundation {

class FakeImagePicker final : public ImagePicker {
 public:
  QString path;
  bool cancel = false;
  int picks = 0;

  QCoro::Task<std::optional<QString>> pickImage() override {
    ++picks;
    if (cancel) co_return std::nullopt;
    // A copy: g++ 12 moves a member named in co_return, which would leave the picker empty for the next pick.
    std::optional<QString> picked = path;
    co_return picked;
  }
};

}  // namespace halvoren::foundation
