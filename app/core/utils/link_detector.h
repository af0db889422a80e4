// Link detection: finds web addresses, e-mail addresses and bare domain names in free text (chat messages are
// cut into tokens with it) and gives each the URL to open.
//
// Three kinds are found, leftmost first, never overlapping: "http(s)://…" up to white space or a quote or
// angle bracket; e-mail addresses (not followed by "." or a letter, so "a@b.com." is deliberately not a
// link); bare domains ending in one of a fixed list of top-level domains, with an optional port and path.
// Trailing punctuation is dropped, and closing brackets only when unbalanced. The scan is a hand-written
// matcher that visits each character a bounded number of times, so crafted text of any length cannot make it
// slow (a backtracking regular expression could).
//
//   detectLinks(u"see example.com now"_s);   // [DetectedLink(4-15, example.com -> https://example.com)]
//
// Indexes count UTF-16 code units. Pure; any thread.
#pragma once
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringView>

#include <optional>

namespace halvoren {

struct DetectedLink {
  int start = 0;
  int end = 0;  // start + text.size()
  QString text;
  QString url;

  bool operator==(const DetectedLink&) const = default;
  QString toString() const;
};

// What a detection cost: the characters of the text the matcher and the trimming looked at. One pass looks at
// each character a few times; a matcher that went back over the text would look at its square.
struct LinkScanCost {
  qsizetype visited = 0;
};

QList<DetectedLink> detectLinks(const QString& text, LinkScanCost* cost = nullptr);

// The URL that a found address opens: itself when it starts with "http://" or "https://" (any case),
// "mailto:" before an e-mail address, "https://" before a bare domain; none when the URL would have no host
// or not parse.
std::optional<QString> linkUrlOf(QStringView text);

}  // namespace halvoren
