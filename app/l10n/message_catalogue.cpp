#include "app/l10n/message_catalogue.h"

#include "foundation/async/error.h"

#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <mutex>
#include <optional>

namespace halvoren {

namespace {

constexpr char16_t kFirstArgument = 0x10;
constexpr char16_t kLastArgument = 0x19;

QString fromIcu(const icu::UnicodeString& text) {
  return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

QString render(const char16_t* tmpl, std::initializer_list<QString> args) {
  QString out;
  const char16_t* run = tmpl;
  const char16_t* p = tmpl;
  for (; *p; ++p) {
    if (*p < kFirstArgument || *p > kLastArgument) continue;
    out.append(QStringView(run, p - run));
    const std::size_t index = *p - kFirstArgument;
    if (index < args.size()) out.append(args.begin()[index]);
    run = p + 1;
  }
  out.append(QStringView(run, p - run));
  return out;
}

}  // namespace

// Built on first use: ICU reads the language's plural rules and number formats from its data then, which
// would otherwise cost every start the time of a first frame's worth of text.
struct MessageCatalogue::LanguageRules {
  std::once_flag built;
  std::unique_ptr<icu::PluralRules> plural;
  std::optional<icu::number::LocalizedNumberFormatter> compact;
};

MessageCatalogue::MessageCatalogue(QString localeName, MessageTable table)
    : localeName_(std::move(localeName)), table_(table), rules_(std::make_shared<LanguageRules>()) {}

const MessageCatalogue::LanguageRules& MessageCatalogue::rules() const {
  // A failed build throws out of call_once, which leaves the flag unset: the next use tries again.
  std::call_once(rules_->built, [this] {
    const icu::Locale locale(localeName_.toUtf8().constData());
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::PluralRules> plural(icu::PluralRules::forLocale(locale, status));
    if (U_FAILURE(status) || !plural) {
      throw Error(
          QStringLiteral("No plural rules for the locale \"%1\": %2").arg(localeName_, u_errorName(status)));
    }
    rules_->compact =
        icu::number::NumberFormatter::withLocale(locale).notation(icu::number::Notation::compactShort());
    rules_->plural = std::move(plural);
  });
  return *rules_;
}

MessageCatalogue::~MessageCatalogue() = default;

const char16_t* const* MessageCatalogue::partsOf(int id, int expectedCount) const {
  if (id < 0 || id >= table_.size) {
    throw Error(QStringLiteral("Text %1 is not in the \"%2\" catalogue").arg(id).arg(localeName_));
  }
  const MessageSlot slot = table_.index[id];
  if (slot.count < expectedCount) {
    throw Error(
        QStringLiteral("Text %1 of the \"%2\" catalogue has the wrong shape").arg(id).arg(localeName_));
  }
  return table_.parts + slot.offset;
}

QString MessageCatalogue::text(int id) const { return QString::fromUtf16(partsOf(id, 1)[0]); }

QString MessageCatalogue::format(int id, std::initializer_list<QString> args) const {
  return render(partsOf(id, 1)[0], args);
}

QString MessageCatalogue::plural(int id, qint64 count, std::initializer_list<QString> args) const {
  const char16_t* const* forms = partsOf(id, kPluralSlots);
  const char16_t* chosen = nullptr;
  if (count == 0) chosen = forms[kZero];
  if (!chosen && count == 1) chosen = forms[kExactlyOne] ? forms[kExactlyOne] : forms[kOne];
  if (!chosen && count == 2) chosen = forms[kTwo];
  if (!chosen) {
    // Counts are integers; as doubles they stay exact up to 2^53, far beyond any count shown.
    const QString category = fromIcu(rules().plural->select(static_cast<double>(count)));
    if (category == u"zero") {
      chosen = forms[kZero];
    } else if (category == u"one") {
      chosen = forms[kOne];  // the "=1" text belongs to the count 1 alone, never to 21 or 101
    } else if (category == u"two") {
      chosen = forms[kTwo] ? forms[kTwo] : forms[kFew];
    } else if (category == u"few") {
      chosen = forms[kFew];
    } else if (category == u"many") {
      chosen = forms[kMany];
    }
  }
  if (!chosen) chosen = forms[kOther];
  return render(chosen, args);
}

QString MessageCatalogue::select(int id, const QString& key, std::initializer_list<QString> args) const {
  const char16_t* const* cases = partsOf(id, 1);
  const int pairs = (table_.index[id].count - 1) / 2;
  auto find = [&](QStringView wanted) -> const char16_t* {
    for (int i = 0; i < pairs; ++i) {
      if (QStringView(cases[1 + 2 * i]) == wanted) return cases[2 + 2 * i];
    }
    return nullptr;
  };
  const char16_t* chosen = find(key);
  if (!chosen) {
    const qsizetype dot = key.lastIndexOf(u'.');
    if (dot >= 0) chosen = find(QStringView(key).mid(dot + 1));
  }
  return render(chosen ? chosen : cases[0], args);
}

QString MessageCatalogue::compact(qint64 count) const {
  UErrorCode status = U_ZERO_ERROR;
  const icu::UnicodeString text = rules().compact->formatInt(count, status).toString(status);
  if (U_FAILURE(status)) return QString::number(count);
  return fromIcu(text);
}

}  // namespace halvoren
