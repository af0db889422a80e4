#!/usr/bin/env python3
"""Fails when a text is read other than through its topic's accessor.

Run by the tests (ctest case `check_texts`) on the whole tree; by hand:
    python3 tools/check_texts.py [--root <repository root>]
Each fault is printed as `path:line: message` and the exit status is 1 when there is any.

A text lives in one file app/l10n/strings/<topic>.toml (a feature's or an area's; the kit's own controls in
kit.toml), and is read with that file's accessor, `<Topic>Strings::of(widget).<key>()` from
app/l10n/<topic>_strings.h. The whole catalogue's `AppLocalizations::of(widget)` would do as well, but a file
that reads it includes every key of every topic and is compiled again whenever any text is added; a second
mechanism beside the catalogue (`kitText(widget, english, russian)`) leaves a text out of the tables that both
languages are checked against. The rules, for C++ sources outside app/l10n (comments and string literals are
not read):

    `AppLocalizations::of` is not called: the message names the accessor of the key it reads, or
    textsLocaleName(widget) (app/l10n/texts_locale.h) where only the language was wanted. The files that
    still call it are listed in OF_ALLOWED with the reason; a listed file that no longer calls it is a fault
    too, so that the list only shrinks.

    `kitText` is not called.

    No product file (outside app/l10n, tests and benchmarks) includes the whole catalogue,
    app/l10n/app_localizations.h: it names every key, so each such file is compiled again whenever any text
    is added. A file reads its texts through the topics' headers; one that only passes the catalogue on (texts
    built outside a window hand `lookupAppLocalizations` or `localizationsOutsideScreens` to the accessors'
    constructors) needs no more than the class's name, which app/l10n/locale_resolution.h declares. The files
    that still include it are listed in INCLUDE_ALLOWED with the reason, and the list only shrinks.

    A line that is shown or said, in the code of the screens (a feature's presentation, the kit, the shared
    screens of app/core, app/main), does not put a name before words with ": " through operator+, operator%,
    an append or a list's join, or a "%1: %2" format: what someone else wrote, joined to other text, takes the order of the text around it
    (an override turns it, a Hebrew name swaps the digits after it, a line separator starts a line that
    reads as the client's own), and namedLine (app/l10n/received_text.h) sets each part apart. A catalogue
    text takes a name through an argument of kind "name" (tools/l10n_generator.py refuses a name declared
    "text"). The files that still join their own texts so are listed in COLON_JOINS_ALLOWED with how many
    joins and why; a file with more is a fault, and one with fewer too, so that the list only shrinks.

    What someone else wrote is not joined to other text in the screens' code as it came. A received value
    (tools/received_values.py: a field of a model that carries text as the server handed it over, read
    straight from the model or through a local that holds it) is not an operand of operator+, operator% or
    += in a statement that holds a separator literal (" · ", " — ", " – ", ", ", " / ", " | ", "; "; ": " has
    the rule above), nor put with << or an append into a list that the file joins by such a separator, nor
    into the braces that make such a list (`QStringList parts{group.name}`, `QStringList{a, b}.join(", ")`).
    A field read through an element of a list (`leaders[i].name`, `people.at(i).name`) is read straight. It
    goes through receivedRun or receivedRuns first (app/l10n/received_text.h). The files that still join so
    are listed in RECEIVED_JOINS_ALLOWED with how many joins and why, as exact as the list above.

    A face's one character (a facepile's, a banner's, a speaker's circle) is not taken from what someone else
    wrote as it came: neither the first unit of a received value (`.left(1)`, `.at(0)`, `[0]`, `.front()`,
    `.first(1)`) nor the first grapheme of a list that graphemes() made, in the screens' code. A name may open
    with a control that draws nothing or a mark without its letter; halvorenFirstCharacter
    (app/core/utils/initials.h) skips those and is the one rule.

    What someone else wrote is not handed as it came to the kit's pieces that paint a text of their own (a
    tile's, a card's or a row's title): a received value is not the text of drawText, the text cut by
    elidedText, nor the first text of a KitLabel. It goes through drawReceivedText or elidedReceivedRun
    (app/core/ui/common/kit_painting.h), or receivedRun, so that its controls turn neither it nor what is
    drawn after it and an object character measures it as it draws. The files that still hand one over are
    listed in RECEIVED_TITLES_ALLOWED with how many and why, as exact as the lists above.

    A catalogue text's argument of kind "text" is not fed a received value at a call of its accessor in the
    screens' code: the argument is declared "name" (or "names") in its key, so that the accessor sets it
    apart. The keys whose argument still takes one as plain text are l10n_generator.RAW_RECEIVED_KEYS and
    RECEIVED_ARGUMENTS_ALLOWED here, each with the reason; a listed one no longer fed so is a fault too.
"""

import os
import re
import sys
import tomllib

import received_values
from l10n_generator import RAW_RECEIVED_KEYS
from tree_check import read, run_check, strip_comments_and_literals, walk

SOURCE_FOLDERS = ("foundation", "app", "runner", "tests", "bench")
CATALOGUE_FOLDER = "app/l10n/"
STRINGS_FOLDER = "app/l10n/strings"
OF_RE = re.compile(r"\bAppLocalizations\s*::\s*of\s*\(")
KIT_TEXT_RE = re.compile(r"\bkitText\s*\(")
# The member read right after the call's closing parenthesis.
MEMBER_RE = re.compile(r"\s*\.\s*([A-Za-z_]\w*)\s*\(")
OF_ALLOWED = {
    # path: why it still calls AppLocalizations::of; remove a line once its file no longer does.
}
CATALOGUE_INCLUDE_RE = re.compile(r'^\s*#\s*include\s*[<"]app/l10n/app_localizations\.h[>"]', re.MULTILINE)
PRODUCT_FOLDERS = ("foundation/", "app/", "runner/")
INCLUDE_ALLOWED = {
    # path: why it still includes app/l10n/app_localizations.h; remove a line once its file no longer does.
}


# Where lines are shown or said: the screens' code.
SHOWN_FOLDERS = ("app/core/ui/", "app/core/teams/", "app/core/notifications/", "app/core/search/",
                 "app/core/navigation/", "app/main/", "app/market/", "app/splash/")
# A ": " literal, however the code spells it.
COLON_LITERAL = r'(?:u": "(?:_s)?|QStringLiteral\(": "\)|QLatin1String(?:View)?\(": "\)|QString\(": "\))'
# The literal joined on either side by operator+ or QStringBuilder's %, appended, prepended or joining a list,
# or a "%1: %2" format.
COLON_JOIN_RE = re.compile(
    rf'(?:\+=?|%)\s*{COLON_LITERAL}'
    rf'|{COLON_LITERAL}\s*[+%]'
    rf'|\.(?:append|prepend|join)\(\s*(?:{COLON_LITERAL}|": ")\s*\)'
    r'|"%\d: %\d"')
COLON_JOINS_ALLOWED = {
    # path: (how many joins, why they are not a name before someone's words)
    "app/features/chat/presentation/list_rows/chat_list_rows.cpp":
        (2, "\"Draft\" before the member's own draft"),
    "app/features/events/presentation/day_view/schedule_page_bars.cpp": (1, "two texts of the catalogue"),
    "app/features/calendar/presentation/widgets/calendar_recurrence_texts.cpp":
        (1, "the recurrence before the weekdays' names"),
    "app/features/groups/presentation/attendance/attendance_views.cpp":
        (1, "a meeting's date before its attendance mark, both the client's"),
    "app/features/events/presentation/public_page/public_event_header.cpp":
        (1, "the venue's caption before its address in an accessible name, which is said, not drawn"),
    "app/main/app_boot_steps.cpp": (1, "a start-up leg's name before its outcome, in the debug output"),
    "app/core/notifications/workspace_logo_mirror.cpp": (2, "a path before the system's error, in an exception"),
}


# The separators that set two texts side by side in a line (": " has its own rule above).
SEPARATORS = (" · ", " — ", " – ", ", ", " / ", " | ", "; ")
SEPARATOR_LITERAL = re.compile(
    r'(?:\bu|\bQStringLiteral\(|\bQLatin1String(?:View)?\(|\bQString\()?"(?:'
    + "|".join(re.escape(s) for s in SEPARATORS) + r')"(?:_s|\))?')
# What a separator literal reads as in the code handed to the rule, once comments and literals are blanked.
SEPARATOR_MARK = "kSeparatorLiteral_"
JOIN_OPERATOR = re.compile(r"\+=|(?<![+])\+(?![+=])|(?<![%])%(?![=])|<<|\.(?:append|prepend|push_back)\s*\(")
RECEIVED_JOINS_ALLOWED = {
    # path: (how many joins, why the received value may stand there as it came)
    # Fields of the client's own making that bear a wire field's name.
    "app/core/ui/inputs/halvoren_segmented_bar.cpp": (1, "a segment's label, which the screen gives the kit"),
    "app/features/home/presentation/home_nav_rail_destination.cpp": (1, "a destination's label, the client's own"),
    "app/features/ministries/presentation/widgets/ministry_list_tile.cpp":
        (1, "the tile's second line, which textOf makes of received runs (the description, the leaders' names)"),
    "app/features/tasks/presentation/task_list_rows.cpp": (1, "a row's marks' names, the client's own"),
    # Said to a reader, not drawn: the line is not laid out, so nothing in it turns or breaks the line shown.
    "app/core/ui/banners/incoming_message_banner.cpp": (1, "the banner's title before its body, said"),
    "app/features/chat/presentation/composer/chat_app_bar.cpp": (1, "the chat's title before its subtitle, said"),
    "app/features/forms/presentation/fields/form_file_field_card.cpp":
        (1, "a picked file's name before its size, said"),
    "app/features/giving/presentation/covenant_wizard/covenant_campaign_list_screen.cpp":
        (1, "a campaign's title before its state, said"),
    "app/features/church/presentation/visit/guest_courses_section.cpp": (1, "a course's brief, said"),
    "app/features/chat/presentation/message_spoken_row.cpp": (1, "a reaction's emoji before its count, said"),
    # Times of day as the server writes them ("19:00") beside the client's own words.
    "app/features/calendar/presentation/module/agenda_event_tile.cpp": (1, "an event's start and end times"),
    "app/features/church/presentation/visit/next_service.cpp": (1, "a service's start time"),
    "app/features/groups/presentation/detail/group_detail_rules.cpp": (1, "a group's meeting time"),
    "app/features/groups/presentation/form/group_reminder_section.cpp": (1, "a group's reminder time"),
    "app/features/groups/presentation/meetings/group_attendance_section.cpp": (1, "a group's meeting time"),
}
RECEIVED_TITLES_ALLOWED = {
    # path: (how many, why the received value is handed to the kit as it came)
    # The kit's controls, whose labels are the client's own or set apart by the screen that gives them.
    "app/core/ui/badges/module_tag_badge.cpp": (1, "a control's label, which its screen gives it"),
    "app/core/ui/inputs/halvoren_choice_pills.cpp": (1, "a control's label, which its screen gives it"),
    "app/core/ui/inputs/halvoren_segmented_bar.cpp": (1, "a control's label, which its screen gives it"),
    "app/core/ui/menus/glass_action_menu.cpp": (1, "a control's label, which its screen gives it"),
    "app/core/ui/navigation/halvoren_tab.cpp": (1, "a control's label, which its screen gives it"),
    "app/features/ideas/presentation/widgets/idea_status_chip.cpp": (1, "a control's label, which its screen gives it"),
    "app/features/songs/presentation/set_sheets/song_set_slidable.cpp": (1, "a control's label, which its screen gives it"),
    # Someone else's words on a text of their own, still to move to drawReceivedText or receivedRun.
    "app/core/teams/chats/team_chat_row.cpp":
        (1, "title (KitLabel): still drawn as it came"),
    "app/core/teams/people/team_person_row.cpp":
        (1, "subtitle (drawText): still drawn as it came"),
    "app/core/teams/people/team_state_pages.cpp":
        (1, "title (KitLabel): still drawn as it came"),
    "app/core/ui/form/form_card_rows.cpp":
        (2, "detail (drawText), title (drawText): still drawn as it came"),
    "app/core/ui/list/contact_row.cpp":
        (1, "detail (drawText): still drawn as it came"),
    "app/core/ui/people_picker/halvoren_people_picker.cpp":
        (2, "name (KitLabel), subtitle (KitLabel): still drawn as it came"),
    "app/core/ui/sheets/action_sheet.cpp":
        (2, "label (KitLabel), message (KitLabel): still drawn as it came"),
    "app/features/calendar/presentation/filter/calendar_color_sheet.cpp":
        (1, "name (KitLabel): still drawn as it came"),
    "app/features/calendar/presentation/filter/calendar_filter_sheet.cpp":
        (1, "name (KitLabel): still drawn as it came"),
    "app/features/calendar/presentation/module/agenda_event_tile.cpp":
        (3, "start (elidedText), subtitle (elidedText), title (elidedText): still drawn as it came"),
    "app/features/calendar/presentation/module/calendar_agenda_rows.cpp":
        (2, "text (drawText): still drawn as it came"),
    "app/features/calendar/presentation/sync/calendar_feed_row.cpp":
        (2, "error (KitLabel), title (KitLabel): still drawn as it came"),
    "app/features/chat/presentation/bubble_bodies.cpp":
        (2, "description (drawText), siteName (drawText): still drawn as it came"),
    "app/features/chat/presentation/bubble_question_body.cpp":
        (2, "label (drawText), text (drawText): still drawn as it came"),
    "app/features/chat/presentation/channel_info/available_channels_screen.cpp":
        (1, "name (drawText): still drawn as it came"),
    "app/features/chat/presentation/channel_info/channel_info_screen.cpp":
        (2, "description (KitLabel), name (KitLabel): still drawn as it came"),
    "app/features/chat/presentation/file_preview/audio_preview_body.cpp":
        (1, "title (drawText): still drawn as it came"),
    "app/features/chat/presentation/folder_views/chat_folder_sheet_frame.cpp":
        (1, "title (KitLabel): still drawn as it came"),
    "app/features/chat/presentation/group_info/group_info_screen.cpp":
        (1, "description (KitLabel): still drawn as it came"),
    "app/features/chat/presentation/message_menus/message_people_sheet.cpp":
        (1, "title (drawText): still drawn as it came"),
    "app/features/chat/presentation/post_composer/channel_post_composer_screen.cpp":
        (1, "name (KitLabel): still drawn as it came"),
    "app/features/chat/presentation/post_composer/channel_post_preview_bubble.cpp":
        (2, "name (KitLabel), text (KitLabel): still drawn as it came"),
    "app/features/chat/presentation/post_composer/post_poll_lines.cpp":
        (1, "question (KitLabel): still drawn as it came"),
    "app/features/church/presentation/page/church_vitrine_body.cpp":
        (2, "kindLabel (KitLabel), name (KitLabel): still drawn as it came"),
    "app/features/church/presentation/page/share_church_sheet.cpp":
        (1, "name (KitLabel): still drawn as it came"),
    "app/features/church/presentation/visit/course_detail_screen.cpp":
        (2, "label (KitLabel), title (KitLabel): still drawn as it came"),
    "app/features/church/presentation/visit/guest_courses_section.cpp":
        (2, "shortDescription (KitLabel), title (KitLabel): still drawn as it came"),
    "app/features/contacts/presentation/contact_intros_screen.cpp":
        (1, "draftMessagePreview (KitLabel): still drawn as it came"),
    "app/features/events/presentation/badge/event_badge_card.cpp":
        (3, "categoryName (KitLabel), displayName (KitLabel), eventTitle (KitLabel): still drawn as it came"),
    "app/features/events/presentation/checkin/check_in_manual_search.cpp":
        (2, "displayName (KitLabel), text (KitLabel): still drawn as it came"),
    "app/features/events/presentation/checkin/check_in_target_choice_card.cpp":
        (2, "eventTitle (KitLabel), title (KitLabel): still drawn as it came"),
    "app/features/events/presentation/checkin/check_in_verdict_card.cpp":
        (1, "eventTitle (KitLabel): still drawn as it came"),
    "app/features/events/presentation/day_view/schedule_location_line.cpp":
        (1, "name (KitLabel): still drawn as it came"),
    "app/features/events/presentation/day_view/schedule_session_row.cpp":
        (1, "title (KitLabel): still drawn as it came"),
    "app/features/events/presentation/day_view/seminar_card.cpp":
        (1, "title (KitLabel): still drawn as it came"),
    "app/features/events/presentation/feed/event_feed_sheet.cpp":
        (2, "subtitle (KitLabel), title (KitLabel): still drawn as it came"),
    "app/features/events/presentation/session/event_location_details.cpp":
        (1, "directions (KitLabel): still drawn as it came"),
    "app/features/events/presentation/session/session_body.cpp":
        (3, "description (KitLabel), name (KitLabel), title (KitLabel): still drawn as it came"),
    "app/features/events/presentation/session/session_materials_section.cpp":
        (1, "title (KitLabel): still drawn as it came"),
    "app/features/events/presentation/session/session_speaker_row.cpp":
        (2, "bio (KitLabel), name (KitLabel): still drawn as it came"),
    "app/features/events/presentation/widgets/key_event_home_banner.cpp":
        (1, "title (KitLabel): still drawn as it came"),
    "app/features/forms/presentation/fields/form_fields_editor.cpp":
        (1, "label (KitLabel): still drawn as it came"),
    "app/features/forms/presentation/fields/form_file_field_card.cpp":
        (1, "name (KitLabel): still drawn as it came"),
    "app/features/forms/presentation/fill/form_fill_body.cpp":
        (1, "description (KitLabel): still drawn as it came"),
    "app/features/giving/presentation/covenant_wizard/covenant_item_step_screen.cpp":
        (1, "title (KitLabel): still drawn as it came"),
    "app/features/giving/presentation/covenant_wizard/covenant_review_screen.cpp":
        (1, "title (drawText): still drawn as it came"),
    "app/features/giving/presentation/subscription_banner_body.cpp":
        (2, "text (KitLabel), title (KitLabel): still drawn as it came"),
    "app/features/groups/presentation/detail/group_detail_screen.cpp":
        (1, "description (KitLabel): still drawn as it came"),
    "app/features/groups/presentation/detail/group_public_detail_screen.cpp":
        (1, "description (KitLabel): still drawn as it came"),
    "app/features/groups/presentation/map/group_map_sheet.cpp":
        (1, "text (KitLabel): still drawn as it came"),
    "app/features/ideas/presentation/board_item/board_item_detail_screen.cpp":
        (1, "text (KitLabel): still drawn as it came"),
    "app/features/ideas/presentation/hub/ideas_hub_rows.cpp":
        (1, "title (elidedText): still drawn as it came"),
    "app/features/ideas/presentation/submit/submit_idea_screen.cpp":
        (1, "title (KitLabel): still drawn as it came"),
    "app/features/membership/presentation/member_list_rows.cpp":
        (1, "name (drawText): still drawn as it came"),
    "app/features/ministries/presentation/detail/ministry_detail_screen.cpp":
        (1, "description (KitLabel): still drawn as it came"),
    "app/features/ministries/presentation/detail/ministry_public_detail_screen.cpp":
        (1, "description (KitLabel): still drawn as it came"),
    "app/features/questions/presentation/ask/ask_question_screen.cpp":
        (3, "subtitle (KitLabel), title (KitLabel): still drawn as it came"),
    "app/features/questions/presentation/my_questions/question_detail_screen.cpp":
        (3, "answerText (KitLabel), ministerDisplayName (KitLabel), questionText (KitLabel): still drawn as it came"),
    "app/features/settings/presentation/my_profile_screen.cpp":
        (1, "bio (KitLabel): still drawn as it came"),
    "app/features/settings/presentation/settings_devices_screen.cpp":
        (1, "deviceName (KitLabel): still drawn as it came"),
    "app/features/settings/presentation/settings_process_notifications_screen.cpp":
        (1, "processName (KitLabel): still drawn as it came"),
    "app/features/songs/presentation/audio_controls/song_audio_player_bar.cpp":
        (1, "songTitle (drawText): still drawn as it came"),
    "app/features/songs/presentation/audio_controls/song_audio_section.cpp":
        (1, "title (drawText): still drawn as it came"),
    "app/features/songs/presentation/set_sheets/add_songs/add_songs_pick_rows.cpp":
        (1, "title (drawText): still drawn as it came"),
    "app/features/storage/presentation/storage_file_row.cpp":
        (2, "subtitle (elidedText), title (elidedText): still drawn as it came"),
    "app/features/tasks/presentation/duties/duty_template_card_screen.cpp":
        (1, "title (KitLabel): still drawn as it came"),
    "app/features/tasks/presentation/duties/duty_tile.cpp":
        (1, "title (KitLabel): still drawn as it came"),
    "app/features/tasks/presentation/projects/board_move_sheet.cpp":
        (1, "name (KitLabel): still drawn as it came"),
    "app/features/tasks/presentation/projects/board_stage_column.cpp":
        (1, "name (KitLabel): still drawn as it came"),
    "app/features/tasks/presentation/projects/kanban_card.cpp":
        (1, "title (drawText): still drawn as it came"),
    "app/features/tasks/presentation/projects/project_stages_screen.cpp":
        (1, "name (KitLabel): still drawn as it came"),
    "app/features/tasks/presentation/projects/projects_view.cpp":
        (1, "name (KitLabel): still drawn as it came"),
    "app/features/tasks/presentation/task_card_sections.cpp":
        (1, "title (KitLabel): still drawn as it came"),
    "app/features/tasks/presentation/task_list_rows.cpp":
        (3, "text (drawText), title (drawText): still drawn as it came"),
}
RECEIVED_ARGUMENTS_ALLOWED = {
    # (key, argument): why it stays "text" although a received value feeds it
    ("givingDonationCopyTooltip", "label"):
        "a requisite's caption (DonationRequisiteLine.label), the client's own, which bears a wire field's name",
    ("ideasBoardAvailableIn", "version"): "a release's version, as the client's makers wrote it on their board",
    ("ideasBoardShippedIn", "version"): "a release's version, as the client's makers wrote it on their board",
    ("updateBannerTitle", "version"): "the version of a release manifest whose signature the client checked",
    ("dutySummaryDaily", "time"): "a duty's time of day as the server writes it (\"09:30\")",
    ("dutySummaryEveryNDays", "time"): "a duty's time of day as the server writes it",
    ("dutySummaryWeekly", "time"): "a duty's time of day as the server writes it",
    ("dutySummaryMonthly", "time"): "a duty's time of day as the server writes it",
}


def is_shown_code(path):
    if not path.endswith((".h", ".cpp")) or path.endswith("_test.cpp"):
        return False
    if path.startswith("app/features/") and "/presentation/" in path:
        return True
    return path.startswith(SHOWN_FOLDERS)


def colon_joins(text):
    """The line numbers of the ": " joins in `text`, comment lines left out."""
    found = []
    for number, line in enumerate(text.split("\n"), 1):
        code = line.split("//", 1)[0] if not line.lstrip().startswith("//") else ""
        found += [number] * len(COLON_JOIN_RE.findall(code))
    return found


def check_colon_joins(root, faults):
    joining = {}
    for path in walk(root, ("app",)):
        if not is_shown_code(path):
            continue
        lines = colon_joins(read(root, path))
        if lines:
            joining[path] = lines
    for path, lines in sorted(joining.items()):
        allowed = COLON_JOINS_ALLOWED.get(path, (0, ""))[0]
        if len(lines) > allowed:
            faults.append(f"{path}:{lines[allowed]}: a name and what follows it joined by \": \" in code: "
                          "join who wrote and what they wrote with namedLine(name, text) "
                          "(app/l10n/received_text.h), which sets each apart as a run of its own, or put the "
                          "line in the catalogue with the name as an argument of kind \"name\"")
    for path, (count, _) in sorted(COLON_JOINS_ALLOWED.items()):
        if len(joining.get(path, [])) < count:
            faults.append(f"{path}:1: joins fewer texts by \": \" than COLON_JOINS_ALLOWED says ({count}): "
                          "lower or remove its line in tools/check_texts.py")


def statement_around(code, at):
    """The statement of `code` that holds offset `at`, as (start, end)."""
    start = max(code.rfind(";", 0, at), code.rfind("{", 0, at), code.rfind("}", 0, at)) + 1
    end = code.find(";", at)
    return start, len(code) if end < 0 else end


# A list made with its texts in braces, named (its join looked for in the file) or joined at once.
BRACED_LIST = re.compile(
    rf"\bQStringList\s+(\w+)\s*(?:=\s*)?\{{([^{{}};]*)\}}"
    rf"|\bQStringList\s*\{{([^{{}};]*)\}}\s*\.\s*join\s*\(\s*{SEPARATOR_MARK}")


def joined_by_separator(code, name):
    return re.search(rf"\b{re.escape(name)}\s*\.\s*join\s*\(\s*{SEPARATOR_MARK}", code)


def received_joins(code, fields):
    """The line numbers of the joins of a received value with other text in `code` (literals and comments
    blanked, separator literals marked)."""
    found = []
    for op in JOIN_OPERATOR.finditer(code):
        start, end = statement_around(code, op.start())
        operator = op.group(0)
        operands = [received_values.right_operand(code, op.end())]
        if operator in ("+", "%"):
            operands.append(received_values.left_operand(code, op.start()))
        if not any(received_values.received_value(o, fields, code, op.start()) for o in operands if o.strip()):
            continue
        if operator in ("+", "%", "+="):
            if SEPARATOR_MARK not in code[start:end]:
                continue
        else:
            target = re.findall(r"\w+", received_values.left_operand(code, op.start()))
            if not (target and joined_by_separator(code, target[-1])):
                continue
        line = code.count("\n", 0, op.start()) + 1
        if line not in found:
            found.append(line)
    for braced in BRACED_LIST.finditer(code):
        name, texts = (braced.group(1), braced.group(2)) if braced.group(1) else (None, braced.group(3))
        if name and not joined_by_separator(code, name):
            continue
        if not any(received_values.received_value(t, fields, code, braced.start())
                   for t in received_values.split_top(texts) if t.strip()):
            continue
        line = code.count("\n", 0, braced.start()) + 1
        if line not in found:
            found.append(line)
    return sorted(found)


def check_received_joins(root, faults, fields):
    joining = {}
    for path in walk(root, ("app",)):
        if not is_shown_code(path):
            continue
        text = read(root, path)
        if not SEPARATOR_LITERAL.search(text):
            continue
        lines = received_joins(strip_comments_and_literals(SEPARATOR_LITERAL.sub(SEPARATOR_MARK, text)), fields)
        if lines:
            joining[path] = lines
    for path, lines in sorted(joining.items()):
        allowed = RECEIVED_JOINS_ALLOWED.get(path, (0, ""))[0]
        if len(lines) > allowed:
            faults.append(f"{path}:{lines[allowed]}: what someone else wrote, joined to other text as it came: "
                          "set it apart with receivedRun(text), or a list of such with receivedRuns(texts, "
                          "separator) (app/l10n/received_text.h), so that its controls neither turn nor break "
                          "the words beside it")
    for path, (count, _) in sorted(RECEIVED_JOINS_ALLOWED.items()):
        if len(joining.get(path, [])) < count:
            faults.append(f"{path}:1: joins fewer received texts than RECEIVED_JOINS_ALLOWED says ({count}): "
                          "lower or remove its line in tools/check_texts.py")


# The first unit of a text, and the first grapheme of a list of them.
FIRST_UNIT = re.compile(r"\.\s*(?:left\s*\(\s*1\s*\)|first\s*\(\s*1\s*\)|at\s*\(\s*0\s*\)|front\s*\(\s*\))|\[\s*0\s*\]")
GRAPHEMES_KEPT = re.compile(r"\b(\w+)\s*=\s*graphemes\s*\(")
GRAPHEMES_TAKEN = re.compile(r"graphemes\s*\((?:[^()]|\([^()]*\))*\)\s*(?:\.\s*(?:first|front)\s*\(\s*\)|\[\s*0\s*\]|\.\s*at\s*\(\s*0\s*\))")


def first_characters(code, fields):
    """The line numbers of `code` that take a face's character from a received value or graphemes() by hand."""
    found = []
    for unit in FIRST_UNIT.finditer(code):
        operand = received_values.left_operand(code, unit.start())
        if operand.strip() and received_values.received_value(operand, fields, code, unit.start()):
            found.append(code.count("\n", 0, unit.start()) + 1)
    for kept in GRAPHEMES_KEPT.finditer(code):
        first = re.compile(rf"\b{re.escape(kept.group(1))}\s*(?:\.\s*(?:first|front)\s*\(\s*\)|\[\s*0\s*\]"
                           r"|\.\s*(?:at|value)\s*\(\s*0\s*\))")
        found += [code.count("\n", 0, taken.start()) + 1 for taken in first.finditer(code, kept.end())]
    found += [code.count("\n", 0, taken.start()) + 1 for taken in GRAPHEMES_TAKEN.finditer(code)]
    return sorted(set(found))


def check_first_characters(root, faults, fields):
    for path in walk(root, ("app",)):
        if not is_shown_code(path):
            continue
        text = read(root, path)
        if "graphemes" not in text and not FIRST_UNIT.search(text):
            continue
        for line in first_characters(strip_comments_and_literals(text), fields):
            faults.append(f"{path}:{line}: a face's character taken from someone else's words as they came: a "
                          "name may open with a control that draws nothing or a mark without its letter; take it "
                          "with halvorenFirstCharacter(name) (app/core/utils/initials.h)")


def arguments_of_keys(root):
    """key -> [(argument, kind, whether a text prints it)] in declared order, and key -> topic, of each text of
    app/l10n/strings that takes arguments."""
    folder = os.path.join(root, STRINGS_FOLDER)
    arguments, topics = {}, {}
    if not os.path.isdir(folder):
        return arguments, topics
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".toml"):
            continue
        with open(os.path.join(folder, name), "rb") as f:
            for key, entry in tomllib.load(f).items():
                forms = repr([entry.get("en"), entry.get("ru")])
                args = [(arg, kind, "{" + arg + "}" in forms) for arg, kind in (entry.get("args") or {}).items()]
                if args:
                    arguments[key] = args
                    topics[key] = name[:-len(".toml")]
    return arguments, topics


# The kit's pieces that paint a text of their own, and which of their arguments is the text.
TITLE_TAKERS = re.compile(r"(?<![\w.:>])(drawText)\s*\(|\.\s*(elidedText)\s*\(|\bnew\s+(KitLabel)\s*\("
                          r"|\b(KitLabel)\s+\w+\s*[({]")
TITLE_ARGUMENT = {"drawText": 2, "elidedText": 0, "KitLabel": 0}


def received_titles(code, fields):
    """(line, piece, field) of each received value `code` hands to a kit piece as its text."""
    found = []
    for call in TITLE_TAKERS.finditer(code):
        piece = next(group for group in call.groups() if group)
        values = received_values.split_top(code[call.end():closing_paren(code, call.end()) - 1])
        index = TITLE_ARGUMENT[piece]
        if len(values) <= index:
            continue
        field = received_values.received_value(values[index], fields, code, call.start())
        if field:
            found.append((code.count("\n", 0, call.start()) + 1, piece, field))
    return found


def check_received_titles(root, faults, fields):
    handing = {}
    for path in walk(root, ("app",)):
        if not is_shown_code(path):
            continue
        text = read(root, path)
        if not re.search(r"drawText|elidedText|KitLabel", text):
            continue
        found = received_titles(strip_comments_and_literals(text), fields)
        if found:
            handing[path] = found
    for path, found in sorted(handing.items()):
        allowed = RECEIVED_TITLES_ALLOWED.get(path, (0, ""))[0]
        for line, piece, field in found[allowed:] if len(found) > allowed else []:
            faults.append(f"{path}:{line}: {field}, what someone else wrote, is given to {piece} as it came: draw it "
                          "with drawReceivedText, cut it with elidedReceivedRun "
                          "(app/core/ui/common/kit_painting.h), or give the label receivedRun(text) "
                          "(app/l10n/received_text.h), so that its controls turn neither it nor what is drawn "
                          "after it")
    for path, (count, _) in sorted(RECEIVED_TITLES_ALLOWED.items()):
        if len(handing.get(path, [])) < count:
            faults.append(f"{path}:1: hands fewer received texts to the kit as they came than "
                          f"RECEIVED_TITLES_ALLOWED says ({count}): lower or remove its line in tools/check_texts.py")


def check_received_arguments(root, faults, fields):
    arguments, topics = arguments_of_keys(root)
    plain = [key for key, args in arguments.items() if any(kind == "text" and shown for _, kind, shown in args)]
    if not plain:
        return
    call = re.compile(r"\.\s*(" + "|".join(sorted(plain, key=len, reverse=True)) + r")\s*\(")
    fed = set()
    for path in walk(root, ("app",)):
        if not is_shown_code(path):
            continue
        code = strip_comments_and_literals(read(root, path))
        for match in call.finditer(code):
            key = match.group(1)
            values = received_values.split_top(code[match.end():closing_paren(code, match.end()) - 1])
            if len(values) != len(arguments[key]):
                continue
            for (name, kind, shown), value in zip(arguments[key], values):
                field = (kind == "text" and shown
                         and received_values.received_value(value, fields, code, match.start()))
                if not field:
                    continue
                fed.add((key, name))
                if key in RAW_RECEIVED_KEYS or (key, name) in RECEIVED_ARGUMENTS_ALLOWED:
                    continue
                line = code.count("\n", 0, match.start()) + 1
                faults.append(f"{path}:{line}: {key}'s argument {name!r} is given {field}, what someone else "
                              f"wrote, as the client's own text: declare it {name} = \"name\" in "
                              f"{STRINGS_FOLDER}/{topics[key]}.toml, so that its accessor sets it apart as a "
                              "run of its own")
    for key, name in sorted(set(RECEIVED_ARGUMENTS_ALLOWED) - fed):
        faults.append(f"{STRINGS_FOLDER}:1: {key}'s argument {name!r} is no longer given a received value as "
                      "text: remove its line from RECEIVED_ARGUMENTS_ALLOWED in tools/check_texts.py")


def accessor_class(topic):
    """share gives ShareStrings, auth_signin AuthSigninStrings (as tools/l10n_generator.py names them)."""
    return "".join(part[:1].upper() + part[1:] for part in topic.split("_") if part) + "Strings"


def topics_of_keys(root):
    """key -> topic (the stem of its .toml file) of every text in app/l10n/strings."""
    folder = os.path.join(root, STRINGS_FOLDER)
    topics = {}
    if not os.path.isdir(folder):
        return topics
    for name in sorted(os.listdir(folder)):
        if name.endswith(".toml"):
            with open(os.path.join(folder, name), "rb") as f:
                for key in tomllib.load(f):
                    topics[key] = name[:-len(".toml")]
    return topics


def closing_paren(code, start):
    """The index after the parenthesis that closes the one before `start`, or len(code)."""
    depth = 1
    for i in range(start, len(code)):
        if code[i] == "(":
            depth += 1
        elif code[i] == ")":
            depth -= 1
            if depth == 0:
                return i + 1
    return len(code)


def advice(code, call, topics):
    """What to write instead of the AppLocalizations::of call that `call` (an OF_RE match) found."""
    member = MEMBER_RE.match(code, closing_paren(code, call.end()))
    if member and member.group(1) == "localeName":
        return "read the language with textsLocaleName(widget) (app/l10n/texts_locale.h)"
    if member and member.group(1) in topics:
        topic = topics[member.group(1)]
        return (f"read it with {accessor_class(topic)}::of(widget).{member.group(1)}() "
                f"(app/l10n/{topic}_strings.h, from {STRINGS_FOLDER}/{topic}.toml)")
    return ("read each text with the accessor of its topic, <Topic>Strings::of(widget).<key>() "
            f"(app/l10n/<topic>_strings.h, one per {STRINGS_FOLDER}/<topic>.toml), and hand a helper the "
            "accessor it reads")


def is_product(path):
    """A source the client is built from: not the catalogue's own, nor a test's or a test helper's."""
    name = os.path.basename(path)
    return path.startswith(PRODUCT_FOLDERS) and "_test" not in name and "testing" not in name


def check(root):
    topics = topics_of_keys(root)
    faults = []
    calling = set()
    including = set()
    for path in walk(root, SOURCE_FOLDERS):
        if not path.endswith((".h", ".cpp")) or path.startswith(CATALOGUE_FOLDER):
            continue
        text = read(root, path)
        if is_product(path):
            for include in CATALOGUE_INCLUDE_RE.finditer(text):
                including.add(path)
                if path in INCLUDE_ALLOWED:
                    continue
                line = text.count("\n", 0, include.start()) + 1
                faults.append(f"{path}:{line}: includes the whole catalogue, app/l10n/app_localizations.h, so it is "
                              "compiled again whenever any text is added: include the header of each topic it "
                              "reads (app/l10n/<topic>_strings.h), and where it only passes the catalogue on, "
                              "the declaration in app/l10n/locale_resolution.h is enough")
        if "AppLocalizations" not in text and "kitText" not in text:
            continue
        code = strip_comments_and_literals(text)
        for call in OF_RE.finditer(code):
            calling.add(path)
            if path in OF_ALLOWED:
                continue
            line = code.count("\n", 0, call.start()) + 1
            faults.append(f"{path}:{line}: AppLocalizations::of reads the whole catalogue, and its file is "
                          f"compiled again whenever any text is added: {advice(code, call, topics)}")
        for call in KIT_TEXT_RE.finditer(code):
            line = code.count("\n", 0, call.start()) + 1
            faults.append(f"{path}:{line}: kitText keeps a text outside the catalogue: put it in "
                          f"{STRINGS_FOLDER}/kit.toml (or its feature's topic) with both languages and read "
                          "it with KitStrings::of(widget)")
    for path in sorted(set(OF_ALLOWED) - calling):
        faults.append(f"{path}:1: no longer calls AppLocalizations::of: remove its line from OF_ALLOWED in "
                      "tools/check_texts.py")
    for path in sorted(set(INCLUDE_ALLOWED) - including):
        faults.append(f"{path}:1: no longer includes app/l10n/app_localizations.h: remove its line from "
                      "INCLUDE_ALLOWED in tools/check_texts.py")
    check_colon_joins(root, faults)
    fields = received_values.received_fields(root)
    check_received_joins(root, faults, fields)
    check_received_arguments(root, faults, fields)
    check_received_titles(root, faults, fields)
    check_first_characters(root, faults, fields)
    return faults, len(calling)


def main(argv=None):
    return run_check(argv, __doc__, check, lambda calling, faults: f"texts check: {calling} file(s) call "
                     f"AppLocalizations::of ({len(OF_ALLOWED)} listed), {faults} fault(s)")


if __name__ == "__main__":
    sys.exit(main())
