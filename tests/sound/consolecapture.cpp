/*
 * Points the standard output descriptor at a temporary file and later back, flushing stdio before
 * each switch so that buffered text lands on the side where it was printed.
 */
#include "consolecapture.h"

#include <cstdio>
#include <unistd.h>

ConsoleCapture::ConsoleCapture()
{
    std::fflush(stdout);
    if (m_file.open()) {
        m_savedStdout = ::dup(STDOUT_FILENO);
        ::dup2(m_file.handle(), STDOUT_FILENO);
    }
}

ConsoleCapture::~ConsoleCapture()
{
    std::fflush(stdout);
    if (m_savedStdout < 0)
        return;
    ::dup2(m_savedStdout, STDOUT_FILENO);
    ::close(m_savedStdout);
    // Pass on what was caught, test failures included, to the real output.
    for (const QString &line : lines())
        std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

QStringList ConsoleCapture::lines()
{
    if (m_savedStdout >= 0)
        std::fflush(stdout);
    // Opened separately, because reading through m_file's own descriptor would move the offset it
    // shares with standard output.
    QFile reader(m_file.fileName());
    if (!reader.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(reader.readAll());
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text.isEmpty() ? QStringList() : text.split(u'\n');
}
