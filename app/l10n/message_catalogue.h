// MessageCatalogue: the language-independent half of AppLocalizations — it holds one language's table of
// texts and turns a key's entry into the text to show (plain texts, arguments, plural and select forms).
//
// The generated AppLocalizations derives from it and gives each key a member; nothing else should:
//
//   QString AppLocalizations::chatGroupParticipantsCount(qint64 count) const {
//     return plural(17, count, {QString::number(count)});
//   }
//
// A table is one flat array of templates per language, and per key a slot {offset, count} into it:
//   plain or with arguments: 1 template;
//   plural: 7 templates in PluralSlot order, nullptr where the key has no such form;
//   select: the "other" template, then pairs of case key and template.
// In a template, the character U+0010 + i stands for the i-th argument.
//
// Immutable after construction but for the language rules, built once on first use; texts are built on the UI
// thread.
#pragma once

#include <QtCore/QString>

#include <cstdint>
#include <initializer_list>
#include <memory>

namespace halvoren {

struct MessageSlot {
  std::uint32_t offset;
  std::uint16_t count;
};

struct MessageTable {
  const char16_t* const* parts;
  const MessageSlot* index;
  int size;
};

class MessageCatalogue {
 public:
  // The canonical name of the language ("en", "ru"); also the locale of its plural rules and number forms.
  const QString& localeName() const { return localeName_; }

  // Where a plural's forms sit in its slot; the generator writes them in this order.
  enum PluralSlot { kZero = 0, kExactlyOne, kOne, kTwo, kFew, kMany, kOther, kPluralSlots };

 protected:
  // The language's plural rules and number formats are read when a plural or a compact number first needs
  // them; that use throws halvoren::Error when ICU has no plural rules for `localeName`.
  MessageCatalogue(QString localeName, MessageTable table);
  ~MessageCatalogue();
  MessageCatalogue(const MessageCatalogue&) = default;
  MessageCatalogue& operator=(const MessageCatalogue&) = default;

  QString text(int id) const;
  QString format(int id, std::initializer_list<QString> args) const;
  // The form for `count`: zero form for 0, the "=1" or one form for 1, the two form for 2 (each only where
  // the key has it), else the form of the language's plural category, falling back to the other form.
  QString plural(int id, qint64 count, std::initializer_list<QString> args) const;
  // The case for `key`; an unknown key is tried once more with the part after its last full stop (a value
  // printed as "Type.value" finds "value"), then the "other" case is used.
  QString select(int id, const QString& key, std::initializer_list<QString> args) const;
  // `count` in the language's short compact decimal form ("1.5K").
  QString compact(qint64 count) const;

 private:
  struct LanguageRules;

  const char16_t* const* partsOf(int id, int expectedCount) const;
  const LanguageRules& rules() const;

  QString localeName_;
  MessageTable table_;
  std::shared_ptr<LanguageRules> rules_;  // shared by copies, built once
};

}  // namespace halvoren
