// The folder JSON object: the form of a folder inside the folder operation queue, and of its rules.
//
//   Json j = chatFolderToJson(folder);      // "id", "kind", "title", "iconKey", "position", "rules",
//                                           // "alwaysChatIds", "neverChatIds" — always all eight, in order
//   std::optional<ChatFolderDef> f = chatFolderFromJson(j);   // none without a non-empty text "id"
//
// Reading is lenient where the client itself could have left something out (a missing kind is custom, a
// missing position 0, non-numeric chat ids are skipped) and strict about values of the wrong type, which it
// never writes: those throw ChatFolderFormatError. Pure; any thread.
#pragma once

#include "app/features/chat/domain/folders/chat_folder_def.h"
#include "app/features/chat/domain/folders/chat_folder_format_error.h"
#include "foundation/json/json.h"

#include <optional>

namespace halvoren {

// All ten keys, each true or false.
foundation::Json chatFolderRulesToJson(const ChatFolderRules& rules);
// A missing or null key is false; any other non-boolean throws ChatFolderFormatError.
ChatFolderRules chatFolderRulesFromJson(const foundation::Json& object);

foundation::Json chatFolderToJson(const ChatFolderDef& folder);
std::optional<ChatFolderDef> chatFolderFromJson(const foundation::Json& value);

}  // namespace halvoren
