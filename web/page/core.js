// SPDX-License-Identifier: MIT
// The game's core in the page: its operations, one call each, and what each
// left in the core's outbox (page_window.h), read once after the call. Only
// the core reads and writes numbers as text; the page hands it the boxes'
// texts and shows what it returns.
const utf8 = new TextEncoder();
const fromUtf8 = new TextDecoder();

// The outbox, as 32-bit words.
const TimerEnabled = 0, TimerInterval = 3, MessageKind = 6, IsError = 7, Texts = 8, Score = 18, FactorLabel = 20,
      FigureCount = 22, Figures = 23;

export class Core {
  constructor(module) {
    this.module = module;
    this.outbox = module._Outbox() >> 2;
    this.inbox = module._Inbox();
    this.inboxSize = module._InboxSize();
  }

  words() { return this.module.HEAP32; }

  text(word) {
    const heap = this.words();
    const at = heap[this.outbox + word], length = heap[this.outbox + word + 1];
    return fromUtf8.decode(this.module.HEAPU8.subarray(at, at + length));
  }

  // Runs one operation and returns what it left.
  run(name, ...values) {
    this.module[`_${name}`](...values);
    const heap = this.words(), base = this.outbox;
    const timers = [0, 1, 2].map(i => ({ enabled: heap[base + TimerEnabled + i] !== 0,
                                         interval: heap[base + TimerInterval + i] }));
    const kind = heap[base + MessageKind];
    const message = kind === 0 ? null : {
      kind,
      isError: heap[base + IsError] !== 0,
      texts: [0, 1, 2, 3, 4].map(i => this.text(Texts + 2 * i)).slice(0, kind === 1 ? 5 : 1),
    };
    const count = heap[base + FigureCount];
    const at = heap[base + Figures] >> 2;
    return {
      timers, message,
      score: this.text(Score),
      factorLabel: this.text(FactorLabel),
      figures: count ? this.figures(heap.subarray(at, at + count)) : null,
    };
  }

  // The figures of a pass, copied out of the core's memory with their texts.
  figures(words) {
    const figures = [];
    for (let i = 0; i < words.length;) {
      const code = words[i];
      if (code === 4) {
        const at = words[i + 3], length = words[i + 4];
        figures.push({ code, x: words[i + 1], y: words[i + 2],
                       text: fromUtf8.decode(this.module.HEAPU8.subarray(at, at + length)) });
        i += 5;
      } else if (code === 3) {
        figures.push({ code, x1: words[i + 1], y1: words[i + 2], x2: words[i + 3], y2: words[i + 4] });
        i += 5;
      } else {
        figures.push({ code, color: `rgb(${words[i + 1]},${words[i + 2]},${words[i + 3]})` });
        i += 4;
      }
    }
    return figures;
  }

  // A box's text as the core reads it; a text longer than the box holds
  // never comes here (choice_box.js).
  setBoxText(which, text) {
    const bytes = utf8.encode(text);
    const length = Math.min(bytes.length, this.inboxSize);
    this.module.HEAPU8.set(bytes.subarray(0, length), this.inbox);
    this.module[which === 1 ? "_SetFactorText" : "_SetRangeText"](length);
  }

  setShowMins(checked) { this.module._SetShowMins(checked ? 1 : 0); }
}
