"""Tests of check_texts.py on small trees written for each case, and on the repository itself."""

import os
import unittest
from unittest import mock

import check_texts
from tree_check_testing import run_on_tree

REPOSITORY = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
STRINGS = {
    "app/l10n/strings/share.toml": '[shareSheetFailed]\nen = "Couldn’t open the share sheet"\nru = "Не удалось"\n',
    "app/l10n/strings/auth_signin.toml": '[authSignInTitle]\nen = "Sign in"\nru = "Вход"\n',
}


# Wire models whose text fields carry others' words, and one that carries a code.
SCHEMA = "halvoren_api/schema/things.api"
SCHEMA_TEXT = """model ThingResponse
  id                    int     required
  title                 String  required
  name                  String  required
  topicTitle            String  optional
  locationName          String  optional
  inviterWorkspaceName  String  optional
  chatName              String  optional
  username              String  optional
  slug                  String  optional
"""


def tree(files):
    """The two topics above and `files` (path -> text)."""
    return {**STRINGS, **files}


class CheckTextsTest(unittest.TestCase):
    def run_check(self, files, allowed=None, including=None, joins_allowed=None, received_joins=None,
                  received_arguments=None, received_titles=None):
        """The check over a small tree, with the files and keys of `allowed`, `including`, `joins_allowed`,
        `received_joins`, `received_arguments` and `received_titles` listed instead of the repository's."""
        with mock.patch.dict(check_texts.OF_ALLOWED, allowed or {}, clear=True), \
                mock.patch.dict(check_texts.INCLUDE_ALLOWED, including or {}, clear=True), \
                mock.patch.dict(check_texts.COLON_JOINS_ALLOWED, joins_allowed or {}, clear=True), \
                mock.patch.dict(check_texts.RECEIVED_JOINS_ALLOWED, received_joins or {}, clear=True), \
                mock.patch.dict(check_texts.RECEIVED_ARGUMENTS_ALLOWED, received_arguments or {}, clear=True), \
                mock.patch.dict(check_texts.RECEIVED_TITLES_ALLOWED, received_titles or {}, clear=True):
            return run_on_tree(check_texts.main, files)

    def test_reading_the_whole_catalogue_is_refused_with_the_accessor_to_use(self):
        cases = {
            "a text of a known topic":
                ('label->setText(AppLocalizations::of(this).shareSheetFailed());\n',
                 "app/a/a.cpp:1:", "ShareStrings::of(widget).shareSheetFailed() (app/l10n/share_strings.h, "
                                   "from app/l10n/strings/share.toml)"),
            "a topic of two words, the call over two lines":
                ('auto t = AppLocalizations::of(\n    parent)\n    .authSignInTitle();\n',
                 "app/a/a.cpp:1:", "AuthSigninStrings::of(widget).authSignInTitle()"),
            "only the language":
                ('x\nconst QString l = AppLocalizations::of(w).localeName();\n',
                 "app/a/a.cpp:2:", "textsLocaleName(widget) (app/l10n/texts_locale.h)"),
            "the catalogue kept to hand on":
                ('const AppLocalizations& t = AppLocalizations::of(this);\nlabel(t);\n',
                 "app/a/a.cpp:1:", "hand a helper the accessor it reads"),
            "in a test":
                ('EXPECT_EQ(AppLocalizations::of(&w).shareSheetFailed(), u"x"_s);\n',
                 "app/a/a_test.cpp:1:", "ShareStrings::of(widget)"),
        }
        for what, (code, where, advice) in cases.items():
            with self.subTest(what):
                status, out = self.run_check(tree({where.split(":")[0]: code}))
                self.assertEqual(status, 1, out)
                self.assertIn(where + " AppLocalizations::of reads the whole catalogue", out)
                self.assertIn(advice, out)

    def test_a_second_text_mechanism_is_refused(self):
        status, out = self.run_check(tree({"app/core/ui/b/b_view.cpp": 'setToolTip(kitText(this, u"Close"_s, u"Закрыть"_s));\n'}))
        self.assertEqual(status, 1, out)
        self.assertIn("app/core/ui/b/b_view.cpp:1: kitText keeps a text outside the catalogue", out)
        self.assertIn("KitStrings::of(widget)", out)

    def test_accessors_the_catalogue_itself_comments_and_literals_pass(self):
        files = tree({
            "app/a/a.cpp": '#include "app/l10n/share_strings.h"\n'
                             'label->setText(ShareStrings::of(this).shareSheetFailed());\n'
                             '// AppLocalizations::of(this) is not how a text is read\n'
                             'const char* doc = "kitText(w, a, b)";\n'
                             'const AppLocalizations& ru = lookupAppLocalizations(u"ru"_s);\n',
            # The generated accessors and the catalogue's own sources read it.
            "app/l10n/locale_resolution.cpp": "return AppLocalizations::of(widget).localeName();\n",
        })
        status, out = self.run_check(files)
        self.assertEqual(status, 0, out)

    def test_a_listed_file_passes_until_it_no_longer_calls_it(self):
        calling = tree({"app/a/a.cpp": "const AppLocalizations& t = AppLocalizations::of(this);\n"})
        listed = {"app/a/a.cpp": "why"}
        status, out = self.run_check(calling, listed)
        self.assertEqual(status, 0, out)
        status, out = self.run_check(tree({"app/a/a.cpp": "label->setText(ShareStrings::of(this).x());\n"}), listed)
        self.assertEqual(status, 1, out)
        self.assertIn("app/a/a.cpp:1: no longer calls AppLocalizations::of: remove its line", out)

    def test_the_whole_catalogue_is_included_only_by_the_catalogue_tests_and_listed_files(self):
        include = '#include "app/l10n/app_localizations.h"\n'
        refused = {
            "a product source": "app/features/a/data/a_repository.cpp",
            "a product header": "app/core/ui/b/b.h",
            "the platform layer": "foundation/ports/c.cpp",
        }
        for what, path in refused.items():
            with self.subTest(what):
                status, out = self.run_check(tree({path: "x\n" + include}))
                self.assertEqual(status, 1, out)
                self.assertIn(f"{path}:2: includes the whole catalogue", out)
                self.assertIn("app/l10n/<topic>_strings.h", out)
        passing = {
            "app/l10n/locale_resolution.cpp": include,
            "app/features/a/presentation/a_view_test.cpp": include,
            "app/core/ui/testing/ui_testing.h": include,
            "tests/support/backend/b.cpp": include,
            "app/features/a/a.cpp": '// #include "app/l10n/app_localizations.h" is not how texts are read\n',
        }
        status, out = self.run_check(tree(passing))
        self.assertEqual(status, 0, out)

    def test_a_file_listed_for_the_include_passes_until_it_drops_it(self):
        listed = {"app/a/a.cpp": "why"}
        status, out = self.run_check(tree({"app/a/a.cpp": '#include "app/l10n/app_localizations.h"\n'}),
                                     including=listed)
        self.assertEqual(status, 0, out)
        status, out = self.run_check(tree({"app/a/a.cpp": '#include "app/l10n/chat_strings.h"\n'}), including=listed)
        self.assertEqual(status, 1, out)
        self.assertIn("app/a/a.cpp:1: no longer includes app/l10n/app_localizations.h", out)

    def test_a_name_joined_before_words_in_the_screens_code_is_refused(self):
        cases = {
            "operator+ in a feature's screen":
                ("app/features/groups/presentation/chats/row.cpp",
                 'QString line(const QString& s, const QString& p) {\n  return s + u": "_s + p;\n}\n', ":2:"),
            "a QStringLiteral in the kit":
                ("app/core/ui/banners/b.cpp", 'body = sender + QStringLiteral(": ") + preview;\n', ":1:"),
            "a format of the shared screens":
                ("app/core/teams/chats/t.cpp", 'x\nreturn u"%1: %2"_s.arg(sender, preview);\n', ":2:"),
            "QStringBuilder's % in the screens of app/main":
                ("app/main/m.cpp", 'const QString line = sender % u": "_s % preview;\n', ":1:"),
            "the literal before a % on the next line":
                ("app/core/search/s.cpp", 'return hit.title\n    % QLatin1StringView(": ") % hit.text;\n', ":2:"),
            "an append after the name":
                ("app/features/a/presentation/v.cpp", 'QString line = sender;\nline.append(u": "_s);\n', ":2:"),
            "a list of name and words joined":
                ("app/core/ui/b/b.cpp", 'label = QStringList{sender, preview}.join(": ");\n', ":1:"),
        }
        for what, (path, code, line) in cases.items():
            with self.subTest(what):
                status, out = self.run_check(tree({path: code}))
                self.assertEqual(status, 1, out)
                self.assertIn(path + line + ' a name and what follows it joined by ": " in code', out)
                self.assertIn("namedLine(name, text) (app/l10n/received_text.h)", out)

    def test_joins_outside_the_screens_comments_and_listed_joins_pass(self):
        files = tree({
            "app/features/auth/application/c.cpp": 'throw Error(u"cannot read "_s + path + u": "_s + why);\n',
            "app/features/chat/presentation/a.cpp": '// sender + u": "_s + text would swap the digits\n'
                                                    'return namedLine(sender, text);\n',
            "app/features/chat/presentation/a_test.cpp": 'EXPECT_EQ(s + u": "_s + t, line);\n',
            "app/core/ui/d.cpp": 'return draft + u": "_s + text;\n',
        })
        status, out = self.run_check(files, joins_allowed={"app/core/ui/d.cpp": (1, "why")})
        self.assertEqual(status, 0, out)
        status, out = self.run_check(files, joins_allowed={"app/core/ui/d.cpp": (2, "why")})
        self.assertEqual(status, 1, out)
        self.assertIn('app/core/ui/d.cpp:1: joins fewer texts by ": " than COLON_JOINS_ALLOWED says (2)', out)

    def test_a_received_value_joined_to_other_text_is_refused(self):
        screen = "app/features/a/presentation/a_view.cpp"
        cases = {
            "a set's title before its position":
                ('return set->title + u" · "_s + position;\n', ":1:"),
            "a stage's name read through a getter, before a count":
                ('x\ntitle->setText(column->stage().name + QStringLiteral(" · ") + QString::number(n));\n', ":2:"),
            "a topic dereferenced, before the client's words":
                ('if (q.topicTitle) line = *q.topicTitle + u" — "_s;\n', ":1:"),
            "a local that holds an assignee's name, after a separator":
                ('const QString name = data_.assigneeName.value_or(QString());\n'
                 'text += (text.isEmpty() ? QString() : u" · "_s) + name;\n', ":2:"),
            "speakers' names put in a list that is joined":
                ('for (const auto& s : speakers) names << s.name;\nmeta = names.join(u", "_s);\n', ":1:"),
            "a place appended to a list that is joined":
                ('const QString where = s.locationName.value_or(QString()).trimmed();\n'
                 'parts.append(where);\nreturn parts.join(u" · "_s);\n', ":2:"),
            "leaders' names taken by their index into a list that is joined":
                ('QStringList names;\nfor (int i = 0; i < 2; ++i) names.append(leaders[i].name);\n'
                 'QString text = names.join(u", "_s);\n', ":2:"),
            "people's names taken with at() into a list that is joined":
                ('for (int i = 0; i < 2; ++i) parts << people.at(i).name;\nreturn parts.join(u", "_s);\n', ":1:"),
            "an element's name before a separator":
                ('return rows[0]->title + u" · "_s + n;\n', ":1:"),
            "a name in the braces of a list that is joined":
                ('QStringList parts{ministry.name};\nparts.append(more);\nreturn parts.join(u", "_s);\n', ":1:"),
            "a topic in the braces of a list joined at once":
                ('return QStringList{q.topicTitle.value_or(QString()), when}.join(u" · "_s);\n', ":1:"),
        }
        for what, (code, line) in cases.items():
            with self.subTest(what):
                status, out = self.run_check(tree({SCHEMA: SCHEMA_TEXT, screen: code}))
                self.assertEqual(status, 1, out)
                self.assertIn(screen + line + " what someone else wrote, joined to other text as it came", out)
                self.assertIn("receivedRun(text)", out)

    def test_received_values_set_apart_the_clients_own_and_codes_pass(self):
        files = tree({
            SCHEMA: SCHEMA_TEXT,
            "app/features/a/presentation/a.cpp":
                'return receivedRun(set->title) + u" · "_s + position;\n'
                'meta << receivedRuns(names, u", ");\n'
                'for (const auto& s : speakers) names << s.name;\n'    # a list of names shown one a row
                'line = u"@"_s + user.username;\n'                      # no separator
                'return sizeText(file.size) + u" · "_s + date;\n'       # the client's own texts
                'return formatName(a.title) + u" · "_s + date;\n'       # what a function made of it
                'key = u"row-"_s + song.slug + u" · "_s;\n'             # a code, not words
                'QStringList parts{receivedRun(ministry.name)};\n'      # a list of runs
                'return parts.join(u", "_s);\n'
                'QStringList rows{item.title};\n'                       # a list never joined by a separator
                'for (int i = 0; i < 2; ++i) faces.append(leaders[i].name);\n',
            "app/features/a/data/a_repository.cpp": 'return set->title + u" · "_s + position;\n',
        })
        status, out = self.run_check(files)
        self.assertEqual(status, 0, out)

    def test_a_faces_character_taken_by_hand_from_received_text_is_refused(self):
        screen = "app/core/ui/a/a_face.cpp"
        cases = {
            "a chat's title, its first unit":
                ('drawText(p, box, message_.title.left(1).toUpper(), font);\n', ":1:"),
            "a name kept in a local, its first unit":
                ('const QString who = member.name;\nx\nletter = who.at(0);\n', ":3:"),
            "the first grapheme of a name":
                ('const QStringList characters = graphemes(name);\nreturn characters.front().toUpper();\n', ":2:"),
            "the first grapheme of a name, taken at once":
                ('return graphemes(name.trimmed()).first().toUpper();\n', ":1:"),
        }
        for what, (code, line) in cases.items():
            with self.subTest(what):
                status, out = self.run_check(tree({SCHEMA: SCHEMA_TEXT, screen: code}))
                self.assertEqual(status, 1, out)
                self.assertIn(screen + line + " a face's character taken from someone else's words as they came",
                              out)
                self.assertIn("halvorenFirstCharacter(name)", out)

    def test_a_faces_character_through_the_helper_and_the_clients_own_capitals_pass(self):
        files = tree({
            SCHEMA: SCHEMA_TEXT,
            "app/core/ui/a/a_face.cpp":
                'drawText(p, box, halvorenFirstCharacter(message_.title), font);\n'
                'return text.left(1).toUpper() + text.mid(1);\n'             # the client's own date
                'for (const QString& ch : graphemes(name)) count += 1;\n',   # every grapheme, not the first
            "app/features/a/data/a_cache.cpp": 'key = item.title.left(1);\n',  # not shown
        })
        status, out = self.run_check(files)
        self.assertEqual(status, 0, out)

    def test_a_file_listed_for_received_joins_holds_exactly_its_count(self):
        files = tree({SCHEMA: SCHEMA_TEXT, "app/core/ui/d.cpp": 'return set->title + u" · "_s + n;\n'})
        status, out = self.run_check(files, received_joins={"app/core/ui/d.cpp": (1, "why")})
        self.assertEqual(status, 0, out)
        status, out = self.run_check(files, received_joins={"app/core/ui/d.cpp": (2, "why")})
        self.assertEqual(status, 1, out)
        self.assertIn("app/core/ui/d.cpp:1: joins fewer received texts than RECEIVED_JOINS_ALLOWED says (2)", out)

    def test_a_received_value_given_to_the_kit_as_a_text_of_its_own_is_refused(self):
        screen = "app/features/a/presentation/a_tile.cpp"
        cases = {
            "a group's name drawn on its tile":
                ('drawText(p, box, data.name, fonts.name, k.labelPrimary, {.maxLines = 1});\n', ":1:", "drawText"),
            "a ministry's name cut to its room, over two lines":
                ('x\nconst QString name = metrics.elidedText(\n    ministry.name, Qt::ElideRight, room);\n', ":2:",
                 "elidedText"),
            "a song's title kept in a local, then drawn":
                ('const QString shown = song.title.trimmed();\nx\ndrawText(p, box, shown, font, ink);\n', ":3:",
                 "drawText"),
            "a chat's title on a kit label":
                ('auto* title = new KitLabel(data.title, TextStyles::headline, ink, this);\n', ":1:", "KitLabel"),
            "a topic on a kit label made on the stack":
                ('KitLabel topic(*question.topicTitle, TextStyles::body, ink);\n', ":1:", "KitLabel"),
            "a name chosen by a branch":
                ('drawText(p, box, full ? row.title : row.name, font, ink);\n', ":1:", "drawText"),
        }
        for what, (code, line, piece) in cases.items():
            with self.subTest(what):
                status, out = self.run_check(tree({SCHEMA: SCHEMA_TEXT, screen: code}))
                self.assertEqual(status, 1, out)
                self.assertIn(f"{screen}{line} ", out)
                self.assertIn(f"what someone else wrote, is given to {piece} as it came: draw it with "
                              "drawReceivedText, cut it with elidedReceivedRun", out)

    def test_received_values_given_to_the_kit_as_runs_and_the_clients_own_pass(self):
        files = tree({
            SCHEMA: SCHEMA_TEXT,
            "app/features/a/presentation/a_tile.cpp":
                'drawReceivedText(p, box, data.name, font, ink);\n'
                'const QString name = elidedReceivedRun(ministry.name, font, room);\n'
                'drawText(p, box, name, font, ink);\n'                      # the run cut to its room
                'drawText(p, box, receivedRun(song.title), font, ink);\n'
                'drawText(p, box, s.groupsListMine(), font, ink);\n'        # the client's own
                'drawText(p, box, QString::number(data.memberCount), font, ink);\n'
                'p.drawText(box, Qt::AlignCenter, glyph);\n'                 # the painter's own, an icon
                'auto* title = new KitLabel(receivedRun(data.title), TextStyles::headline, ink, this);\n'
                'auto* slug = new KitLabel(thing.slug, TextStyles::body, ink, this);\n',  # a code
            "app/features/a/data/a_export.cpp": 'drawText(p, box, data.name, font, ink);\n',  # not a screen
        })
        status, out = self.run_check(files)
        self.assertEqual(status, 0, out)

    def test_a_file_listed_for_received_titles_holds_exactly_its_count(self):
        files = tree({SCHEMA: SCHEMA_TEXT, "app/core/ui/t.cpp": 'drawText(p, box, data.name, font, ink);\n'})
        status, out = self.run_check(files, received_titles={"app/core/ui/t.cpp": (1, "why")})
        self.assertEqual(status, 0, out)
        status, out = self.run_check(files, received_titles={"app/core/ui/t.cpp": (2, "why")})
        self.assertEqual(status, 1, out)
        self.assertIn("app/core/ui/t.cpp:1: hands fewer received texts to the kit as they came than "
                      "RECEIVED_TITLES_ALLOWED says (2)", out)

    def test_a_received_value_given_to_a_text_argument_is_refused_with_the_kind_to_declare(self):
        strings = {"app/l10n/strings/chat_accept_invite.toml":
                   '[inviteConsentOrdinary]\nargs = { host = "text" }\nen = "I consent to {host}"\nru = "{host}"\n'
                   '[inviteShown]\nargs = { n = "int", detail = "text" }\nen = "{n} · {detail}"\nru = "{detail}"\n'}
        screen = "app/features/chat/presentation/accept_invite/accept_invite_screen.cpp"
        cases = {
            "through a local with a fallback":
                ('const QString host = preview.inviterWorkspaceName.value_or(s.fallback());\n'
                 'box = line(s.inviteConsentOrdinary(host));\n', ":2:", "inviteConsentOrdinary's argument 'host'"),
            "straight from the model":
                ('label->setText(s.inviteConsentOrdinary(*preview.inviterWorkspaceName));\n', ":1:",
                 "inviteConsentOrdinary's argument 'host' is given inviterWorkspaceName"),
            "in a branch of a conditional, the second argument":
                ('x\nshow->setText(s.inviteShown(3, size > 0 ? sizeText(size) : args.mimeType));\n', ":2:",
                 "inviteShown's argument 'detail' is given mimeType"),
        }
        for what, (code, line, message) in cases.items():
            with self.subTest(what):
                status, out = self.run_check({**tree({SCHEMA: SCHEMA_TEXT, screen: code}), **strings})
                self.assertEqual(status, 1, out)
                self.assertIn(screen + line + " " + message, out)
                self.assertIn('declare it host = "name"' if "host" in message else 'declare it detail = "name"',
                              out)
                self.assertIn("app/l10n/strings/chat_accept_invite.toml", out)
        declared = {"app/l10n/strings/chat_accept_invite.toml":
                    '[inviteConsentOrdinary]\nargs = { host = "name" }\nen = "I consent to {host}"\nru = "{host}"\n'
                    '[inviteWhen]\nargs = { when = "text" }\nen = "On {when}"\nru = "{when}"\n'}
        passing = ('box = line(s.inviteConsentOrdinary(*preview.inviterWorkspaceName));\n'
                   'label = s.inviteWhen(formatDate(preview.chatName));\n')
        status, out = self.run_check({**tree({SCHEMA: SCHEMA_TEXT, screen: passing}), **declared})
        self.assertEqual(status, 0, out)

    def test_a_listed_argument_passes_until_no_received_value_feeds_it(self):
        strings = {"app/l10n/strings/ideas.toml": '[shippedIn]\nargs = { version = "text" }\nen = "In {version}"\n'
                                                  'ru = "{version}"\n'}
        screen = "app/features/ideas/presentation/a.cpp"
        listed = {("shippedIn", "version"): "why"}
        status, out = self.run_check({**tree({SCHEMA: SCHEMA_TEXT, screen: "t.shippedIn(card.chatName);\n"}),
                                      **strings}, received_arguments=listed)
        self.assertEqual(status, 0, out)
        status, out = self.run_check({**tree({SCHEMA: SCHEMA_TEXT, screen: "t.shippedIn(u\"1\"_s);\n"}), **strings},
                                     received_arguments=listed)
        self.assertEqual(status, 1, out)
        self.assertIn("shippedIn's argument 'version' is no longer given a received value", out)

    def test_the_lists_of_received_texts_left_as_they_came_only_shrink(self):
        # A line added to either list is a join or an argument that the check would have refused: it needs a
        # reason there, and this count moves with it.
        self.assertEqual(len(check_texts.RECEIVED_JOINS_ALLOWED), 15)
        self.assertEqual(len(check_texts.RECEIVED_ARGUMENTS_ALLOWED), 8)
        self.assertEqual(len(check_texts.RECEIVED_TITLES_ALLOWED), 81)

    def test_the_repository_passes(self):
        faults, _ = check_texts.check(REPOSITORY)
        self.assertEqual(faults, [])


if __name__ == "__main__":
    unittest.main()
