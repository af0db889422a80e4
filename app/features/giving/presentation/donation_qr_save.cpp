#include "app/features/giving/presentation/donation_qr_save.h"

#include "app/core/platform/dialog_folders.h"
#include "app/core/ui/feedback/show_app_toast.h"
#include "app/core/ui/overlay/app_overlay.h"
#include "app/features/giving/presentation/donation_qr_image.h"

#include <QtCore/QDir>
#include <QtCore/QSaveFile>
#include <QtWidgets/QFileDialog>

namespace halvoren {

using namespace Qt::StringLiterals;

namespace {

bool writeDonationQrFile(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  if (file.write(bytes) != bytes.size()) {
    file.cancelWriting();
    return false;
  }
  return file.commit();
}

}  // namespace

const foundation::Provider<DonationQrSavePathChooser> donationQrSavePathChooserProvider =
    foundation::Provider<DonationQrSavePathChooser>::keepAlive(
        u"donationQrSavePathChooserProvider"_s, [](foundation::Ref&) -> DonationQrSavePathChooser {
          return [](QWidget* context, const QString& suggested) -> std::optional<QString> {
            const QString chosen =
                QFileDialog::getSaveFileName(context ? context->window() : nullptr, QString(),
                                             QDir(downloadsFolder()).filePath(suggested));
            if (chosen.isEmpty()) return std::nullopt;
            return chosen;
          };
        });

QCoro::Task<> saveDonationQr(QString failureText, QString fileBaseName, QPointer<AppOverlay> overlay,
                             QString payload, QString successText, DonationQrSavePathChooser chooser,
                             QPointer<QWidget> context) {
  const std::optional<QByteArray> png = renderDonationQrPng(payload);
  if (!png) {
    showAppToastVia(overlay, failureText);
    co_return;
  }
  std::optional<QString> path;
  try {
    path = chooser(context, fileBaseName + u".png"_s);
  } catch (const std::exception&) {
    showAppToastVia(overlay, failureText);
    co_return;
  }
  if (!path) co_return;
  if (!writeDonationQrFile(*path, *png)) {
    showAppToastVia(overlay, failureText);
    co_return;
  }
  showAppToastVia(overlay, successText, {.kind = FeedbackKind::success});
}

}  // namespace halvoren
