#pragma once

#include <QString>

#include <vector>

/// What the program's message boxes would have shown, in order, since the
/// last ClearBoxes(). GUI tests run with every box captured here.
struct ShownBox {
    bool error; // the error box (stop icon) rather than the plain message
    QString caption;
    QString text;
};

const std::vector<ShownBox>& ShownBoxes();
void ClearBoxes();
