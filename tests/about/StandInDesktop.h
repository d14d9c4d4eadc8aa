#pragma once

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

#include <vector>

/// Stands in for the user's browser, FTP client and mail program while it
/// lives: every http, ftp and mailto address the program hands to the
/// desktop lands in `opened`.
class StandInDesktop : public QObject {
    Q_OBJECT
public:
    StandInDesktop() {
        for (const char* scheme : kSchemes) {
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
        }
    }
    ~StandInDesktop() override {
        for (const char* scheme : kSchemes) {
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
        }
    }
    StandInDesktop(const StandInDesktop&) = delete;
    StandInDesktop& operator=(const StandInDesktop&) = delete;

    std::vector<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened.push_back(url); }

private:
    static constexpr const char* kSchemes[] = {"http", "ftp", "mailto"};
};
