// SPDX-License-Identifier: MIT
// Where the platform offers no direct path, the board repaints as a widget.
#include "direct_presenter.h"

std::unique_ptr<DirectPresenter> DirectPresenter::Create(QWidget*, QSize)
{
    return nullptr;
}
