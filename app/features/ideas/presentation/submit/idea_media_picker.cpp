#include "app/features/ideas/presentation/submit/idea_media_picker.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

// Modal dialogs of the system: the UI thread waits in them as it does for any native file dialog.
QCoro::Task<QStringList> pickImagesWithDialog() {
  co_return QFileDialog::getOpenFileNames(QApplication::activeWindow(), QString(), QString(),
                                          u"Images (*.png *.jpg *.jpeg *.webp *.heic *.gif *.bmp)"_s);
}

QCoro::Task<std::optional<QString>> pickVideoWithDialog() {
  const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), QString(), QString(),
                                                    u"Videos (*.mp4 *.mov *.m4v *.webm *.mkv *.avi)"_s);
  if (path.isEmpty()) co_return std::nullopt;
  co_return std::optional<QString>(path);
}

}  // namespace

const foundation::Provider<IdeaMediaPicker> ideaMediaPickerProvider =
    foundation::Provider<IdeaMediaPicker>::keepAlive(u"ideaMediaPickerProvider"_s, [](foundation::Ref&) {
      return IdeaMediaPicker{.pickImages = &pickImagesWithDialog, .pickVideo = &pickVideoWithDialog};
    });

}  // namespace halvoren
