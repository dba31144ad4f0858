// SPDX-License-Identifier: MIT
// What the page's tests wait with, and how they fail.
export class Failure extends Error {}
export const fail = message => { throw new Failure(message); };
export const sleep = ms => new Promise(done => setTimeout(done, ms));

// Waits until condition() holds, for ms at most, or fails with failure
// (a text, or a function that gives it then).
export async function waitFor(ms, condition, failure) {
  const end = Date.now() + ms;
  for (;;) {
    if (await condition()) return;
    if (Date.now() > end) fail(typeof failure === "function" ? await failure() : failure);
    await sleep(200);
  }
}
