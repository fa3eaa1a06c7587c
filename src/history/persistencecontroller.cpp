// SPDX-License-Identifier: GPL-3.0-or-later
#include "persistencecontroller.h"

#include "historydatabase.h"
#include "historylog.h"
#include "objectcontext.h"

#include <QStandardPaths>

// Opens the history store and owns the objects that work on it. Opening the database comes first
// and can fail, in which case no controller is made, so an existing one has an open database
// behind it. The view context, the focus log and the saved mixes all get a plain pointer to that
// one database, which has to outlive them.
QString PersistenceController::defaultStorePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Model.sqlite");
}

std::unique_ptr<PersistenceController> PersistenceController::open(const QString &filePath, StoreError &error)
{
    return open(filePath, error, HistoryDatabase::SaveBusyWaitMs);
}

std::unique_ptr<PersistenceController> PersistenceController::open(const QString &filePath, StoreError &error, int busyWaitMs)
{
    auto database = HistoryDatabase::open(filePath, error, busyWaitMs);
    if (!database)
        return nullptr;
    qCDebug(lcHistory) << "history store open:" << database->filePath() << "schema" << database->schemaVersion();
    return std::unique_ptr<PersistenceController>(new PersistenceController(std::move(database)));
}

QString PersistenceController::fatalMessage(const StoreError &error)
{
    return QStringLiteral("Unresolved error ") + error.description() + QStringLiteral(", ") + error.userInfoDescription();
}

// The other three take their pointer from m_database, so it must be declared before them: members
// are initialised in the order of declaration, not of this list, and destroyed in reverse.
PersistenceController::PersistenceController(std::unique_ptr<HistoryDatabase> database)
    : m_database(std::move(database))
    , m_viewContext(std::make_unique<ObjectContext>(m_database.get()))
    , m_focusLog(std::make_unique<FocusLog>(m_database.get()))
    , m_savedMixes(std::make_unique<SavedMixes>(m_database.get()))
{
}

// Defaulted here, where the owned classes are complete types, as unique_ptr needs to delete them.
PersistenceController::~PersistenceController() = default;

QString PersistenceController::filePath() const
{
    return m_database->filePath();
}

int PersistenceController::schemaVersion() const
{
    return m_database->schemaVersion();
}

QString PersistenceController::connectionName() const
{
    return m_database->connectionName();
}
