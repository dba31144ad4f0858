// SPDX-License-Identifier: MIT
// The page's texts in the chosen language, from the same translations as
// the desktop's window (built into texts/LANGUAGE.json), and the wording of
// the game's messages, which come from the core as a kind and its values.
import { shown } from "./digits.js";

let texts = {};
let language = "en";

// The language's texts, or English's where they cannot be had.
export async function loadTexts(name) {
  for (const candidate of name === "en" ? ["en"] : [name, "en"]) {
    try {
      const response = await fetch(`texts/${candidate}.json`);
      if (!response.ok) continue;
      const data = await response.json();
      texts = data.texts;
      language = data.language;
      return data;
    } catch {
      // the next candidate
    }
  }
  texts = {};
  return { language: "en", dir: "ltr", ok: "OK", details: "Show Details...", texts };
}

export function tr(context, source) {
  const text = texts[`${context}\u0004${source}`];
  return typeof text === "string" ? text : source;
}

// A text with %n, in the form the language gives a count of n: the forms
// come in the order of the language's plural categories.
const categoryOrder = ["zero", "one", "two", "few", "many", "other"];
export function trCount(context, source, count, countText) {
  const forms = texts[`${context}\u0004${source}`];
  let text = source;
  if (Array.isArray(forms) && forms.length) {
    const rules = new Intl.PluralRules(language);
    const categories = categoryOrder.filter(c => rules.resolvedOptions().pluralCategories.includes(c));
    const index = Math.max(0, categories.indexOf(rules.select(count)));
    text = forms[Math.min(index, forms.length - 1)];
  }
  return text.replaceAll("%n", shown(countText));
}

// At most this many characters of a player's text show in a sentence; the
// whole text shows in the box's details.
const longestShownText = 60;

function characters(text) {
  if (typeof Intl.Segmenter === "function")
    return Array.from(new Intl.Segmenter(undefined, { granularity: "grapheme" }).segment(text), part => part.segment);
  return Array.from(text);
}

function shortened(text, cut) {
  const all = characters(text);
  if (all.length <= longestShownText) return text;
  cut.happened = true;
  return all.slice(0, longestShownText).join("") + "\u2026";
}

// The sentence with its values put in, each %N once, as one multi-argument
// arg() does: a value holding "%2" shows as typed. A player's text stands
// isolated in a <bdi>, so that its own letters and marks order only itself.
function filled(sentence, values) {
  const fragment = document.createDocumentFragment();
  let at = 0;
  for (const match of sentence.matchAll(/%([1-9])/g)) {
    const value = values[Number(match[1]) - 1];
    if (value === undefined) continue;
    fragment.append(sentence.slice(at, match.index));
    if (value.player) {
      const isolated = document.createElement("bdi");
      isolated.textContent = value.text;
      fragment.append(isolated);
    } else {
      fragment.append(value.text);
    }
    at = match.index + match[0].length;
  }
  fragment.append(sentence.slice(at));
  return fragment;
}

const kinds = {
  1: "Time: %1 min %2 s. Factor: %3. Up to: %4. MAX SCORE: %5.",
  2: "'%1' is not a valid integer value",
  3: "'%1' is not a valid factor",
};

// message: { kind, texts, isError } as the core left it. Returns the
// sentence to show, and the whole one where a player's text was cut.
export function worded(message) {
  if (message.kind === 4) {
    const cut = { happened: false };
    const text = message.texts[0] ?? "";
    const short = characters(text).length > 400 ? characters(text).slice(0, 400).join("") + "\u2026" : text;
    cut.happened = short !== text;
    return { shown: filled("%1", [{ text: short }]), whole: cut.happened ? filled("%1", [{ text }]) : null };
  }
  const sentence = tr("Messages", kinds[message.kind]);
  const player = message.kind === 1 ? [2, 3] : [0];
  const values = (transform) => message.texts.map((text, i) =>
    player.includes(i) ? { text: transform(shown(text)), player: true } : { text: shown(text) });
  const cut = { happened: false };
  const short = values(text => shortened(text, cut));
  return { shown: filled(sentence, short), whole: cut.happened ? filled(sentence, values(text => text)) : null };
}
