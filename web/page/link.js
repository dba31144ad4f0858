// SPDX-License-Identifier: MIT
// A teacher's link sets the game up as the desktop's start options do:
// ?factor=7&upto=50&showmins=1&lang=de is --factor 7 --up-to 50 --show-mins
// --lang de; each part may be left out.
export function linkOptions(search) {
  const query = new URLSearchParams(search);
  return {
    factor: query.has("factor") ? query.get("factor") : null,
    upTo: query.has("upto") ? query.get("upto") : null,
    showMins: /^(1|yes|true|on)$/i.test(query.get("showmins") ?? ""),
    language: query.get("lang"),
  };
}
