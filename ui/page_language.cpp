// SPDX-License-Identifier: MIT
// Systems without a page around the window.
#include "page_language.h"

void DeclarePageLanguage(const ChosenLanguage&) {}
