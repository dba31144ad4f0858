// SPDX-License-Identifier: MIT
// The language a web page says its text is in. The browser reads it from
// <html lang> and dir to pick faces and a voice for the page and to lay
// it out; the page itself cannot know it, since the game picks one of the
// player's languages only once it runs. page_language_web.cpp is the page's
// way; a desktop window has no such page, and page_language.cpp does nothing.
#pragma once

struct ChosenLanguage;

// Called once the translations are loaded.
void DeclarePageLanguage(const ChosenLanguage& language);
