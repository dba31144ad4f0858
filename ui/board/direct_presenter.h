// SPDX-License-Identifier: MIT
// Puts the board's picture straight into a surface of its own, past the
// toolkit's backing store, where the platform allows (X11, Wayland).
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <memory>

class QWidget;

class DirectPresenter {
public:
    virtual ~DirectPresenter() = default;

    // A presenter for the widget, which it makes a native window, with memory
    // of the given size for the picture, which the display server reads; or null.
    static std::unique_ptr<DirectPresenter> Create(QWidget* widget, QSize memorySize);

    // The memory to paint the picture into. Call WaitUntilRead() before each change.
    virtual QImage Picture() = 0;
    // Returns once the server has read what the last Present() put, so the
    // picture may change; by the next tick it long has, and this is free.
    virtual void WaitUntilRead() = 0;
    // Shows the area of the picture, which starts at the memory's given row,
    // at the same place in the window.
    virtual void Present(const QRect& area, int firstRow) = 0;
    // Empty while it works, else what failed (seen by WaitUntilRead()); the board then paints as a widget.
    virtual QString Failure() const = 0;
};

// One per platform file, each built where its platform's libraries are found;
// Create() picks the one for the platform the program runs on.
std::unique_ptr<DirectPresenter> CreateX11Presenter(QWidget* widget, QSize memorySize);
std::unique_ptr<DirectPresenter> CreateWaylandPresenter(QWidget* widget, QSize memorySize);
