// SPDX-License-Identifier: MIT
// What of a pass's picture shows. A pass paints the whole board again, most
// of it over itself: each box's inner white under the next box, and the red
// frame once per slot, every copy but the last painted over by a later one.
// A part a later opaque fill covers whole changes no pixel of the finished
// picture, so it is left out, and the board costs the browser about half
// the drawing.
//
// A part is { left, top, right, bottom } in device pixels, the area it can
// touch, with opaque set when it paints every pixel of that area.
export function shownParts(parts) {
  const covers = [];
  const shown = [];
  for (let i = parts.length - 1; i >= 0; --i) {
    const part = parts[i];
    if (covers.some(cover => contains(cover, part))) continue;
    shown.push(part);
    if (part.opaque) covers.push(part);
  }
  return shown.reverse();
}

const contains = (outer, inner) =>
  outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right && outer.bottom >= inner.bottom;
