// SPDX-License-Identifier: MIT
// The message boxes: a modal dialog with the sentence and OK, an error icon
// for a refused value. Return and Space press OK, as Escape closes it;
// focus comes back to the control that had it. A box asked for while one is
// open waits for it to close, so each shows whole, one after the other.
import { worded } from "./words.js";

export class MessageBoxes {
  constructor(onOpen) {
    this.dialog = document.getElementById("MessageBox");
    this.text = document.getElementById("MessageText");
    this.icon = document.getElementById("MessageIcon");
    this.details = document.getElementById("MessageDetails");
    this.whole = document.getElementById("MessageWhole");
    this.ok = document.getElementById("MessageOK");
    this.onOpen = onOpen;
    this.waiting = [];
    this.returnTo = null;
    this.showing = false;
    // The focus goes back as the box closes, not at the close event a task
    // later, which would take it from wherever the player has pressed since.
    this.ok.addEventListener("click", () => {
      this.dialog.close();
      this.closed();
    });
    // OK is the box's default button: Return and Space press it wherever the
    // focus stands in the box, and a press elsewhere, the backdrop behind
    // included, leaves the focus on it.
    // Pressed here rather than left to the button's own keys, which a
    // browser not in the foreground may not act on: Return as it goes down,
    // Space as it comes up, as a button takes them, so that the key's other
    // half never reaches the control the focus returns to.
    let spacePressed = false;
    this.dialog.addEventListener("keydown", event => {
      if ((event.key !== "Enter" && event.key !== " ") || event.target.closest?.("summary")) return;
      event.preventDefault();
      if (event.repeat) return;
      if (event.key === " ") spacePressed = true;
      else this.ok.click();
    });
    this.dialog.addEventListener("keyup", event => {
      if (event.key !== " " || !spacePressed) return;
      spacePressed = false;
      event.preventDefault();
      this.ok.click();
    });
    this.dialog.addEventListener("pointerdown", event => {
      if (event.target.closest("summary, p")) return;
      event.preventDefault();
      this.ok.focus();
    });
    this.dialog.addEventListener("close", () => this.closed());  // Escape
  }

  get isOpen() { return this.dialog.open; }

  show(message) {
    this.waiting.push(message);
    if (!this.dialog.open) this.next();
  }

  next() {
    const message = this.waiting.shift();
    if (!message) return;
    const { shown, whole } = worded(message);
    this.text.replaceChildren(shown);
    this.icon.hidden = !message.isError;
    this.details.hidden = !whole;
    this.details.open = false;
    this.whole.replaceChildren(whole ?? "");
    if (!this.returnTo) this.returnTo = document.activeElement;
    this.dialog.showModal();
    this.showing = true;
    this.ok.focus();
    this.onOpen(this.text.textContent);
  }

  closed() {
    if (!this.showing) return;
    this.showing = false;
    if (this.waiting.length) {
      this.next();
      return;
    }
    const control = this.returnTo;
    this.returnTo = null;
    if (control && control !== document.body && control.isConnected) control.focus();
  }
}
