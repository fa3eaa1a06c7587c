#pragma once

#include <QStringList>

#include <functional>

// Runs `work` with standard output sent to a file and gives back the lines
// it printed. Test failures are never reported inside `work`, so none of
// Qt Test's own output is swallowed.
QStringList captureConsole(const std::function<void()> &work);
