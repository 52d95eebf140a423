#pragma once

// The language of what the programs write on the command line: Czech where the user's locale
// asks for it, English otherwise, from the message catalogs installed beside the programs
// (bin/../share/locale). The windows' own texts are Czech whatever the locale and never pass
// through here.

// Takes the language and the character set from the user's locale and finds the catalogs.
// Called once at the very start of main, before anything is written.
void ChooseLanguage();

// English in the user's language: its translation where the catalog has one, English as given
// otherwise. A format stays a format: the compiler checks its arguments against English.
[[gnu::format_arg(1)]] const char* Translate(const char* English);
