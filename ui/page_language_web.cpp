// SPDX-License-Identifier: MIT
#include "page_language.h"

#include <emscripten/val.h>
#include <string>

#include "translations.h"

void DeclarePageLanguage(const ChosenLanguage& language)
{
    emscripten::val page = emscripten::val::global("document")["documentElement"];
    page.set("lang", language.name.toStdString());
    page.set("dir", std::string(language.rightToLeft ? "rtl" : "ltr"));
}
