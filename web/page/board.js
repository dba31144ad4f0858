// SPDX-License-Identifier: MIT
// The board's canvas: the BoardSurface the core draws on. A pass's figures
// (Rectangle, TextOut, the pen and font colours) are drawn at the device's
// pixels, every edge on a whole device pixel, so the board is crisp at any
// scale. Of a pass, what a later fill covers is left out (shown_parts.js).
// The last picture is kept as figures and drawn again when the window is
// scaled anew.
import { shown } from "./digits.js";
import { shownParts } from "./shown_parts.js";

const BoardWidth = 300, BoardHeight = 400;
// The board's text: bold, 22 points at the designed 96 pixels per inch.
const TextSize = 22 * 96 / 72;
const faces = '"Liberation Sans", Arimo, Arial, Helvetica, "DejaVu Sans", sans-serif';

export class Board {
  constructor(canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext("2d", { alpha: false });
    this.pixels = 1;  // device pixels per board pixel
    this.last = [];
  }

  // The canvas's backing store is its box on the screen in device pixels.
  resize(devicePixelsPerPixel) {
    this.pixels = devicePixelsPerPixel;
    this.canvas.width = Math.round(BoardWidth * devicePixelsPerPixel);
    this.canvas.height = Math.round(BoardHeight * devicePixelsPerPixel);
    this.context.fillStyle = "#fff";
    this.context.fillRect(0, 0, this.canvas.width, this.canvas.height);
    this.draw(this.last);
  }

  at(value) { return Math.round(value * this.pixels); }

  draw(figures) {
    if (!figures.length) return;
    this.last = figures;
    const context = this.context;
    context.font = `bold ${TextSize * this.pixels}px ${faces}`;
    context.textBaseline = "alphabetic";
    // The board's picture is not mirrored in a language written right to left.
    context.direction = "ltr";
    context.textAlign = "left";
    for (const part of shownParts(this.parts(figures))) {
      context.fillStyle = part.color;
      if (part.text === undefined) context.fillRect(part.left, part.top, part.right - part.left, part.bottom - part.top);
      else context.fillText(part.text, part.x, part.y);
    }
  }

  // The pass as fills and texts in device pixels, in the order drawn.
  parts(figures) {
    const parts = [];
    let pen = "#000", font = "#000";
    for (const figure of figures) {
      switch (figure.code) {
      case 1: pen = figure.color; break;
      case 2: font = figure.color; break;
      case 3: this.rectangle(figure, pen, parts); break;
      case 4: this.text(figure, font, parts); break;
      }
    }
    return parts;
  }

  // Outlined in the pen colour, filled white: columns x1..x2 - 1, rows y1..y2 - 1.
  rectangle({ x1, y1, x2, y2 }, pen, parts) {
    if (x2 <= x1 || y2 <= y1) return;
    const fill = (color, left, top, right, bottom) => {
      if (right > left && bottom > top) parts.push({ color, left, top, right, bottom, opaque: true });
    };
    fill(pen, this.at(x1), this.at(y1), this.at(x2), this.at(y2));
    fill("#fff", this.at(x1 + 1), this.at(y1 + 1), this.at(x2 - 1), this.at(y2 - 1));
  }

  // The text's first character cell at (x, y), on an opaque white background.
  text({ x, y, text }, color, parts) {
    const shownText = shown(text);
    const metrics = this.measure(shownText);
    const left = this.at(x), top = this.at(y), baseline = top + Math.round(metrics.ascent);
    parts.push({ color: "#fff", left, top, right: left + Math.ceil(metrics.width),
                 bottom: top + Math.ceil(metrics.ascent + metrics.descent), opaque: true });
    // The ink, a pixel wider all round for its smoothed edges.
    parts.push({ color, text: shownText, x: left, y: baseline,
                 left: left - metrics.inkLeft - 1, top: baseline - metrics.inkAscent - 1,
                 right: left + metrics.inkRight + 1, bottom: baseline + metrics.inkDescent + 1 });
  }

  // A text's box and ink at the board's face, kept while the scale holds.
  measure(text) {
    const font = this.context.font;
    if (this.measuredFont !== font) {
      this.measuredFont = font;
      this.measured = new Map();
    }
    let metrics = this.measured.get(text);
    if (!metrics) {
      const found = this.context.measureText(text);
      const size = TextSize * this.pixels;
      const ascent = found.fontBoundingBoxAscent ?? size * 0.905;
      const descent = found.fontBoundingBoxDescent ?? size * 0.212;
      // Where a browser gives no ink, a generous guess: the box and half the size around it.
      const ink = (value, guess) => Math.ceil(Number.isFinite(value) ? value : guess);
      metrics = { width: found.width, ascent, descent,
                  inkLeft: ink(found.actualBoundingBoxLeft, size / 2), inkRight: ink(found.actualBoundingBoxRight, found.width + size / 2),
                  inkAscent: ink(found.actualBoundingBoxAscent, ascent + size / 2),
                  inkDescent: ink(found.actualBoundingBoxDescent, descent + size / 2) };
      this.measured.set(text, metrics);
    }
    return metrics;
  }

  // A press on the canvas in board pixels, whatever the window's scale.
  pointAt(event) {
    const box = this.canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * BoardWidth / box.width);
    const y = Math.floor((event.clientY - box.top) * BoardHeight / box.height);
    return { x: Math.min(BoardWidth - 1, Math.max(0, x)), y: Math.min(BoardHeight - 1, Math.max(0, y)) };
  }
}
