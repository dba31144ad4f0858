// SPDX-License-Identifier: MIT
// The captions' faces a build carries where the system may have none (a web
// page has no system faces): every face under :/faces is added to the font
// database, and a face carried for other scripts stands in for the captions'
// own face wherever that lacks a character. A build that carries none leaves
// the system's faces as they are.
#pragma once

void LoadCarriedFaces();
