// mediaErrorMessage: the toast text for a failed picture, video or file send: the server's file-size and
// storage-quota refusals (and a file refused here for its size) each have their own text, anything else
// the generic one.
//
//   showAppToast(this, mediaErrorMessage(std::current_exception(), ChatComposeBarStrings::of(this)),
//                {.kind = FeedbackKind::error});
//
// Pure; any thread once the strings are built.
#pragma once

#include "app/l10n/chat_compose_bar_strings.h"

#include <QtCore/QString>

#include <exception>

namespace halvoren {

QString mediaErrorMessage(const std::exception_ptr& error, const ChatComposeBarStrings& strings);

}  // namespace halvoren
