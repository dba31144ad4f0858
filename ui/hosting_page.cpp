// SPDX-License-Identifier: MIT
#include "hosting_page.h"

void ConnectHostingPage(TForm1&) {}
