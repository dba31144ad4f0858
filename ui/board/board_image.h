// SPDX-License-Identifier: MIT
// The board control: shows the top-left 300 x 400 pixels of its picture and
// reports every mouse press on it.
#pragma once

#include <QWidget>
#include <memory>

#include "direct_presenter.h"
#include "image_surface.h"

class BoardImage : public QWidget {
    Q_OBJECT
public:
    explicit BoardImage(QWidget* parent = nullptr);
    ~BoardImage() override;

    // Whether the picture goes straight to the screen, past the backing store.
    bool Direct() const { return presenter_ != nullptr; }

    ImageSurface& Surface() { return surface_; }
    const ImageSurface& Surface() const { return surface_; }

    // Ends the drawing and shows the picture as it now stands.
    void ShowPicture();

signals:
    void MouseDown(int x, int y);

protected:
    QPaintEngine* paintEngine() const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The second press of a double click comes as a double-click event.
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Presses on the board's last pixels that Qt hands to the window instead.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FollowScreen();
    void LeaveDirect();
    bool StepAside();
    void Present(const QRect& area);
    QRect DeviceRect(const QRect& area) const;  // the picture's pixels under the board's
    QPoint PicturePixel(const QMouseEvent& event, const QWidget& receiver) const;
    void Press(QPoint picturePixel);

    std::unique_ptr<DirectPresenter> presenter_;  // the picture's memory, when there is one
    ImageSurface surface_;
};
