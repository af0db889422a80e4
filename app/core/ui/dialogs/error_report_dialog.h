// ErrorReportDialog: shows an unexpected error and lets the user copy its technical details or send a report
// to the developers. While the report is being sent both buttons do nothing; the dialog closes by itself when
// the sending ends, whether it succeeded or not (a failure is rethrown to whoever awaited report()).
//
//   co_await presentErrorReportDialog(this, {.code = e.code, .requestId = e.requestId, .message = e.message},
//                                     [repo, error, route]() { return repo->reportUnexpected(error, route);
//                                     }, container.read(clipboardProvider));
//
// The screens of the app open it through showErrorReportDialog (app/core/navigation/error_report), which
// supplies the report action, the clipboard and the toasts that follow a report.
//
// Keys: "error-report-copy" (details chip), "error-report-send", "error-report-close".
//
// UI thread only. Lives in a modal route; report() checks the dialog's lifetime after its await.
#pragma once

#include "foundation/async/lifetime.h"
#include "foundation/ports/clipboard.h"

#include "foundation/async/task.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace halvoren {

class PrimaryButton;
class KitTextButton;
class TapTarget;

// What the dialog shows of an unexpected error (the code, request id and message of UnexpectedUiError).
struct ErrorReportDetails {
  std::optional<QString> code;
  std::optional<QString> requestId;
  std::optional<QString> message;
};

// The technical details line: code and request id, those present, joined by " · ".
QString errorTechnicalDetails(const ErrorReportDetails& error);
// The text copied to the clipboard: "code: …", "requestId: …", "message: …" lines for the parts present.
QString errorDetailsForClipboard(const ErrorReportDetails& error);

class ErrorReportDialog : public QWidget {
  Q_OBJECT

 public:
  using ReportCallback = std::function<QCoro::Task<>()>;

  // The details are copied through `clipboard`; without one the chip copies nothing.
  ErrorReportDialog(ErrorReportDetails error, ReportCallback report,
                    std::shared_ptr<foundation::Clipboard> clipboard, QWidget* parent = nullptr);

  // Sends the report (the send button's action): ignored while sending.
  QCoro::Task<> report();
  // Puts the details on the clipboard and, once the clipboard has taken them, confirms with a toast. A
  // clipboard that refuses fails the task and shows nothing.
  QCoro::Task<> copyDetails();
  bool isSending() const { return sending_; }

  int widthFor(int windowWidth) const;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct Layout {
    QRectF plate;
    QRectF title;
    QRectF message;
    QRect chip;
    QRect send;
    QRect close;
    double height = 0;
  };
  Layout layoutFor(double width) const;
  QString messageText() const;
  void setSending(bool sending);
  void closeDialog();
  void retranslate();

  ErrorReportDetails error_;
  ReportCallback report_;
  std::shared_ptr<foundation::Clipboard> clipboard_;
  bool sending_ = false;
  TapTarget* chip_ = nullptr;
  PrimaryButton* send_;
  KitTextButton* close_;
  foundation::Lifetime lifetime_;
};

// Opens the dialog over the window of `context`; completes when it closes.
QCoro::Task<> presentErrorReportDialog(QWidget* context, ErrorReportDetails error,
                                       ErrorReportDialog::ReportCallback report,
                                       std::shared_ptr<foundation::Clipboard> clipboard);

}  // namespace halvoren
