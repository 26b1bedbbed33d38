// Which catalogues the program's texts come from when the user has chosen
// no language.
//
// The Moon's units are translated texts whose identifiers are a backtick and
// quotes; their English catalogue turns the backtick into a degree sign.
// gettext reads no catalogue in the C locale, nor one for "C.UTF-8", so
// English would show the identifiers. prefer_english_catalogues() runs once
// at start, after the locale is set from the environment: when the messages
// locale is C, POSIX or C.UTF-8 and LANGUAGE names no language, it makes
// LANGUAGE "en" (and the messages locale C.UTF-8 where it was C, because C
// ignores LANGUAGE). A LANGUAGE the user set, or any other locale, is left
// as it is. Returns true when it changed something.
#ifndef HOST_MESSAGE_LANGUAGE_H
#define HOST_MESSAGE_LANGUAGE_H

bool prefer_english_catalogues();

#endif
