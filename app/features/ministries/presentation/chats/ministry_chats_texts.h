// The texts of a ministry chat action that failed: the server's message, else "Check your connection and try
// again."; linking and creating first name the refusals they expect by their reason.
//
//   showAppToastVia(overlay, ministryChatsBindFailureText(s, *refused), {.kind = FeedbackKind::error});
//
// Pure; texts are made on the UI thread like every catalogue text.
#pragma once

#include "app/features/ministries/domain/ministries_exception.h"

#include <QtCore/QString>

namespace halvoren {

class MinistriesChatsStrings;

QString ministryChatsFailureText(const MinistriesChatsStrings& texts, const MinistriesException& failure);
// A chat another ministry owns, one the server will not link, one with an outsider in it; else as above.
QString ministryChatsBindFailureText(const MinistriesChatsStrings& texts, const MinistriesException& failure);
// A chat without an owner (no leader chosen and the creator not joining); else as above.
QString ministryChatsCreateFailureText(const MinistriesChatsStrings& texts,
                                       const MinistriesException& failure);

}  // namespace halvoren
