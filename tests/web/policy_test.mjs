// SPDX-License-Identifier: MIT
// The page under a host's Content-Security-Policy, in each engine: with
// script-src 'self' 'wasm-unsafe-eval' the game plays and the policy
// refuses nothing (no inline script, no eval); with script-src 'self' alone
// the line says what the host must allow.
//   node policy_test.mjs SITE ENGINE
// Exits 77 (skipped) only where the browser cannot start at all.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { launch } from "./browsers.mjs";
import { host } from "./host.mjs";
import { Failure, fail, sleep, waitFor } from "./waiting.mjs";

const [site, engine] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), "tessmara-policy-"));

const status = driver => driver.evaluate(() => document.getElementById("status").textContent);

// Go! makes the board change: three looks apart, each unlike the one before.
async function plays(driver) {
  const [go, board] = await driver.evaluate(() => ["Button2", "Image1"].map(id => {
    const r = document.getElementById(id).getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  }));
  await driver.click(go.x + go.width / 2, go.y + go.height / 2);
  const corner = { x: board.x + 3, y: board.y + 3, width: board.width / 4, height: board.height / 3 };
  const first = await driver.screenshot(corner);
  await waitFor(5000, async () => !first.equals(await driver.screenshot(corner)), "the board does not move after Go!");
}

async function main() {
  if (!site || !engine) {
    console.error("usage: node policy_test.mjs SITE ENGINE");
    process.exit(2);
  }
  const { driver, why } = await launch(engine, "en-US", work);
  if (!driver) {
    console.log(`SKIP: ${engine} cannot start: ${why}`);
    rmSync(work, { recursive: true, force: true });
    process.exit(77);
  }
  let code = 0;
  try {
    for (const [csp, line] of [
      ["script-src 'self' 'wasm-unsafe-eval'", null],
      ["script-src 'self'", /^This host does not let Tessmara run: its Content-Security-Policy must allow 'wasm-unsafe-eval' in script-src\./],
    ]) {
      const served = await host(site, { csp });
      try {
        // Each host is an origin of its own: no service worker of one
        // answers for the other.
        await driver.goto(served.address);
        if (line) {
          let text = "";
          await waitFor(30000, async () => line.test(text = await status(driver)),
                        () => `under "${csp}" the page says "${text}"`);
          console.log(`under "${csp}": "${text}"`);
        } else {
          await waitFor(30000, () => driver.evaluate(() => window.tessmaraStarted === true),
                        async () => `under "${csp}" the game did not start: "${await status(driver)}"`);
          await plays(driver);
          await sleep(500);
          const refused = driver.errors.filter(error => /Content.Security.Policy|CSP/i.test(error));
          if (refused.length) fail(`under "${csp}" the policy refused: ${refused.join("; ")}`);
          console.log(`under "${csp}": the game plays`);
        }
      } finally {
        await served.close();
      }
    }
    console.log(`PASS: ${engine}`);
  } catch (error) {
    console.log(`FAIL: ${engine}: ${error instanceof Failure ? error.message : error.stack}`);
    code = 1;
  } finally {
    await driver.close();
    rmSync(work, { recursive: true, force: true });
  }
  process.exit(code);
}

await main();
