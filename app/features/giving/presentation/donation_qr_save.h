// Saving the payment QR code as a PNG file the user picks.
//
// saveDonationQr renders the payload (renderDonationQrPng), asks where to save it under the suggested name
// "<base name>.png", writes the file (created or replaced, flushed to disk) and tells the outcome by a toast
// in the given overlay, so that it shows even when the sheet closed meanwhile. A cancelled dialog says
// nothing; every failure shows the failure text as a plain information toast. It never fails itself.
//
//   co_await saveDonationQr(t.givingDonationQrSaveFailed(), u"donation-qr-grace"_s, AppOverlay::of(this),
//                           payload, t.givingDonationQrSaved(), container.read(donationQrSavePathChooserProvider),
//                           window());
//
// donationQrSavePathChooserProvider is the save-file dialog: the path chosen for a suggested file name, or none
// when cancelled; tests give their own. UI thread only.
#pragma once

#include "foundation/async/task.h"
#include "foundation/di/provider.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <optional>

class QWidget;

namespace halvoren {

class AppOverlay;

using DonationQrSavePathChooser =
    std::function<std::optional<QString>(QWidget* context, const QString& suggestedFileName)>;
extern const foundation::Provider<DonationQrSavePathChooser> donationQrSavePathChooserProvider;

QCoro::Task<> saveDonationQr(QString failureText, QString fileBaseName, QPointer<AppOverlay> overlay,
                             QString payload, QString successText, DonationQrSavePathChooser chooser,
                             QPointer<QWidget> context);

}  // namespace halvoren
