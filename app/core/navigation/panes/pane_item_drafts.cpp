#include "app/core/navigation/panes/pane_item_drafts.h"

#include "app/core/auth/auth_state_controller.h"

#include "foundation/di/ref.h"

namespace halvoren {

using namespace Qt::StringLiterals;

int PaneItemDrafts::attach(const QString& key, Source source) {
  const int handle = nextHandle_++;
  live_.append(Live{handle, key, std::move(source)});
  return handle;
}

void PaneItemDrafts::detach(int handle, bool keep) {
  for (qsizetype i = 0; i < live_.size(); ++i) {
    if (live_[i].handle != handle) continue;
    const Live gone = live_.takeAt(i);
    if (!keep) return;
    std::any draft = gone.source ? gone.source() : std::any();
    if (draft.has_value()) {
      kept_.insert(gone.key, std::move(draft));
    } else {
      kept_.remove(gone.key);  // what it held was taken back by the user
    }
    return;
  }
}

std::any PaneItemDrafts::draftOf(const QString& key, int except) const {
  for (qsizetype i = live_.size() - 1; i >= 0; --i) {
    const Live& screen = live_[i];
    if (screen.key != key || screen.handle == except || !screen.source) continue;
    std::any draft = screen.source();
    if (draft.has_value()) return draft;
  }
  return kept_.value(key);
}

void PaneItemDrafts::drop(const QString& key) {
  kept_.remove(key);
  // A screen of the item still there gives nothing more: its draft is over too.
  for (Live& screen : live_) {
    if (screen.key == key) screen.source = {};
  }
}

const foundation::Provider<std::shared_ptr<PaneItemDrafts>> paneItemDraftsProvider =
    foundation::Provider<std::shared_ptr<PaneItemDrafts>>::keepAlive(
        u"paneItemDraftsProvider"_s, [](foundation::Ref& ref) {
          // A new session (another user, another workspace) starts with an empty book.
          ref.watch(authStateControllerProvider);
          return std::make_shared<PaneItemDrafts>();
        });

}  // namespace halvoren
