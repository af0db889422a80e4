#include "app/core/utils/shown_host.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <algorithm>
#include <utility>

namespace halvoren {
namespace {

using namespace Qt::StringLiterals;

struct HostCase {
  QString host;
  bool readable;
};

// Each host shows as itself where it is readable, else in its ASCII form.
template <std::size_t N>
void expectShownHosts(const HostCase (&cases)[N]) {
  for (const HostCase& c : cases) {
    const QUrl url(u"https://"_s + c.host + u"/x"_s);
    const QString ascii = url.host(QUrl::FullyEncoded);
    ASSERT_TRUE(ascii.contains(u"xn--"_s)) << "not an internationalized host: " << c.host.toStdString();
    EXPECT_EQ(shownHostOf(url), c.readable ? c.host : ascii) << c.host.toStdString();
  }
}

// Whether a host shows as its letters or as its ASCII form. A name in one script under a top-level domain
// of that same script is what its registry allows and reads as itself ("хор.рф" is a choir, not "xop");
// a label in another script whose letters all pass for Latin ones, Greek as much as Cyrillic, shows in
// ASCII under a Latin top-level domain, where it would pass for a Latin address. So does a Latin label with
// a letter that passes for a plain one ("ɡ" for "g"); accented letters read as themselves ("façade.fr").
TEST(ShownHostTest, ANameInTheScriptOfItsTopLevelDomainReadsAsItselfAndALatinLookAlikeInAscii) {
  struct Case {
    QString host;
    bool readable;
  };
  const Case cases[] = {
      // readable
      {u"пример.рф"_s, true},
      {u"bücher.de"_s, true},
      {u"例え.jp"_s, true},
      {u"хор.рф"_s, true},
      {u"орех.рф"_s, true},
      {u"ссср.рф"_s, true},
      {u"мир.com"_s, true},
      {u"церковь.org"_s, true},
      {u"example.org"_s, true},
      {u"façade.fr"_s, true},
      {u"crème.fr"_s, true},
      {u"søster.no"_s, true},
      {u"sœur.fr"_s, true},
      // in ASCII
      {u"οκ.com"_s, false},
      {u"τοκ.com"_s, false},
      {u"αρριε.com"_s, false},
      {u"аррӏе.com"_s, false},
      {u"хор.com"_s, false},
      {u"ссср.org"_s, false},
      {u"pаypal.com"_s, false},
      {u"mail.gооgle.com"_s, false},
      // Latin letters outside ASCII that pass for plain ones, whatever the top-level domain and whatever
      // other letters stand beside them
      {u"gooɡle.com"_s, false},
      {u"ɑpple.com"_s, false},
      {u"ıbm.com"_s, false},
      {u"ᴏpera.com"_s, false},
      {u"ꜱtripe.com"_s, false},
      {u"ǀinkedin.com"_s, false},
      {u"paypaɩ.com"_s, false},
      {u"ʏahoo.com"_s, false},
      {u"ɡüter.de"_s, false},
      {u"ɡoogle.рф"_s, false},
  };
  for (const Case& c : cases) {
    const QUrl url(u"https://"_s + c.host + u"/x"_s);
    const QString ascii = url.host(QUrl::FullyEncoded);
    ASSERT_TRUE(ascii.contains(u"xn--"_s) || ascii == c.host) << "not a valid host: " << c.host.toStdString();
    EXPECT_EQ(shownHostOf(url), c.readable ? c.host : ascii) << c.host.toStdString();
  }
  EXPECT_EQ(shownHostOf(QUrl(u"https:x"_s)), QString());
}

// A label of letters, marks, decimal digits and "-" reads as itself; one that borrows a slash, a colon or a
// dot from another block, or a sign that passes for one, would read as the address's own punctuation
// ("www.paypal.com∕signin.evil.de" as a page of paypal.com) and shows in ASCII.
TEST(ShownHostTest, AHostThatBorrowsPunctuationShowsInAscii) {
  const HostCase cases[] = {
      // readable
      {u"bücher.de"_s, true},
      {u"façade.fr"_s, true},
      {u"bücher-24.de"_s, true},
      {u"コーヒー.jp"_s, true},
      // slashes, colons and dots of other blocks
      {u"www.paypal.com\u2215signin.evil.de"_s, false},
      {u"www.paypal.com\u2044signin.evil.de"_s, false},
      {u"www.paypal.com\u29F8signin.evil.de"_s, false},
      {u"www.paypal.com\u2571signin.evil.de"_s, false},
      {u"paypal.com\uA789443.evil.de"_s, false},
      {u"paypal\u00B7com.evil.de"_s, false},
      {u"www.paypal.com\u2035signin.evil.de"_s, false},
      {u"b¼cer.de"_s, false},
      // a letter and a mark of no script that pass for a colon and a dot
      {u"paypal.com\u02D0443.evil.de"_s, false},
      {u"paypal.com\U0001D16Devil.de"_s, false},
  };
  expectShownHosts(cases);
}

// A letter that hides what follows it (a dot above on "i" or "j") or imitates others without being a
// language's own (small capitals, letters that pass for two) shows in ASCII; a dot above that shows ("ė") and
// the ligatures languages write ("œ", "æ") read as themselves.
TEST(ShownHostTest, AHostWithALetterThatImitatesOthersShowsInAscii) {
  const HostCase cases[] = {
      // readable
      {u"vėjas.lt"_s, true},
      {u"sœur.fr"_s, true},
      {u"græd.dk"_s, true},
      // a dot above that the dot of "i" or "j" hides
      {u"wiki\u0307pedia.org"_s, false},
      {u"gi\u0307thub.com"_s, false},
      {u"xn--wikipedia-8jf.org"_s, false},
      {u"j\u0307ava.com"_s, false},
      // a dot above right (U+0358) reads as the dot of "i" or "j" in the fallback fonts of the desktop
      {u"i\u0358nstagram.com"_s, false},
      {u"j\u0358ava.com"_s, false},
      // small capitals, alone or beside plain letters
      {u"ᴀᴘᴘʟᴇ.com"_s, false},
      {u"ɢoogle.com"_s, false},
      {u"ᴨαρα.gr"_s, false},
      {u"ᴫес.рф"_s, false},
      // letters that pass for two
      {u"bazꜳr.com"_s, false},
      {u"ꜵrta.com"_s, false},
      {u"ꜷdi.com"_s, false},
      {u"ebꜽ.com"_s, false},
      {u"shirʦ.com"_s, false},
      {u"aȸ.com"_s, false},
  };
  expectShownHosts(cases);
}

// A mark drawn on its letter that has no precomposed form with it may hide in the glyph at the client's size
// ("l" U+031B "inkedin" reads as "linkedin"): whatever the letter, a label that keeps such a mark shows in
// ASCII. A letter and a mark that have a precomposed form are one character once decoded, an accented letter
// that reads as itself. Qt's own tables say what a mark is, not ICU's, which the rule asks.
TEST(ShownHostTest, NoDecodedLabelKeepsAMarkOnItsLetter) {
  const std::pair<char32_t, char32_t> blocks[] = {
      {0x0300, 0x036F}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x20D0, 0x20FF}, {0xFE20, 0xFE2F}};
  const auto isMark = [](char32_t c) {
    const QChar::Category category = QChar::category(c);
    return category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing;
  };
  QStringList keptMarks;
  int pairs = 0;
  int accented = 0;
  for (const auto& [first, last] : blocks) {
    for (char32_t mark = first; mark <= last; ++mark) {
      if (!isMark(mark)) continue;
      for (char16_t letter = u'a'; letter <= u'z'; ++letter) {
        const QString label = QChar(letter) + QString::fromUcs4(&mark, 1) + u"host"_s;
        const QUrl url(u"https://"_s + label + u".com/"_s);
        const QString shown = shownHostOf(url);
        if (!url.host(QUrl::FullyEncoded).startsWith(u"xn--"_s)) continue;
        ++pairs;
        const QList<uint> points = shown.toUcs4();
        if (std::any_of(points.begin(), points.end(), [&](uint c) { return isMark(char32_t(c)); })) {
          keptMarks << QChar(letter) + u" U+"_s + QString::number(uint(mark), 16).toUpper();
        } else if (shown != url.host(QUrl::FullyEncoded)) {
          ++accented;
        }
      }
    }
  }
  EXPECT_GT(pairs, 26 * 250) << "the letters and marks did not make internationalized hosts";
  EXPECT_TRUE(keptMarks.isEmpty()) << keptMarks.size() << " hosts shown decoded with a mark on a letter: "
                                   << keptMarks.mid(0, 40).join(u", "_s).toStdString();
  EXPECT_GT(accented, 100) << "a letter and a mark that make an accented letter no longer read as it";
}

// Accented letters of Latin, Cyrillic and Greek words are one character each once decoded and read as
// themselves, under their own top-level domains as under a Latin one.
TEST(ShownHostTest, AccentedLettersOfWordsReadAsThemselves) {
  const HostCase cases[] = {
      {u"münchen.de"_s, true},
      {u"ångström.se"_s, true},
      {u"łódź.pl"_s, true},
      {u"việtnam.vn"_s, true},
      {u"español.com"_s, true},
      {u"почта.рф"_s, true},
      {u"йогурт.рф"_s, true},
      {u"ёлка.рф"_s, true},
      {u"їжак.укр"_s, true},
      {u"ελλάδα.ελ"_s, true},
      {u"προϊόν.ελ"_s, true},
      {u"αθήνα.gr"_s, true},
      // the same words with a mark that has no precomposed form with its letter
      {u"mu\u0331nchen.de"_s, false},
      {u"почта\u0483.рф"_s, false},
      {u"ελλα\u0331δα.ελ"_s, false},
  };
  expectShownHosts(cases);
}

// A whole address shows its host by the same rule, and never the user info that would make another host
// read as the address; an IPv6 host keeps the brackets that part it from the port. No direction control is
// left anywhere in it: "%E2%80%AEfdp.exe" would read as "exe.pdf".
TEST(ShownHostTest, AWholeAddressShowsItsHostByTheSameRule) {
  const std::pair<QString, QString> cases[] = {
      {u"https://аррӏе.com/login?next=/a"_s, u"https://xn--80ak6aa92e.com/login?next=/a"_s},
      {u"https://хор.рф/расписание"_s, u"https://хор.рф/расписание"_s},
      {u"https://bank.example@xn--80ak6aa92e.com:8443/x"_s, u"https://xn--80ak6aa92e.com:8443/x"_s},
      {u"https://example.org/"_s, u"https://example.org/"_s},
      {u"https://[::1]:8080/"_s, u"https://[::1]:8080/"_s},
      {u"http://[2001:db8::5]/a?b=c"_s, u"http://[2001:db8::5]/a?b=c"_s},
      {u"https://bank.example@[2001:db8::5]/"_s, u"https://[2001:db8::5]/"_s},
      {u"https://127.0.0.1:8443/x"_s, u"https://127.0.0.1:8443/x"_s},
      // direction controls in the path, the query or an IPv6 zone id would turn what follows them around
      {u"https://example.com/%E2%80%AEfdp.exe"_s, u"https://example.com/_fdp.exe"_s},
      {u"https://example.com/get?file=%E2%81%A7gpj.exe%E2%81%A9#%E2%80%ADx"_s,
       u"https://example.com/get?file=_gpj.exe_#_x"_s},
      {u"https://[fe80::1%25\u202Emoc.elgoog]/"_s, u"https://[fe80::1%_moc.elgoog]/"_s},
      // what draws nothing (U+200B, U+2060, U+00AD) or breaks the line (U+2028, U+2029) stays encoded: the
      // address does not read as a shorter one, nor go on on a second line that reads as the client's
      {u"https://example.com/pay%E2%80%8Bpal"_s, u"https://example.com/pay%E2%80%8Bpal"_s},
      {u"https://example.com/a?b=%E2%81%A0c#d%C2%ADe"_s, u"https://example.com/a?b=%E2%81%A0c#d%C2%ADe"_s},
      {u"https://example.com/x%E2%80%A8paypal.com/login"_s,
       u"https://example.com/x%E2%80%A8paypal.com/login"_s},
      {u"https://example.com/x%E2%80%A9y"_s, u"https://example.com/x%E2%80%A9y"_s},
      {u"https://[fe80::1%25\u2028x]/"_s, u"https://[fe80::1%%E2%80%A8x]/"_s},
      {u"https://[fe80::1%25a%0Ab]/"_s, u"https://[fe80::1%a%0Ab]/"_s},
      // a control within the brackets of a future address, which Qt lets through
      {u"https://[v1.paypal.com\0]/x"_s, u"https://[v1.paypal.com%00]/x"_s},
      {u"https://[v1.paypal.com]/x"_s, u"https://[v1.paypal.com]/x"_s},
  };
  for (const auto& [url, shown] : cases) EXPECT_EQ(shownAddressOf(QUrl(url)), shown) << url.toStdString();
  EXPECT_EQ(shownHostOf(QUrl(u"https://[fe80::1%25\u202Emoc.elgoog]/"_s)), u"fe80::1%_moc.elgoog"_s);
}

}  // namespace
}  // namespace halvoren
