// SPDX-License-Identifier: MIT
// The digits a language shows, as the desktop shows them: what the locale
// writes for each digit alone. The game itself reads and writes 0-9 only,
// so the page turns digits to the shown ones on the way out and the
// player's digits, typed in any script, back to 0-9 on the way in.

let shownDigits = null;  // null: the digits 0-9 as they are

// A language named alone writes as at its likely place: Arabic as in Egypt.
export function showDigitsOf(locale) {
  let placed = locale;
  try {
    // The script only where it was named: Intl takes ar-Arab-EG for Arabic
    // in general, which writes 0-9, and ar-EG for Egypt's.
    const named = new Intl.Locale(locale), likely = named.maximize();
    placed = named.script ? likely.toString() : `${likely.language}-${likely.region}`;
  } catch {
    // a name Intl cannot place writes as named
  }
  const format = new Intl.NumberFormat(placed, { useGrouping: false });
  const digits = Array.from({ length: 10 }, (_, d) => format.format(d));
  shownDigits = digits.every((digit, d) => digit === String(d)) ? null : digits;
}

export function shown(text) {
  if (!shownDigits) return text;
  return text.replace(/[0-9]/g, digit => shownDigits[digit.charCodeAt(0) - 48]);
}

const decimalDigit = /\p{Nd}/u;

// A script's digits stand in runs of ten, zero first, and runs may follow
// one another: a digit's value is its distance from the run's start, in tens.
function digitValue(codePoint) {
  let start = codePoint;
  while (decimalDigit.test(String.fromCodePoint(start - 1))) --start;
  return (codePoint - start) % 10;
}

export function western(text) {
  let result = "";
  for (const character of text) {
    const codePoint = character.codePointAt(0);
    result += codePoint > 0x7f && decimalDigit.test(character) ? String(digitValue(codePoint)) : character;
  }
  return result;
}
