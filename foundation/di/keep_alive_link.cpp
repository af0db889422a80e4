#include "foundation/di/keep_alive_link.h"

#include "foundation/di/keep_alive_link_state.h"
#include "foundation/di/provider_element.h"

namespace halvoren::foundation {

void KeepAliveLink::close() {
  if (!state_ || !state_->open) return;
  state_->open = false;
  if (state_->build) state_->element->releaseKeepAlive();
}

bool KeepAliveLink::isOpen() const { return state_ && state_->open && state_->build; }

}  // namespace halvoren::foundation
