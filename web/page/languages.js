// SPDX-License-Identifier: MIT
// Which of the game's languages the page speaks: the first of the player's
// that the game ships, as the desktop takes them from the system, after
// the one a link asks for; English where none is shipped.
import { shipped } from "./shipped.js";

function likely(name) {
  try {
    return new Intl.Locale(name).maximize();
  } catch {
    return null;
  }
}

// A shipped translation is written in its language's script: a place that
// writes the language in another (Pakistan's Punjabi, in Shahmukhi) passes
// it over. Chinese goes by its script alone: Hong Kong and Macau write
// Traditional, Singapore Simplified.
function shippedFor(name) {
  const locale = likely(name);
  if (!locale) return null;
  const language = locale.language === "no" ? "nb" : locale.language;
  if (language === "en") return "en";
  if (language === "zh") return locale.script === "Hant" ? "zh-TW" : "zh-CN";
  const candidates = [`${language}-${locale.region}`, language];
  const bare = likely(language);
  if (bare) candidates.push(`${language}-${bare.region}`);
  for (const candidate of candidates) {
    if (!shipped.includes(candidate)) continue;
    if (likely(candidate)?.script !== locale.script) return null;
    return candidate;
  }
  return null;
}

// names: the link's language first, then the browser's in the player's order.
export function chosenLanguage(names) {
  for (const name of names) {
    if (!name || !/^[A-Za-z]{2,3}([-_][A-Za-z0-9]{1,8})*$/.test(name)) continue;
    const language = shippedFor(name.replace(/_/g, "-"));
    if (language) return { language, locale: name.replace(/_/g, "-") };
  }
  return { language: "en", locale: "en" };
}
