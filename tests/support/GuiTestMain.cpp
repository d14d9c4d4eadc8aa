/*
 * Runs the GUI tests without a display and records message boxes in one list that tests read and
 * clear.
 */
#include "tests/support/GuiTest.h"

#include "platform/Application.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

std::vector<ShownBox> g_boxes;

} // namespace

// This is a live reference, so ClearBoxes() empties what the caller holds; copy it to keep earlier
// boxes.
const std::vector<ShownBox>& ShownBoxes() { return g_boxes; }

void ClearBoxes() { g_boxes.clear(); }

int main(int argc, char** argv) {
    // Must precede the QApplication, which picks its platform plugin on construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication qtApplication(argc, argv);
    platform::TApplication application;
    application.SetTitle(QStringLiteral("Tiravo 2.0"));
    application.SetHelpViewer(QStringLiteral(TIRAVO_HELP_VIEWER));
    application.SetBoxSink(
        [](platform::TApplication::BoxKind kind, const QString& caption, const QString& text) {
            g_boxes.push_back({kind == platform::TApplication::BoxKind::Error, caption, text});
        });
    return RUN_ALL_TESTS();
}
