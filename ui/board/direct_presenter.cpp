// SPDX-License-Identifier: MIT
// The direct path for the platform the program runs on; none elsewhere.
#include "direct_presenter.h"

#include <QGuiApplication>

std::unique_ptr<DirectPresenter> DirectPresenter::Create([[maybe_unused]] QWidget* widget,
                                                         [[maybe_unused]] QSize memorySize)
{
    if (qEnvironmentVariableIsSet("TESSMARA_NO_DIRECT")) return nullptr;
    [[maybe_unused]] const QString platform = QGuiApplication::platformName();
#ifdef TESSMARA_X11_PRESENTER
    if (platform == QLatin1String("xcb")) return CreateX11Presenter(widget, memorySize);
#endif
#ifdef TESSMARA_WAYLAND_PRESENTER
    if (platform.startsWith(QLatin1String("wayland"))) return CreateWaylandPresenter(widget, memorySize);
#endif
    return nullptr;
}
