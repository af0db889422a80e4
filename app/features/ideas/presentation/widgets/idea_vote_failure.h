// The toast text of a vote that failed, the same on the board list and on a card's page: closed voting and
// too many votes have their own words; another refusal shows the server's message, and anything else (or a
// refusal without a message) "Couldn't load submissions".
//
//   showAppToast(this, ideaVoteFailureText(std::current_exception(), IdeasBoardStrings::of(this)));
//
// Pure; UI thread (reads the catalogue).
#pragma once

#include <QtCore/QString>

#include <exception>

namespace halvoren {

class IdeasBoardStrings;

QString ideaVoteFailureText(const std::exception_ptr& failure, const IdeasBoardStrings& t);

}  // namespace halvoren
