// ChannelActionOutcome: what a change made on a channel's information screen came to. The screen turns it
// into a toast, or leaves the channel after leftChannel.
//
//   if (co_await controller->leave() == ChannelActionOutcome::leftChannel) router.go(u"/home"_s);
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

enum class ChannelActionOutcome {
  success,
  failure,      // any other failure, or another change of the same kind is still running
  lastOwner,    // the server refused: the user is the channel's last owner
  leftChannel,  // the user has left the channel
};

// "ChannelActionOutcome.<name>".
QString toString(ChannelActionOutcome outcome);

}  // namespace halvoren
