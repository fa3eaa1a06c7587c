// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "history/persistencecontroller.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class ObjectContext;

// A history store in a fresh temporary folder, opened like the app does.
class StoreFixture
{
public:
    StoreFixture();
    ~StoreFixture();

    bool isOpen() const { return m_controller != nullptr; }
    QString filePath() const;
    QString folderPath() const { return m_dir.path(); }
    PersistenceController *controller() const { return m_controller.get(); }
    ObjectContext *context() const;

    // Closes the store and opens the same file again.
    bool reopen();
    void close();

    // Saves one entry per item, in order. An item is "name/imageName"; "~"
    // stands for an absent attribute. The subtitle is "<name> subtitle".
    bool seed(const QStringList &items);

private:
    QTemporaryDir m_dir;
    std::unique_ptr<PersistenceController> m_controller;
};
