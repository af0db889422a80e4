// The records of introductions: one request that another user sent to the signed-in user (InboundIntro), and
// what asking to be introduced to somebody gave (ContactIntroResult): the chat that already connects the two,
// the cross-church consent that must be accepted first, or a request now waiting for the other person.
//
//   if (const auto* consent = std::get_if<ContactIntroConsentRequired>(&result)) ask(consent->workspaceName);
//   row.title = intro.displayName();    // "Anna P." or "Anna"
//
// Plain values; any thread.
#pragma once

#include <QtCore/QString>

#include <optional>
#include <variant>

namespace halvoren {

struct InboundIntro {
  qint64 introId = 0;
  qint64 initiatorUserId = 0;
  QString firstName;
  // Each absent when the server sent none or only blanks.
  std::optional<QString> lastNameInitial;
  std::optional<QString> username;
  std::optional<QString> avatarUrl;
  std::optional<QString> draftMessagePreview;

  // "Anna P." with an initial, else the first name alone (which may be empty).
  QString displayName() const;
  bool operator==(const InboundIntro&) const = default;
};

// The text when it is present and not blank after trimming; the text itself is kept as it came.
std::optional<QString> nonBlankText(const std::optional<QString>& text);

struct ContactIntroConnected {
  qint64 chatId = 0;
  bool operator==(const ContactIntroConnected&) const = default;
};

struct ContactIntroConsentRequired {
  // The church whose guest the initiator would become; may be absent.
  std::optional<QString> connectWorkspaceName;
  bool operator==(const ContactIntroConsentRequired&) const = default;
};

struct ContactIntroPending {
  bool operator==(const ContactIntroPending&) const = default;
};

using ContactIntroResult =
    std::variant<ContactIntroConnected, ContactIntroConsentRequired, ContactIntroPending>;

}  // namespace halvoren
