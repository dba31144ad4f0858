// SPDX-License-Identifier: MIT
// The window: its client area shown whole at the largest scale that fits
// the browser's visible area with a margin, centred, fitted again on a
// resize or a turn. The scale is chosen so that the board's canvas is a
// whole number of device pixels wide and high and starts on a device
// pixel: its picture is drawn at them, never stretched.
const Designed = { width: 434, height: 492 };
const BoardPlace = { left: 27, top: 32, width: 300 };

export class GameWindow {
  constructor(element, board, dialog) {
    this.element = element;
    this.board = board;
    this.dialog = dialog;
    this.scale = 1;
  }

  fit() {
    const area = window.visualViewport || { width: innerWidth, height: innerHeight };
    const width = Math.min(innerWidth, area.width), height = Math.min(innerHeight, area.height);
    const margin = Math.min(8, width / 40, height / 40);
    const ratio = window.devicePixelRatio || 1;
    const wanted = Math.min((width - 2 * margin) / Designed.width, (height - 2 * margin) / Designed.height);
    // Device pixels per designed pixel, in hundredths: 300 and 400 of them are whole.
    const devicePixels = Math.max(0.01, Math.floor(wanted * ratio * 100) / 100);
    const scale = devicePixels / ratio;
    const rightToLeft = document.documentElement.dir === "rtl";
    const boardLeft = rightToLeft ? Designed.width - BoardPlace.left - BoardPlace.width : BoardPlace.left;
    // The window's corner, in device pixels, such that the board's lands on a whole one.
    const left = Math.round(((width - Designed.width * scale) / 2 + boardLeft * scale) * ratio) - boardLeft * devicePixels;
    const top = Math.round(((height - Designed.height * scale) / 2 + BoardPlace.top * scale) * ratio) - BoardPlace.top * devicePixels;
    this.scale = scale;
    const style = this.element.style;
    // Moved by the transform, not by left and top, which layout rounds to
    // sixty-fourths of a pixel.
    style.transform = `translate(${left / ratio}px, ${top / ratio}px) scale(${scale})`;
    this.element.dataset.scale = String(scale);
    this.dialog.style.transform = `scale(${scale})`;
    this.board.resize(devicePixels);
  }

  // The factor label continues the sentence above the board: it stands
  // where the sentence ends in the language shown, with the gap it has in
  // English, which puts it at its designed 241 there.
  placeFactorLabel(sentence, label, english) {
    const shownText = sentence.textContent;
    const widthOf = text => {
      sentence.textContent = text;
      return sentence.getBoundingClientRect().width / this.scale;
    };
    // English's sentence in English's faces: a language's own face would
    // draw it wider or narrower than the window it was designed in.
    sentence.style.fontFamily = "var(--english-faces)";
    const englishWidth = widthOf(english);
    sentence.style.fontFamily = "";
    const width = widthOf(shownText);
    sentence.textContent = shownText;
    if (Math.abs(width - englishWidth) < 0.01) return;
    label.style.insetInlineStart = `${241 + width - englishWidth}px`;
  }

  follow() {
    const refit = () => this.fit();
    addEventListener("resize", refit);
    addEventListener("orientationchange", refit);
    if (window.visualViewport) visualViewport.addEventListener("resize", refit);
    // A move to a screen of another resolution changes the ratio alone.
    const watchRatio = () => {
      matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener("change", () => {
        refit();
        watchRatio();
      }, { once: true });
    };
    watchRatio();
  }
}
