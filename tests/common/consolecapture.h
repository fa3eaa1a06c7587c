// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringList>
#include <QTemporaryFile>

#include <functional>

// Catches what the code under test writes to standard output (the console
// lines) while it lives. If it is still catching when it goes away, it passes
// what it caught on to the real output, so a test failure reported meanwhile
// is not lost.
class ConsoleCapture
{
public:
    ConsoleCapture();
    ~ConsoleCapture();
    ConsoleCapture(const ConsoleCapture &) = delete;
    ConsoleCapture &operator=(const ConsoleCapture &) = delete;

    // The lines written so far.
    QStringList lines();
    // Gives standard output back, dropping what was caught.
    void stop();

private:
    QTemporaryFile m_file;
    int m_savedStdout = -1;
};

// Runs `work` with standard output caught and gives back the lines it
// printed. Report no test failure inside `work`: its output would be dropped.
QStringList captureConsole(const std::function<void()> &work);
