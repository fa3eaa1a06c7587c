// SPDX-License-Identifier: GPL-3.0-or-later
#include "consolecapture.h"

#include <cstdio>
#include <unistd.h>

// Swaps standard output's descriptor for a temporary file and reads that file back as lines. The
// saved descriptor doubles as the flag that catching is on: stop() sets it to -1, which makes a
// second stop() and the destructor do nothing.
ConsoleCapture::ConsoleCapture()
{
    std::fflush(stdout);
    if (!m_file.open())
        qFatal("cannot create a file to capture standard output");
    m_savedStdout = ::dup(STDOUT_FILENO);
    ::dup2(m_file.handle(), STDOUT_FILENO);
}

ConsoleCapture::~ConsoleCapture()
{
    if (m_savedStdout < 0)
        return;
    // Read before stop() but printed after it: until stop() restores the descriptor, printf would
    // write back into the file.
    const QStringList caught = lines();
    stop();
    for (const QString &line : caught)
        std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

void ConsoleCapture::stop()
{
    if (m_savedStdout < 0)
        return;
    std::fflush(stdout);
    ::dup2(m_savedStdout, STDOUT_FILENO);
    ::close(m_savedStdout);
    m_savedStdout = -1;
}

QStringList ConsoleCapture::lines()
{
    std::fflush(stdout);
    QFile reader(m_file.fileName());
    if (!reader.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(reader.readAll());
    // Only one closing newline goes, so "a\n\n" still gives two lines, "a" and an empty one.
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}

QStringList captureConsole(const std::function<void()> &work)
{
    ConsoleCapture capture;
    work();
    const QStringList caught = capture.lines();
    capture.stop();
    return caught;
}
