#include "foundation/ports/image_picker.h"

namespace halvoren::foundation {

QCoro::Task<std::optional<CroppedFile>> PassthroughImageCropper::crop(QString sourcePath, CropSettings) {
  co_return CroppedFile{sourcePath};
}

}  // namespace halvoren::foundation
