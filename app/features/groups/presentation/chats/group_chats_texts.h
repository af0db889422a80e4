// The texts of a group chat action that failed: the server's message, else "Check your connection and try
// again."; the link screen and the create screen first name the refusals they expect by their reason.
//
//   showAppToast(this, groupChatsBindFailureText(s, *refused), {.kind = FeedbackKind::error});
//
// Pure; texts are made on the UI thread like every catalogue text.
#pragma once

#include "app/features/groups/domain/groups_exception.h"

#include <QtCore/QString>

namespace halvoren {

class GroupsChatsStrings;

QString groupChatsFailureText(const GroupsChatsStrings& texts, const GroupsException& failure);
// A chat another group owns, one the server will not link, one with an outsider in it; else as above.
QString groupChatsBindFailureText(const GroupsChatsStrings& texts, const GroupsException& failure);
// A chat without an owner (no leader chosen and the creator not joining); else as above.
QString groupChatsCreateFailureText(const GroupsChatsStrings& texts, const GroupsException& failure);

}  // namespace halvoren
