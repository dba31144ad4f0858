// SPDX-License-Identifier: MIT
// The board alone: placed and scaled as the page places the window's board
// (434 x 492 fitted to the screen with a small margin, the board at 27, 32),
// its canvas at the device's pixels, and every 20 ms the same figures the
// game's tick draws: per slot a black and a blue box, the red frame and its
// factor, and the slot's number, the columns sliding a pixel a tick.
const canvas = document.getElementById("board");
const surface = canvas.getContext("2d", { alpha: false });
const columns = 4, slots = 5, columnWidth = 75, slotHeight = 100;
const numbers = Array.from({ length: columns }, () => Array.from({ length: slots }, () => String(1 + Math.floor(Math.random() * 100))));
let scroll = 0, frameX = 0, frameY = 0, stepX = 1, stepY = 1;

function fit() {
  const margin = Math.min(8, innerWidth / 40, innerHeight / 40);
  const scale = Math.min((innerWidth - 2 * margin) / 434, (innerHeight - 2 * margin) / 492);
  const left = (innerWidth - 434 * scale) / 2 + 27 * scale, top = (innerHeight - 492 * scale) / 2 + 32 * scale;
  const ratio = devicePixelRatio;
  // Whole device pixels, the canvas exactly its box.
  const x0 = Math.round(left * ratio), y0 = Math.round(top * ratio);
  const width = Math.round((left + 300 * scale) * ratio) - x0, height = Math.round((top + 400 * scale) * ratio) - y0;
  Object.assign(canvas.style, { left: `${x0 / ratio}px`, top: `${y0 / ratio}px`, width: `${width / ratio}px`, height: `${height / ratio}px` });
  canvas.width = width;
  canvas.height = height;
  surface.setTransform(width / 300, 0, 0, height / 400, 0, 0);
  surface.font = "bold 22pt Tahoma, sans-serif";
  surface.textBaseline = "top";
}

function rectangle(x1, y1, x2, y2, pen) {
  surface.fillStyle = "#fff";
  surface.fillRect(x1, y1, x2 - x1, y2 - y1);
  surface.strokeStyle = pen;
  surface.strokeRect(x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1);
}

function textOut(x, y, text, colour) {
  const { width } = surface.measureText(text);
  surface.fillStyle = "#fff";
  surface.fillRect(x, y, width, 36);
  surface.fillStyle = colour;
  surface.fillText(text, x, y);
}

function tick() {
  for (let c = 0; c < columns; ++c) {
    const x0 = columnWidth * c;
    for (let s = 0; s < slots; ++s) {
      const y0 = slotHeight * (s - 1) + scroll;
      rectangle(x0, y0, x0 + columnWidth, y0 + slotHeight, "#000");
      rectangle(x0 + 1, y0 + 1, x0 + columnWidth - 1, y0 + slotHeight - 1, "#00f");
      rectangle(frameX, frameY, frameX + columnWidth, frameY + slotHeight, "#f00");
      textOut(frameX + 25, frameY + 30, "2", "#f00");
      textOut(x0 + 20, y0 + 30, numbers[c][s], "#00f");
    }
  }
  scroll = (scroll + 1) % slotHeight;
  if ((stepX > 0 && frameX >= 225) || (stepX <= 0 && frameX <= 0)) stepX = -stepX;
  if ((stepY > 0 && frameY >= 300) || (stepY <= 0 && frameY <= 0)) stepY = -stepY;
  frameX += stepX;
  frameY += stepY;
}

fit();
addEventListener("resize", fit);
setInterval(tick, 20);
document.body.dataset.drawing = "";
