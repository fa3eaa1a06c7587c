// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks for before any window: --help, --version and
// --export-focus FILE. Gives the exit status when it asked for one of them
// (or could not be understood), nothing when the app is to start as usual.
// Needs no application object; an export makes one when there is none.
std::optional<int> answerCommandLine(const QStringList &arguments);

// Writes every focus period of the store at `storePath` to `csvPath`: status
// 0; a file that cannot be written is one line on standard error and status
// 2; a store that cannot be read, status 1. A store not made yet has no
// periods, and is not made by this.
int exportFocusPeriods(const QString &storePath, const QString &csvPath);
