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
    // The same words again are read again only as a new text.
    this.region.textContent = this.region.textContent === text ? `${text}\u00a0` : text;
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

  box(text) {
    clearTimeout(this.pending);
    this.pending = 0;
    this.say(text);
  }
}
