// The icon font's glyphs of a church's public page, and the glyph of a question topic's icon key.
//
//   new ShowcaseIconTile(questionTopicIcon(topic.icon), accent);   // "heart" → heart; "Heart" → question mark
//   new ShowcaseActionRow(ShowcaseGlyphs::usersThree, s.groups(), …);   // small groups
//
// Pure; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>

namespace halvoren {

// Code points of the bundled icon font (regular face).
namespace ShowcaseGlyphs {
inline constexpr char32_t question = 0xE3E8;
inline constexpr char32_t chatCircle = 0xE168;
inline constexpr char32_t chatsCircle = 0xE17C;
inline constexpr char32_t microphone = 0xE326;
inline constexpr char32_t handsPraying = 0xECC8;
inline constexpr char32_t handWaving = 0xE580;
inline constexpr char32_t heart = 0xE2A8;
inline constexpr char32_t users = 0xE4D6;
inline constexpr char32_t usersThree = 0xE68E;
inline constexpr char32_t bookOpenText = 0xE8F2;
inline constexpr char32_t church = 0xECEA;
inline constexpr char32_t baby = 0xE774;
inline constexpr char32_t lifebuoy = 0xE63A;
}  // namespace ShowcaseGlyphs

// The glyph of a topic's icon key, compared exactly (letter case counts): "question", "chat-circle",
// "chats-circle", "microphone" or "mic", "hands-praying", "hand-waving", "heart", "users", "users-three",
// "book-open-text", "church", "baby", "lifebuoy"; any other key, or none, gives the question mark.
char32_t questionTopicIcon(const std::optional<QString>& key);

}  // namespace halvoren
