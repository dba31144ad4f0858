// SPDX-License-Identifier: MIT
// What the page around the window hears from it and tells it. A browser
// slows a hidden page's timers to a crawl, so play pauses when the page is
// hidden or frozen; a screen reader finds nothing in a canvas, so the page
// names it and reads out the score, the factor and each box as it opens.
// A desktop window has no page around it: hosting_page.cpp does nothing,
// hosting_page_web.cpp is the page's.
#pragma once

class TForm1;

void ConnectHostingPage(TForm1& form);
