#pragma once

#include "platform/Printer.h"

#include <string>
#include <vector>

/// A printer that keeps what it is asked to print, for tests: put it in the
/// place of the program's printer with platform::SetPrinter. With `failure`
/// set, BeginDoc throws EPrinter with that message, as a missing printer does.
class StandInPrinter final : public platform::IPrinter, public platform::ICanvas {
public:
    struct Drawn {
        platform::TRect rect;
        int x;
        int y;
        std::string text;
    };
    /// One document from BeginDoc to EndDoc: what was drawn on its page.
    struct Document {
        std::vector<Drawn> drawn;
        bool ended = false;
    };

    std::string failure;
    int width = 4800;
    int height = 6000;
    std::vector<Document> documents;

    void BeginDoc() override {
        if (!failure.empty()) throw platform::EPrinter(failure);
        if (Printing()) throw platform::EPrinter("Printing in progress");
        documents.emplace_back();
    }
    void EndDoc() override {
        if (!Printing()) throw platform::EPrinter("Printer is not currently printing");
        documents.back().ended = true;
    }
    int PageWidth() override { return width; }
    int PageHeight() override { return height; }
    platform::ICanvas& Canvas() override { return *this; }
    void TextRect(const platform::TRect& rect, int x, int y, std::string_view text) override {
        if (!Printing()) throw platform::EPrinter("Printer is not currently printing");
        documents.back().drawn.push_back({rect, x, y, std::string(text)});
    }

    bool Printing() const { return !documents.empty() && !documents.back().ended; }
};
