#pragma once

#include "app/MainUnit.h"
#include "app/SettingsUnit.h"
#include "app/TableUnit.h"
#include "platform/Application.h"
#include "tests/support/GuiTest.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

/// The main window, the table window and the settings dialog, created as the
/// program creates them, with the main window shown (the splash skipped).
class AppTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearBoxes();
        m_main = platform::CreateForm(MainForm);
        m_table = platform::CreateForm(TableForm);
        m_settings = platform::CreateForm(SettingsForm);
        MainForm->ShowIntroFormTimer->stop();
        MainForm->SetVisible(true);
        EXPECT_TRUE(QTest::qWaitForWindowActive(MainForm));
    }

    void TearDown() override {
        platform::Application().SetMainForm(nullptr);
        m_settings.reset();
        m_table.reset();
        m_main.reset();
    }

    /// Runs `inside` once the modal loop of `form` runs, then returns.
    static void WhileModal(platform::TForm& form, const std::function<void()>& inside) {
        QTimer::singleShot(0, &form, inside);
    }

    QString Panel(int index) const { return MainForm->StatusBar1->PanelText(index); }

private:
    std::unique_ptr<TMainForm> m_main;
    std::unique_ptr<TTableForm> m_table;
    std::unique_ptr<TSettingsForm> m_settings;
};
