// SPDX-License-Identifier: MIT
// Wires the page: the core, the window and its controls, the boxes, the
// words and the live region. Every event calls one core operation, as the
// desktop's handlers do, and shows what it left.
import { Announcer } from "./announcer.js";
import { Board } from "./board.js";
import { MessageBoxes } from "./boxes.js";
import { ChoiceBox, LongestText } from "./choice_box.js";
import { Core } from "./core.js";
import { shown, showDigitsOf, western } from "./digits.js";
import { chosenLanguage } from "./languages.js";
import { linkOptions } from "./link.js";
import { GameWindow } from "./window.js";
import { loadTexts, tr, trCount } from "./words.js";

const $ = id => document.getElementById(id);

// The window's texts, by the element that shows them.
function wordWindow({ ok, details }) {
  const captions = { Label1: "Factor:", Label2: "UP to:", Label3: "Click only on the multiples of", Label5: "Score:",
                     Button1: "Pause", Button2: "Go!", Button3: "Clear", CheckLabel1: "Show mins" };
  for (const [id, source] of Object.entries(captions)) $(id).textContent = tr("TForm1", source);
  $("CheckLabel1").title = $("CheckBox1").title = tr("TForm1", "Pause every minute");
  $("Image1").setAttribute("aria-label", tr("TForm1", "Board"));
  $("about").textContent = tr("TForm1",
    "Numbers slide down four columns. Press a multiple of the factor to score a point and divide it by the factor; a press on any other number costs a point.");
  $("Edit1").setAttribute("aria-label", tr("TForm1", "Score"));
  $("List1").setAttribute("aria-label", tr("TForm1", "Factor"));
  $("List2").setAttribute("aria-label", tr("TForm1", "Up to"));
  $("MessageOK").textContent = ok;
  $("MessageMore").textContent = details;
  $("Edit1").value = shown("0");
  $("Edit1").placeholder = shown("0");
  $("ComboBox1").placeholder = shown("0");
}

// The three timers, as the core switches them: one that is already on
// keeps its period; a new interval on a running one starts it anew, as a
// desktop timer does.
class Timers {
  constructor(ticks) {
    this.ticks = ticks;
    this.running = [null, null, null];
    this.intervals = [0, 0, 0];
  }

  follow(timers) {
    timers.forEach(({ enabled, interval }, i) => {
      if (this.running[i] !== null && (!enabled || interval !== this.intervals[i])) {
        clearInterval(this.running[i]);
        this.running[i] = null;
      }
      if (enabled && this.running[i] === null) this.running[i] = setInterval(this.ticks[i], interval);
      this.intervals[i] = interval;
    });
  }

  get clockRunning() { return this.running[2] !== null; }
}

export async function start(module) {
  const options = linkOptions(location.search);
  const { language, locale } = chosenLanguage([options.language, ...(navigator.languages || [navigator.language])]);
  const texts = await loadTexts(language);
  document.documentElement.lang = texts.language;
  document.documentElement.dir = texts.dir;
  showDigitsOf(language === "en" ? "en" : locale);
  wordWindow(texts);

  const core = new Core(module);
  const board = new Board($("Image1"));
  const gameWindow = new GameWindow($("window"), board, $("MessageBox"));
  const announcer = new Announcer($("announcer"));
  const boxes = new MessageBoxes(text => announcer.box(text));
  let factorLabel = "2", score = "0";

  const show = result => {
    timers.follow(result.timers);
    if (result.figures) board.draw(result.figures);
    if (result.score !== score) {
      score = result.score;
      $("Edit1").value = shown(score);
      announcer.scoreChanged(`${tr("TForm1", "Score")}: ${shown(score)}`);
    }
    if (result.factorLabel !== factorLabel) {
      factorLabel = result.factorLabel;
      $("Label4").textContent = shown(factorLabel);
      announcer.factorTaken(`${tr("TForm1", "Factor")}: ${shown(factorLabel)}`);
    }
    if (result.message) boxes.show(result.message);
  };
  const run = (name, ...values) => show(core.run(name, ...values));
  const timers = new Timers([() => run("AnimationTick"), () => run("ReaimFrame"), () => run("ClockTick")]);

  const note = $("Note");
  let noteTimer = 0;
  const refused = box => {
    const place = box.field.parentElement;
    note.textContent = trCount("ChoiceBox", "This box takes at most %n characters.", LongestText, String(LongestText));
    note.style.top = `${place.offsetTop + place.offsetHeight + 2}px`;
    // Under the box, from its leading edge, as far as the window's edge lets it.
    note.style.insetInlineStart = "240px";
    note.hidden = false;
    clearTimeout(noteTimer);
    noteTimer = setTimeout(() => { note.hidden = true; }, 4000);
  };
  const factorBox = new ChoiceBox($("ComboBox1"), ["2", "3", "4", "5", "6", "7", "8", "9", "10"], {
    onChange: () => { core.setBoxText(1, western(factorBox.text)); run("ChangeFactor"); }, onRefused: refused });
  const rangeBox = new ChoiceBox($("ComboBox2"), ["10", "20", "50", "100", "200", "300", "400", "500", "999"], {
    onChange: () => { core.setBoxText(2, western(rangeBox.text)); run("ChangeRange"); }, onRefused: refused });
  $("Label4").textContent = shown("2");

  // Return or Enter on a focused button presses it, as Space does.
  $("window").addEventListener("keydown", event => {
    if (event.key !== "Enter" || event.repeat || event.target.tagName !== "BUTTON") return;
    event.preventDefault();
    event.target.click();
  });
  $("Button1").addEventListener("click", () => run("PauseAndReport"));
  $("Button2").addEventListener("click", () => run("StartPlay"));
  $("Button3").addEventListener("click", () => run("ClearScoreAndTime"));
  $("CheckBox1").addEventListener("change", () => core.setShowMins($("CheckBox1").checked));
  const canvas = $("Image1");
  // A press on the board keeps the focus where it is and opens no keyboard.
  canvas.addEventListener("pointerdown", event => {
    event.preventDefault();
    const { x, y } = board.pointAt(event);
    run("BoardHit", x, y);
  });
  canvas.addEventListener("mousedown", event => event.preventDefault());
  // A press on the window's face, beside a control, is on no control, as on
  // the desktop: a tap there is not taken for the nearest control's.
  $("Face").addEventListener("click", () => {});
  canvas.addEventListener("contextmenu", event => event.preventDefault());
  canvas.addEventListener("dblclick", event => event.preventDefault());

  // The report waits for the player's return, and the clock counts only the
  // time the page was shown.
  const pauseWhenHidden = event => {
    if ((event.type === "freeze" || document.visibilityState === "hidden") && timers.clockRunning)
      run("PauseAndReport");
  };
  document.addEventListener("visibilitychange", pauseWhenHidden);
  document.addEventListener("freeze", pauseWhenHidden);

  $("window").hidden = false;
  gameWindow.fit();
  gameWindow.follow();
  gameWindow.placeFactorLabel($("Label3"), $("Label4"), "Click only on the multiples of");
  run("Construct");

  if (options.factor !== null) factorBox.takeTyped(options.factor);
  if (options.upTo !== null) rangeBox.takeTyped(options.upTo);
  if (options.showMins) {
    $("CheckBox1").checked = true;
    core.setShowMins(true);
  }
}
