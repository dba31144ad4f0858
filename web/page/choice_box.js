// SPDX-License-Identifier: MIT
// An editable choice box, as the desktop's: a text field the player types
// into and a list to pick from. Typing and picking are both a change; a
// typed text that names an item selects it, so the arrow keys step on from
// there; a text naming none leaves the item selected as it was. An edit
// that would make the text longer than the box holds is refused whole.
import { shown } from "./digits.js";

// A thousand characters hold any number, signed and with all the leading
// zeros anyone would type.
export const LongestText = 1024;

export class ChoiceBox {
  // onChange(): the player typed or picked; onRefused(box): an edit was refused.
  constructor(field, items, { onChange, onRefused }) {
    this.field = field;
    this.list = document.getElementById(field.getAttribute("aria-controls"));
    this.arrow = field.parentElement.querySelector(".arrow");
    this.items = items.map(item => shown(item));
    this.onChange = onChange;
    this.onRefused = onRefused;
    this.current = Math.max(0, this.items.indexOf(field.value));
    this.before = { text: field.value, start: 0, end: 0 };
    this.highlighted = -1;
    this.field.value = shown(field.value);
    this.list.replaceChildren(...this.items.map((item, i) => {
      const option = document.createElement("li");
      option.id = `${this.list.id}-${i}`;
      option.setAttribute("role", "option");
      option.textContent = item;
      return option;
    }));
    field.addEventListener("beforeinput", event => this.beforeInput(event));
    field.addEventListener("input", () => this.edited());
    field.addEventListener("keydown", event => this.key(event));
    field.addEventListener("blur", () => this.close());
    // A press on the arrow or the list keeps the focus in the field.
    this.arrow.addEventListener("pointerdown", event => {
      event.preventDefault();
      field.focus();
      if (this.list.hidden) this.open(); else this.close();
    });
    this.list.addEventListener("pointerdown", event => event.preventDefault());
    // The wheel over a closed box steps through its items.
    field.parentElement.addEventListener("wheel", event => {
      if (!this.list.hidden || event.deltaY === 0) return;
      event.preventDefault();
      this.step(event.deltaY > 0 ? 1 : -1);
    }, { passive: false });
    // The room around the field, which the finger's press area takes in.
    field.parentElement.addEventListener("pointerdown", event => {
      if (event.target !== field.parentElement) return;
      event.preventDefault();
      field.focus();
    });
    this.list.addEventListener("click", event => {
      const option = event.target.closest("li");
      if (option) this.pick(Array.prototype.indexOf.call(this.list.children, option));
    });
  }

  get text() { return this.field.value; }

  // The text as if the player pasted it over the whole box: a change, or
  // refused as that paste would be.
  takeTyped(text) {
    if (text.length > LongestText) {
      this.onRefused(this);
      return;
    }
    this.field.value = text;
    this.typed();
  }

  beforeInput(event) {
    this.remember();
    const inserted = event.data ?? event.dataTransfer?.getData("text/plain") ?? "";
    if (!event.inputType.startsWith("insert")) return;
    const { selectionStart, selectionEnd, value } = this.field;
    const selected = event.inputType === "insertFromDrop" ? 0 : (selectionEnd ?? 0) - (selectionStart ?? 0);
    if (value.length - selected + inserted.length > LongestText) {
      event.preventDefault();
      this.onRefused(this);
    }
  }

  // An edit the field made before it could be refused (one a script made,
  // or a browser that cannot cancel it) is taken back whole.
  edited() {
    if (this.field.value.length > LongestText) {
      const { text, start, end } = this.before;
      this.field.value = text;
      this.field.setSelectionRange(start, end);
      this.onRefused(this);
      return;
    }
    this.typed();
  }

  remember() {
    this.before = { text: this.field.value, start: this.field.selectionStart, end: this.field.selectionEnd };
  }

  typed() {
    const named = this.items.indexOf(this.field.value);
    if (named >= 0) this.current = named;
    this.onChange();
  }

  // One item on from the selected one, as an arrow key or the wheel steps.
  step(by) {
    const next = this.current + by;
    if (next < 0 || next >= this.items.length) return;
    this.current = next;
    this.field.value = this.items[next];
    this.onChange();
  }

  pick(index) {
    this.close();
    this.current = index;
    this.field.value = this.items[index];
    this.onChange();
  }

  key(event) {
    const open = !this.list.hidden;
    if ((event.altKey && (event.key === "ArrowDown" || event.key === "ArrowUp")) || event.key === "F4") {
      event.preventDefault();
      if (open) this.close(); else this.open();
      return;
    }
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      const step = event.key === "ArrowDown" ? 1 : -1;
      if (open) {
        this.highlight(Math.min(this.items.length - 1, Math.max(0, this.highlighted + step)));
        return;
      }
      this.step(step);
      return;
    }
    if (event.key === "Enter") {
      // Enter neither adds an item nor counts as a choice, unless the list is open.
      event.preventDefault();
      if (open && this.highlighted >= 0) this.pick(this.highlighted);
      return;
    }
    if (event.key === "Escape" && open) {
      event.preventDefault();
      this.close();
    }
  }

  open() {
    this.list.hidden = false;
    this.field.setAttribute("aria-expanded", "true");
    this.highlight(this.current);
  }

  close() {
    if (this.list.hidden) return;
    this.list.hidden = true;
    this.field.setAttribute("aria-expanded", "false");
    this.field.removeAttribute("aria-activedescendant");
  }

  highlight(index) {
    this.highlighted = index;
    Array.prototype.forEach.call(this.list.children, (option, i) =>
      option.setAttribute("aria-selected", String(i === index)));
    if (index >= 0) this.field.setAttribute("aria-activedescendant", `${this.list.id}-${index}`);
  }
}
