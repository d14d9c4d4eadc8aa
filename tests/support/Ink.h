#pragma once

#include <QImage>
#include <QWidget>

#include <cstdlib>
#include <vector>

/// Which columns of `widget`, as it draws itself, hold ink: pixels that
/// differ clearly from its face (the colour near its top-left corner),
/// 5 pixels in from every edge.
inline std::vector<bool> InkColumns(QWidget* widget) {
    const QImage image = widget->grab().toImage();
    std::vector<bool> ink(static_cast<std::size_t>(image.width()), false);
    for (int y = 5; y < image.height() - 5; ++y) {
        const int face = qGray(image.pixel(5, y));
        for (int x = 5; x < image.width() - 5; ++x) {
            if (std::abs(qGray(image.pixel(x, y)) - face) > 60) ink[std::size_t(x)] = true;
        }
    }
    return ink;
}
