// ScanQrScreen: "/contacts/scan", the QR scanner. Each scanned text goes where it belongs: a scan link
// (profile link + "#k=" token) opens the scanned-contact screen and then the chat it ended in; a profile
// link opens the scanned user sheet, whose outcome is told in a toast; in link mode any product link opens
// its screen; in username mode the screen closes with the scanned handle; anything else gets "That doesn't
// look like a Halvoren link" and scanning goes on. While one text is handled, further ones are dropped.
//
// This desktop has no camera scanner (the inert QrScanner port): the screen shows the notice that points to
// the mobile app; texts still arrive through the port, which is how tests feed them.
//
//   auto* screen = new ScanQrScreen(container, RouteArguments::scanQrFlags(state));
//   screen->handleScannedText(u"https://halvoren.app/anna#k=a.b.c"_s);
//
// Keys: "scan-qr-screen", "scan-qr-notice". UI thread only; the container outlives the screen.
#pragma once

#include "app/features/contacts/application/scan_text_route.h"

#include "foundation/async/lifetime.h"
#include "foundation/async/task.h"
#include "foundation/di/consumer_scope.h"
#include "foundation/di/provider_container.h"
#include "foundation/ports/qr_scanner.h"
#include "foundation/reactive/subscription.h"

#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

namespace halvoren {

class ScanQrScreen : public QWidget {
  Q_OBJECT

 public:
  ScanQrScreen(foundation::ProviderContainer& container, ScanQrMode mode, QWidget* parent = nullptr);
  ~ScanQrScreen() override;

  // One scanned text, or none for a capture without a code.
  void handleScannedText(const std::optional<QString>& raw);
  bool busy() const { return busy_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QCoro::Task<> showScannedToken(QString token);
  QCoro::Task<> openLinkTarget(QString location);
  QCoro::Task<> showResult(QString username);
  void back();

  foundation::ConsumerScope scope_;
  foundation::Lifetime lifetime_;
  ScanQrMode mode_;
  std::shared_ptr<foundation::QrScanner> scanner_;
  foundation::Subscription detections_;
  bool busy_ = false;
};

}  // namespace halvoren
