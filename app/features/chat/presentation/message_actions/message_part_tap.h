// MessagePartTap: what a tap on a part of a message row asks for, read from the part's name as the bubble
// gives it ("reaction:👍", "poll-option:7", "media:2", "link:https://…", "mention:anna", "retry", …).
//
//   const MessagePartTap tap = parseMessagePart(part);
//   if (tap.kind == MessagePartTap::Kind::reaction) toggle(tap.text);
//
// A part with a number that does not read as one is Kind::none. Pure; any thread.
#pragma once

#include <QtCore/QString>

namespace halvoren {

struct MessagePartTap {
  enum class Kind {
    none,
    reaction,     // text: the emoji
    retry,        // an own failed message
    unsupported,  // a kind this version cannot show
    replyQuote,   // the quoted message
    comments,     // a channel post's comments
    pollOption,   // number: the option id
    pollResults,  // who voted
    media,        // number: the item's index in the message
    file,
    link,            // text: the address
    mention,         // text: the handle
    contact,         // a shared contact's card
    sender,          // the sender's name or avatar
    questionAnswer,  // "Answer the author" of a question
  };
  Kind kind = Kind::none;
  QString text;
  qint64 number = 0;

  bool operator==(const MessagePartTap&) const = default;
};

MessagePartTap parseMessagePart(const QString& part);

}  // namespace halvoren
