// Arrival prompts: at most one prompt per home shell — the app rating prompt, or else the password nudge —
// run once after the shell's first frame. Both prompts belong to other areas (settings, sign-in), which plug
// them in through the ports of app/core/prompts/arrival_prompt_ports.h; without a port its step is skipped.
// The store review that a 5-star rating asks for goes through StoreReview, which does nothing on the desktop.
//
//   ArrivalPromptHost host{.context = shell, .mounted = [p = QPointer(shell)] { return !p.isNull(); }, …};
//   foundation::spawn(runArrivalPrompts(ports, host), u"[HomeShell]"_s);
//
// Never throws: failures are printed ("HomeShell: app-rating prompt skipped: …", "HomeShell: password nudge
// skipped: …"); a failed rating step lets the nudge run. UI thread only.
#pragma once

#include "app/core/prompts/arrival_prompt_ports.h"

#include "foundation/async/task.h"

#include <QtCore/QString>

#include <any>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace halvoren::foundation {
class Clock;
}  // namespace halvoren::foundation

namespace halvoren {

struct ArrivalPromptPorts {
  std::shared_ptr<AppRatingPrompt> rating;
  std::shared_ptr<PasswordNudgePrompt> nudge;
  std::shared_ptr<StoreReview> storeReview;
  std::shared_ptr<foundation::Clock> clock;
};

// What the prompts need of the shell. `mounted` is asked after every wait.
struct ArrivalPromptHost {
  QWidget* context = nullptr;
  std::function<bool()> mounted;
  std::function<void(const QString& message)> showThanks;
  std::function<void(const QString& location, std::any extra)> push;
  QString thanksText;
};

inline constexpr auto kRatingPromptDelay = std::chrono::seconds(4);
inline constexpr auto kPasswordNudgeDelay = std::chrono::seconds(2);

QCoro::Task<> runArrivalPrompts(ArrivalPromptPorts ports, ArrivalPromptHost host);

}  // namespace halvoren
