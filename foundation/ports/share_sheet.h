// ShareSheet: the system's "share" menu for a text, anchored next to the element that asked.
//
//   co_await sheet->shareText(u"https://…/invite/abc"_s, QRect(origin, size));   // throws when it cannot
//   open
//
// DesktopShareSheet is the desktop's: Windows has its own share menu (wired by the Windows runner); where the
// platform has none, the text is placed on the clipboard, which is what sharing a text means there, and the
// outcome says so (copied), for the caller to tell the user.
// FakeShareSheet records the requests. UI thread only.
#pragma once

#include "foundation/ports/clipboard.h"

#include "foundation/async/task.h"

#include <QtCore/QList>
#include <QtCore/QRect>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace halvoren::foundation {

// How a shared text left: through the system's share menu, or onto the clipboard where there is none.
enum class ShareOutcome { shown, copied };

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Completes when the platform has answered; what the user chose in a menu is not reported.
  virtual QCoro::Task<ShareOutcome> shareText(QString text, std::optional<QRect> anchor) = 0;
};

class DesktopShareSheet final : public ShareSheet {
 public:
  explicit DesktopShareSheet(std::shared_ptr<Clipboard> clipboard) : clipboard_(std::move(clipboard)) {}
  QCoro::Task<ShareOutcome> shareText(QString text, std::optional<QRect> anchor) override;

 private:
  std::shared_ptr<Clipboard> clipboard_;
};

class FakeShareSheet final : public ShareSheet {
 public:
  struct Request {
    QString text;
    std::optional<QRect> anchor;
  };
  QList<Request> requests;
  bool fail = false;
  ShareOutcome outcome = ShareOutcome::shown;
  QCoro::Task<ShareOutcome> shareText(QString text, std::optional<QRect> anchor) override {
    requests.push_back({text, anchor});
    if (fail) throw Error(QStringLiteral("Share sheet unavailable"));
    co_return outcome;
  }
};

}  // namespace halvoren::foundation
