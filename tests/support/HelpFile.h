#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QString>

#include "platform/HelpLink.h"

/// Writes the help file `Tiravo.hlp` into `folder`, titled "Tiravo Help": its
/// table of contents at the top and, 200 lines of filler below it, the topic
/// of help context `context` (the anchor `context-N`) headed `topic`, so that
/// a viewer showing the topic has to scroll down to it. Returns the file's
/// path, or an empty string when it could not be written.
inline QString WriteHelpFile(const QString& folder, int context, const QString& topic) {
    const QString path = QDir(folder).filePath(QStringLiteral("Tiravo.hlp"));
    QFile help(path);
    if (!help.open(QIODevice::WriteOnly)) return {};
    QByteArray html = "<html><head><title>Tiravo Help</title></head><body><p>Contents</p>";
    for (int line = 0; line < 200; ++line) html += "<p>filler</p>";
    html += "<a name=\"context-" + QByteArray::number(context) + "\"></a><p>" + topic.toUtf8() +
            "</p></body></html>";
    if (help.write(html) != html.size()) return {};
    return path;
}

/// The help viewer's answer to the request just made, waiting for it up to
/// `ms` (the viewer is a program of its own); a default answer when none came.
inline platform::HelpAnswer WaitForHelpAnswer(QSignalSpy& answers, int ms = 20000) {
    if (answers.isEmpty() && !answers.wait(ms)) return {};
    return answers.takeFirst().at(0).value<platform::HelpAnswer>();
}
