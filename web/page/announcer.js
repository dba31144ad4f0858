// SPDX-License-Identifier: MIT
// The live region a screen reader reads as it changes: the score at most
// once a second, its latest value (a reader that spoke every point would
// fall behind a quick player); a factor taken, alone, at once; each box's
// text as it opens. A refused factor leaves the label as it was, and its
// box is what the reader says.
export class Announcer {
  constructor(region) {
    this.region = region;
    this.since = 0;
    this.pending = 0;
    this.score = null;
  }

  say(text) {
    this.region.textContent = text;
  }

  scoreChanged(words) {
    this.score = words;
    if (this.pending) return;
    const wait = Math.max(0, 1000 - (performance.now() - this.since));
    this.pending = setTimeout(() => {
      this.pending = 0;
      this.since = performance.now();
      this.say(this.score);
    }, wait);
  }

  factorTaken(words) {
    clearTimeout(this.pending);
    this.pending = 0;
    this.since = performance.now();
    this.say(words);
  }

  // Led by the mark of the language's direction, as the desktop's box leads
  // its sentence, so that a player's text first in it does not turn it.
  box(text) {
    clearTimeout(this.pending);
    this.pending = 0;
    this.say((document.documentElement.dir === "rtl" ? "\u200f" : "\u200e") + text);
  }
}
