// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include "history/mix.h"

#include <optional>

// What the command line asks for before any window: --help, --version,
// --export-focus FILE, --export-mixes FILE and --import-mixes FILE (one of
// the last three at a time). Gives the exit status when it asked for one of them
// (or could not be understood), nothing when the app is to start as usual.
// Needs no application object; an export makes one when there is none.
// --play NAME[=LEVEL] (repeatable) is checked here too: a bad one is one
// line naming the catalogue's sounds and status 2; good ones are given back
// in `play` (as the mix's voices, the first the main one) for the app to start.
std::optional<int> answerCommandLine(const QStringList &arguments, QList<MixVoice> *play = nullptr);

// The voices of --play's values, each "NAME" or "NAME=LEVEL" with LEVEL a
// percentage 0..100 (100 when left out); names match the catalogue's
// ignoring case, and each comes once. Null, with one line in error, for
// anything else.
std::optional<QList<MixVoice>> parsePlayValues(const QStringList &values, const QStringList &knownSounds,
                                               QString *error);
// The values that ask for those voices again (handed to a running copy).
QStringList playValues(const QList<MixVoice> &voices);

// Writes every focus period of the store at `storePath` to `csvPath`: status
// 0; a file that cannot be written is one line on standard error and status
// 2; a store that cannot be read, status 1. A store not made yet has no
// periods, and is not made by this.
int exportFocusPeriods(const QString &storePath, const QString &csvPath);

// Writes every saved mix of the store at `storePath` to `jsonPath` (the
// format is MixExport's), with the same statuses as exportFocusPeriods().
int exportMixes(const QString &storePath, const QString &jsonPath);

// Saves the mixes of the JSON file at `jsonPath` into the store at
// `storePath` (made when missing), each sound one of `knownSounds`; a saved
// mix of the same name takes the file's voices and keeps its place. All of
// them or none: a file with any fault (not JSON, a wrong structure, an
// unknown sound, a level out of 0..1, a name empty or twice, too many
// mixes, too large) is one line on standard error naming the fault and
// status 2, as is a store that would then hold more than Mix::MaxMixes; a
// store that cannot be read or written, status 1.
int importMixes(const QString &storePath, const QString &jsonPath, const QStringList &knownSounds);
