#pragma once

// A root view over a fresh history store and preferences file, as the app
// builds it, and Home on it, for the browsing screens' state classes.

#include "app/contentview.h"
#include "app/preferences.h"
#include "browse/homeview.h"
#include "history/historylisting.h"
#include "history/persistencecontroller.h"

#include <QTemporaryDir>

#include <memory>

struct BrowseFixture
{
    BrowseFixture()
    {
        StoreError error;
        store = PersistenceController::open(dir.filePath(QStringLiteral("Model.sqlite")), error);
        preferences = std::make_unique<Preferences>(dir.filePath(QStringLiteral("prefs.ini")));
        root = std::make_unique<ContentView>(preferences.get(), store->viewContext());
        home.setContentView(root.get());
    }

    // Names of a listing's entries in its own order.
    static QStringList names(HistoryListing *listing)
    {
        QStringList result;
        for (int i = 0; i < listing->count(); ++i)
            result.append(listing->get(i).value(QStringLiteral("name")).toString());
        return result;
    }

    QTemporaryDir dir;
    std::unique_ptr<PersistenceController> store;
    std::unique_ptr<Preferences> preferences;
    std::unique_ptr<ContentView> root;
    HomeView home;
};
