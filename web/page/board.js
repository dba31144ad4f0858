// SPDX-License-Identifier: MIT
// The board's canvas: the BoardSurface the core draws on. A pass's figures
// (Rectangle, TextOut, the pen and font colours) are drawn at the device's
// pixels, every edge on a whole device pixel, so the board is crisp at any
// scale. The last picture is kept as figures and drawn again when the
// window is scaled anew.
import { shown } from "./digits.js";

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
    let pen = "#000", font = "#000";
    context.font = `bold ${TextSize * this.pixels}px ${faces}`;
    context.textBaseline = "alphabetic";
    // The board's picture is not mirrored in a language written right to left.
    context.direction = "ltr";
    context.textAlign = "left";
    for (const figure of figures) {
      switch (figure.code) {
      case 1: pen = figure.color; break;
      case 2: font = figure.color; break;
      case 3: this.rectangle(figure, pen); break;
      case 4: this.text(figure, font); break;
      }
    }
  }

  // Outlined in the pen colour, filled white: columns x1..x2 - 1, rows y1..y2 - 1.
  rectangle({ x1, y1, x2, y2 }, pen) {
    if (x2 <= x1 || y2 <= y1) return;
    const context = this.context;
    const left = this.at(x1), top = this.at(y1), right = this.at(x2), bottom = this.at(y2);
    context.fillStyle = pen;
    context.fillRect(left, top, right - left, bottom - top);
    const innerLeft = this.at(x1 + 1), innerTop = this.at(y1 + 1), innerRight = this.at(x2 - 1), innerBottom = this.at(y2 - 1);
    if (innerRight > innerLeft && innerBottom > innerTop) {
      context.fillStyle = "#fff";
      context.fillRect(innerLeft, innerTop, innerRight - innerLeft, innerBottom - innerTop);
    }
  }

  // The text's first character cell at (x, y), on an opaque white background.
  text({ x, y, text }, color) {
    const context = this.context;
    const shownText = shown(text);
    const metrics = context.measureText(shownText);
    const size = TextSize * this.pixels;
    const ascent = metrics.fontBoundingBoxAscent ?? size * 0.905;
    const descent = metrics.fontBoundingBoxDescent ?? size * 0.212;
    const left = this.at(x), top = this.at(y);
    context.fillStyle = "#fff";
    context.fillRect(left, top, Math.ceil(metrics.width), Math.ceil(ascent + descent));
    context.fillStyle = color;
    context.fillText(shownText, left, top + Math.round(ascent));
  }

  // A press on the canvas in board pixels, whatever the window's scale.
  pointAt(event) {
    const box = this.canvas.getBoundingClientRect();
    const x = Math.floor((event.clientX - box.left) * BoardWidth / box.width);
    const y = Math.floor((event.clientY - box.top) * BoardHeight / box.height);
    return { x: Math.min(BoardWidth - 1, Math.max(0, x)), y: Math.min(BoardHeight - 1, Math.max(0, y)) };
  }
}
