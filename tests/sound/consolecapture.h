#pragma once

#include <QStringList>
#include <QTemporaryFile>

// Catches what the code under test writes to standard output (the console
// lines) while it lives.
class ConsoleCapture
{
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture &) = delete;
    ConsoleCapture &operator=(const ConsoleCapture &) = delete;

    // The lines written so far.
    QStringList lines();

private:
    QTemporaryFile m_file;
    int m_savedStdout = -1;
};
